#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One request as the loopback server received it.
struct LoopbackRequest {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    struct Part {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string data;
    };

    std::string method;
    std::string path;
    Pairs query; // decoded, in the order sent
    Pairs headers; // as received
    std::string body; // bytes as sent (still compressed if the client compressed it)
    Pairs form; // an application/x-www-form-urlencoded body, decoded, in order
    std::vector<Part> parts; // a multipart/form-data body
    bool hasClientCertificate = false; // https: the client presented a certificate

    std::optional<std::string> header(std::string_view name) const; // case-insensitive
    std::optional<std::string> formValue(std::string_view name) const;
    std::optional<std::string> queryValue(std::string_view name) const;
    const Part* part(std::string_view name) const;
};

// The requests recorded up to one moment, oldest first. Each request is shared with the
// server's record, so a reference taken from a temporary snapshot
// (`for (auto& h : server.requests().back().headers)`) stays valid while the server
// keeps its record (until clearRequests or destruction).
class LoopbackRequests {
public:
    using Shared = std::shared_ptr<const LoopbackRequest>;

    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = LoopbackRequest;
        using difference_type = std::ptrdiff_t;
        using pointer = const LoopbackRequest*;
        using reference = const LoopbackRequest&;

        const_iterator() = default;
        explicit const_iterator(std::vector<Shared>::const_iterator at)
            : at_(at)
        {
        }
        reference operator*() const { return **at_; }
        pointer operator->() const { return at_->get(); }
        const_iterator& operator++()
        {
            ++at_;
            return *this;
        }
        const_iterator operator++(int)
        {
            auto before = *this;
            ++at_;
            return before;
        }
        const_iterator& operator--()
        {
            --at_;
            return *this;
        }
        const_iterator operator--(int)
        {
            auto before = *this;
            --at_;
            return before;
        }
        difference_type operator-(const const_iterator& other) const { return at_ - other.at_; }
        bool operator==(const const_iterator& other) const = default;

    private:
        std::vector<Shared>::const_iterator at_;
    };

    LoopbackRequests() = default;
    explicit LoopbackRequests(std::vector<Shared> requests)
        : requests_(std::move(requests))
    {
    }

    std::size_t size() const { return requests_.size(); }
    bool empty() const { return requests_.empty(); }
    // Out of range throws std::out_of_range, so a test fails instead of reading freed memory.
    const LoopbackRequest& operator[](std::size_t i) const { return *requests_.at(i); }
    const LoopbackRequest& at(std::size_t i) const { return *requests_.at(i); }
    const LoopbackRequest& front() const { return at(0); }
    const LoopbackRequest& back() const { return at(requests_.size() - 1); }
    // The request itself, for keeping beyond the snapshot.
    Shared shared(std::size_t i) const { return requests_.at(i); }
    const_iterator begin() const { return const_iterator(requests_.begin()); }
    const_iterator end() const { return const_iterator(requests_.end()); }
    auto rbegin() const { return std::reverse_iterator<const_iterator>(end()); }
    auto rend() const { return std::reverse_iterator<const_iterator>(begin()); }

private:
    std::vector<Shared> requests_;
};

// What the server answers.
struct LoopbackReply {
    int status = 200;
    LoopbackRequest::Pairs headers;
    std::string body;
    // Text and JSON types are compressed by the server when the client accepts it.
    std::string contentType = "application/octet-stream";
    double delaySeconds = 0; // real time before answering
    bool dropConnection = false; // headers, then the connection closes without the body
    bool gzip = false; // the body is sent gzip-compressed (Content-Encoding: gzip)
    double trickleSeconds = 0; // > 0: the body goes out one byte at a time, this long apart

    static LoopbackReply text(std::string body, int status = 200);
    static LoopbackReply json(std::string body, int status = 200);
    static LoopbackReply redirect(std::string location, int status = 302);
};

// An HTTP (or HTTPS) server on 127.0.0.1 with an ephemeral port, for tests: scripted
// replies by path, a default 404, and a record of every request. Thread-safe.
class LoopbackServer {
public:
    using Handler = std::function<LoopbackReply(const LoopbackRequest&)>;

    struct Tls {
        std::string certificatePath; // PEM
        std::string privateKeyPath; // PEM
        std::string clientCaPath; // non-empty: client certificates signed by it are required
    };

    LoopbackServer();
    explicit LoopbackServer(Tls tls);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Binds and starts serving; false when it could not.
    bool start();
    // Stops serving; until destruction the port refuses connections.
    void stop();
    int port() const;
    bool isHttps() const;
    // "http://127.0.0.1:<port>" + path
    std::string url(std::string_view path) const;

    // Any method on the path (exact; a key ending in "*" matches every path it begins).
    void reply(std::string path, LoopbackReply reply);
    void handle(std::string path, Handler handler);
    void clearReplies();

    LoopbackRequests requests() const;
    // The latest request; nullptr when none has come.
    std::shared_ptr<const LoopbackRequest> lastRequest() const;
    // The latest request to the path: other requests the client makes meanwhile (a usage
    // log going up, a background load) may come after it.
    std::shared_ptr<const LoopbackRequest> lastRequest(std::string_view path) const;
    std::size_t requestCount() const;
    std::size_t requestCount(std::string_view path) const;
    // Until at least n requests have been recorded (true) or the hang guard is up (false;
    // the bound is hangGuard(timeoutSeconds), tests/support/Await.h).
    bool waitForRequests(std::size_t n, double timeoutSeconds = 60) const;
    void clearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A test certificate authority with a server certificate for 127.0.0.1 and localhost,
// a client certificate, a server certificate issued for another name, and one for the
// XMPP test server's further hosts (other.localhost and the hosts of its options). Made
// into `folder` by the certificate maker of tools/certificates.
struct TestCertificates {
    std::string caCertificate;
    std::string serverCertificate;
    std::string serverKey;
    std::string wrongHostCertificate;
    std::string wrongHostKey;
    std::string clientCertificate;
    std::string clientKey;
    std::string otherHostCertificate;
    std::string otherHostKey;

    static std::optional<TestCertificates> make(const std::string& folder);
    // A bundle folder holding the client certificate as "pass.cer" and "sso.cer" (DER), the
    // application's client certificate resources; false when they could not be written.
    bool writeClientCertificateBundle(const std::string& folder) const;
};
