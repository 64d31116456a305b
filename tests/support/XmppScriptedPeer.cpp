/*
 * Plays the server side of a single XMPP connection on a loopback port. The constructor prepares
 * TLS and a listening socket, then starts a thread that accepts one client, leads it through the
 * stream opening as far as the chosen stage and hands the link to the test's script. All that the
 * thread uses is set before it starts, and the destructor joins it before releasing the listener
 * and the TLS context.
 */
#include "tests/support/XmppScriptedPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {

const std::string header = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                           "xmlns:stream='http://etherx.jabber.org/streams' id='s1' from='localhost' "
                           "version='1.0'>";

// Plain until STARTTLS, then TLS.
class PeerLink : public XmppScriptedPeer::Link {
public:
    int fd = -1;
    SSL* ssl = nullptr;
    // Bytes received but not yet consumed. One read can bring more than the current step wants;
    // the rest waits here for the next readUntil().
    std::string pending;

    ~PeerLink() override
    {
        // SSL_set_fd() leaves the descriptor with its caller, so freeing the SSL doesn't close the
        // socket.
        if (ssl) SSL_free(ssl);
        if (fd >= 0) ::close(fd);
    }
    bool read()
    {
        char chunk[4096];
        const int n = ssl ? SSL_read(ssl, chunk, sizeof chunk) : int(::recv(fd, chunk, sizeof chunk, 0));
        if (n <= 0) return false;
        pending.append(chunk, std::size_t(n));
        return true;
    }
    // What came before `until`, and it, is dropped (into *seen when asked).
    bool readUntil(const std::string& until, std::string* seen) override
    {
        std::size_t at;
        // The whole buffer is searched again after each read, so a marker split over two reads,
        // "</au" then "th>", is still found.
        while ((at = pending.find(until)) == std::string::npos)
            if (!read()) return false;
        if (seen) *seen = pending.substr(0, at + until.size());
        pending.erase(0, at + until.size());
        return true;
    }
    bool readUntil(const std::string& until) override { return readUntil(until, nullptr); }
    bool readHeader() { return readUntil("<stream:stream") && readUntil(">"); }
    void write(const std::string& text) override
    {
        if (ssl)
            SSL_write(ssl, text.data(), int(text.size()));
        else
            ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    }
};

} // namespace

struct XmppScriptedPeer::Impl {
    int listener = -1;
    std::uint16_t port = 0;
    SSL_CTX* context = nullptr;
    std::string boundJid;
    std::function<void(Link&)> script;
    Stage stage = Stage::Bound;
    std::thread thread;

    // The opening steps; false when the client went away or asked for something else.
    bool open(PeerLink& link)
    {
        if (!link.readHeader()) return false;
        link.write(header
            + "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'><required/></starttls>"
              "</stream:features>");
        if (!link.readUntil("<starttls") || !link.readUntil(">")) return false;
        link.write("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
        // From here read() and write() go through TLS, which is why the proceed had to be written
        // first, in plain text.
        link.ssl = SSL_new(context);
        SSL_set_fd(link.ssl, link.fd);
        if (SSL_accept(link.ssl) != 1) return false;
        // Plain bytes that came along with the STARTTLS request must not be taken for part of the
        // encrypted stream.
        link.pending.clear();
        if (stage == Stage::Secured) return true;
        // The client opens a new stream after TLS and again after authentication, and each one
        // gets its own header and features.
        if (!link.readHeader()) return false;
        link.write(header
            + "<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>"
              "<mechanism>PLAIN</mechanism></mechanisms></stream:features>");
        if (!link.readUntil("</auth>")) return false;
        link.write("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
        if (!link.readHeader()) return false;
        link.write(
            header + "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></stream:features>");
        std::string bind;
        if (!link.readUntil("</iq>", &bind)) return false;
        const auto idAt = bind.find("id=");
        // For id='b7' the quote is at idAt + 3 and the value starts at idAt + 4; the closing quote
        // is found at idAt + 6, giving a length of 2. Either kind of quote works. Without an id
        // the reply carries an empty one.
        const char quote = idAt == std::string::npos ? '"' : bind[idAt + 3];
        const std::string id = idAt == std::string::npos
            ? std::string()
            : bind.substr(idAt + 4, bind.find(quote, idAt + 4) - idAt - 4);
        link.write("<iq type='result' id='" + id + "'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'><jid>"
            + boundJid + "</jid></bind></iq>");
        return true;
    }

    void serve()
    {
        // Local to the thread, so the connection closes as soon as the script returns or the
        // opening fails.
        PeerLink link;
        link.fd = ::accept(listener, nullptr, nullptr);
        if (link.fd < 0 || !open(link)) return;
        script(link);
    }
};

XmppScriptedPeer::XmppScriptedPeer(
    const TestCertificates& certificates, std::string boundJid, std::function<void(Link&)> script, Stage stage)
    : impl_(std::make_unique<Impl>())
{
    impl_->stage = stage;
    impl_->boundJid = std::move(boundJid);
    impl_->script = std::move(script);
    impl_->context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate_chain_file(impl_->context, certificates.serverCertificate.c_str());
    SSL_CTX_use_PrivateKey_file(impl_->context, certificates.serverKey.c_str(), SSL_FILETYPE_PEM);
    impl_->listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(impl_->listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(impl_->listener, 1);
    // The address was bound with port 0, so the system picked a free one; it is read back here,
    // before the constructor returns, for port() to report.
    socklen_t length = sizeof address;
    ::getsockname(impl_->listener, reinterpret_cast<sockaddr*>(&address), &length);
    impl_->port = ntohs(address.sin_port);
    impl_->thread = std::thread([impl = impl_.get()] { impl->serve(); });
}

XmppScriptedPeer::~XmppScriptedPeer()
{
    // A client that never came: the accept ends with the listener shut down.
    ::shutdown(impl_->listener, SHUT_RDWR);
    impl_->thread.join();
    ::close(impl_->listener);
    SSL_CTX_free(impl_->context);
}

std::uint16_t XmppScriptedPeer::port() const
{
    return impl_->port;
}
