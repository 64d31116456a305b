/*
 * Runs an XMPP client connection on a thread of its own and reports to delegates on the main loop.
 * Each connect creates an Io, the mailbox between the threads: the main thread pushes commands and
 * wakes the poll, and the I/O thread posts events back. A Session on that thread connects,
 * negotiates TLS, authenticates, binds a resource and then serves stanzas; an Ended exception
 * leaves it from any depth. Deliver turns events into state changes and delegate calls, dropping
 * those of earlier connections. Helpers at the end build and read chat messages, receipts and
 * delay stamps.
 */
#include "platform/net/XmppStream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <stringprep.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/foundation/Assert.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {

using xmpp::MaxStanzaBytes;
using xmpp::StreamsNamespace;
// The namespace of the condition inside a stream error; the error element itself is in
// StreamsNamespace.
constexpr const char* StreamErrorNamespace = "urn:ietf:params:xml:ns:xmpp-streams";
constexpr const char* TlsNamespace = "urn:ietf:params:xml:ns:xmpp-tls";
constexpr const char* SaslNamespace = "urn:ietf:params:xml:ns:xmpp-sasl";
constexpr const char* BindNamespace = "urn:ietf:params:xml:ns:xmpp-bind";
constexpr const char* SessionNamespace = "urn:ietf:params:xml:ns:xmpp-session";
constexpr const char* StanzaNamespace = "urn:ietf:params:xml:ns:xmpp-stanzas";
// Guards a close against a server that never answers it.
constexpr int CloseGuardMs = 10000;

// Thrown to leave the session from any step. With an empty error the value of end doesn't count:
// run reports Asked.
struct Ended {
    std::string error; // empty: the client asked for the end
    XmppStreamEnd end = XmppStreamEnd::Refused;
};

// The stream errors a later attempt may get past.
XmppStreamEnd endOfStreamError(const std::string& condition)
{
    if (condition == "conflict") return XmppStreamEnd::Conflict;
    if (condition == "not-authorized") return XmppStreamEnd::NotAuthorized;
    // Troubles on the server's side that may pass; xmppStreamEndCanHeal accepts ServerShutdown, so
    // a retry makes sense after these.
    if (condition == "system-shutdown" || condition == "connection-timeout" || condition == "reset"
        || condition == "internal-server-error" || condition == "remote-connection-failed")
        return XmppStreamEnd::ServerShutdown;
    return XmppStreamEnd::Refused;
}

// Finds the name of the defined condition, such as "conflict", among the children in the given
// namespace. The optional text element shares that namespace and is skipped.
std::string condition(const XmlElement& element, const char* xmlns)
{
    for (const XmlElement* child : element.elements())
        if (child->xmlns() == xmlns && child->name() != "text") return child->name();
    return "undefined-condition";
}

// Reads the oldest queued OpenSSL error and empties the queue. OpenSSL keeps the queue per thread,
// and leftovers would distort what SSL_get_error says about a later call.
std::string sslError(const char* what)
{
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return what;
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

// SCRAM messages separate attributes by commas and names by equals signs, so both are escaped in a
// user name: "a=b,c" becomes "a=3Db=2Cc".
std::string saslName(const std::string& user)
{
    std::string out;
    for (const char ch : user) {
        if (ch == '=')
            out += "=3D";
        else if (ch == ',')
            out += "=2C";
        else
            out += ch;
    }
    return out;
}

// Normalizes a password so that different Unicode spellings give the same key. A text the profile
// prohibits gives nullopt.
std::optional<std::string> saslPrep(const std::string& text)
{
    // stringprep works in place on a zero-terminated buffer and the result may be longer than the
    // input: 5 bytes of text get 36 bytes of room.
    std::vector<char> buffer(text.size() * 4 + 16, '\0');
    std::copy(text.begin(), text.end(), buffer.begin());
    if (stringprep(buffer.data(), buffer.size(), Stringprep_profile_flags(0), stringprep_saslprep)
        != STRINGPREP_OK)
        return std::nullopt;
    return std::string(buffer.data());
}

// Splits "a=1,b=2" into its attributes.
std::optional<std::string> scramAttribute(const std::string& message, char name)
{
    std::size_t at = 0;
    while (at < message.size()) {
        std::size_t end = message.find(',', at);
        if (end == std::string::npos) end = message.size();
        // Only the first '=' separates name from value, so Base64 padding stays in the value. In
        // "r=abc,s=QQ==,i=4096" the name 's' gives "QQ==" and 'i' gives "4096"; "v=" gives an
        // empty text, not nullopt.
        if (end - at >= 2 && message[at] == name && message[at + 1] == '=')
            return message.substr(at + 2, end - at - 2);
        at = end + 1;
    }
    return std::nullopt;
}

Data hmac(const Data& key, const std::string& message)
{
    return hmacSha1(key, dataFromString(message));
}

} // namespace

// A report from the I/O thread to the main thread. The kind decides which fields carry something:
// element for stanzas and for sent or failed messages, text for a reason, jid for Authenticated,
// secure for Connected, error and end for Disconnected.
struct XmppStream::Event {
    enum class Kind {
        WillConnect,
        Connected,
        Authenticated,
        NotAuthenticated,
        TimedOut,
        Disconnected,
        Stanza,
        Sent,
        Failed,
        Conflict,
    };
    Event(Kind kind, std::string text = {}, std::optional<XmlElement> element = {})
        : kind(kind)
        , text(std::move(text))
        , element(std::move(element))
    {
    }
    Kind kind;
    std::string text;
    std::optional<XmlElement> element;
    std::optional<std::string> error;
    std::optional<Jid> jid;
    bool secure = false;
    XmppStreamEnd end = XmppStreamEnd::Asked;
};

// Shared by the two threads. The mutex guards commands only; the connection's settings are filled
// in before the thread starts and aren't changed afterwards, so they are read without a lock.
struct XmppStream::Io {
    struct Command {
        enum class Kind { Authenticate, Bind, Send, CloseAfterSending, CloseNow };
        Kind kind;
        // The password for Authenticate, the new resource for Bind, the serialized stanza for
        // Send; unused by the two closes.
        std::string text = {};
        std::optional<XmlElement> message = {}; // a message, for its sent or failed event
    };

    std::mutex mutex;
    std::deque<Command> commands;
    // An eventfd polled together with the socket, so a command interrupts a wait for the server.
    int wakeFd = -1;
    std::thread thread;

    std::string host;
    std::uint16_t port = 0;
    Jid jid = *Jid::parse("localhost");
    std::string caFile;
    bool allowsPlain = false;
    double timeout = 0;
    std::uint64_t generation = 0;
    std::weak_ptr<XmppStream> owner;

    // Non-blocking, because drainWake reads until nothing is left and would otherwise hang there.
    Io() { wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); }
    ~Io()
    {
        if (wakeFd >= 0) ::close(wakeFd);
    }

    // The command is queued before the wake is written, so a thread that wakes up finds it.
    void push(Command command)
    {
        {
            std::lock_guard lock(mutex);
            commands.push_back(std::move(command));
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(wakeFd, &one, sizeof one);
    }

    void post(Event event)
    {
        // The weak owner lets a stream be destroyed while events are still queued. The generation
        // goes along so that deliver can tell this connection's events from those of a later one.
        RunLoop::main().post([owner = owner, generation = generation, event = std::move(event)]() mutable {
            if (auto stream = owner.lock()) stream->deliver(generation, std::move(event));
        });
    }

    void run();
};

namespace {

// One connection's life on the I/O thread, written as the protocol reads: each step
// waits for the stanza or command it needs, and an Ended unwinds to the close.
class Session {
public:
    // The handlers only record what the parser found. pump and readAvailable act on it afterwards,
    // so no exception is thrown through the parser.
    explicit Session(XmppStream::Io& io)
        : io_(io)
        , parser_(XmlPushParser::Handlers {
                      [this](const XmlElement& header) { streamHeader_ = header; },
                      [this](XmlElement stanza) { inbox_.push_back(std::move(stanza)); },
                      [this] { serverClosed_ = true; },
                      [this](const std::string& message) { parseError_ = message; },
                  },
              MaxStanzaBytes)
    {
    }

    // The TLS objects go before the descriptor they use. SSL_set_fd leaves the descriptor with the
    // session, so it has to be closed here.
    ~Session()
    {
        if (ssl_) SSL_free(ssl_);
        if (context_) SSL_CTX_free(context_);
        if (fd_ >= 0) ::close(fd_);
    }

    // Leads one connection from start to end. serve has no normal return, so the way out is an
    // Ended, whether the end was asked for or not.
    void run()
    {
        using Kind = XmppStream::Event::Kind;
        std::string error;
        XmppStreamEnd end = XmppStreamEnd::Asked;
        try {
            io_.post({Kind::WillConnect});
            connectSocket();
            negotiate();
            XmppStream::Event connected(Kind::Connected);
            connected.secure = ssl_ != nullptr;
            io_.post(std::move(connected));
            authenticate();
            serve();
        } catch (const Ended& ended) {
            error = ended.error;
            end = ended.error.empty() ? XmppStreamEnd::Asked : ended.end;
        }
        if (fd_ >= 0) {
            ::shutdown(fd_, SHUT_RDWR);
        }
        // Whatever was not written fails.
        for (auto& pending : pending_)
            if (pending.message)
                io_.post({Kind::Failed, "the stream closed before the message was written",
                    std::move(pending.message)});
        pending_.clear();
        // Sends that were queued but never taken also fail, so their senders hear about them. Only
        // messages carry an element to report; other stanzas go silently.
        for (auto& command : takeCommands())
            if (command.kind == XmppStream::Io::Command::Kind::Send && command.message)
                io_.post({Kind::Failed, "the stream closed before the message was written",
                    std::move(command.message)});
        // Must be the last event posted: when deliver handles it, it joins this thread.
        XmppStream::Event done {Kind::Disconnected};
        if (!error.empty()) done.error = error;
        done.end = end;
        io_.post(std::move(done));
    }

private:
    struct Pending {
        // With queued_ at 100, a stanza of 50 bytes gets end 150 and counts as sent once written_
        // has reached 150.
        std::uint64_t end; // offset in the written total after which it is out
        std::optional<XmlElement> message;
    };

    std::deque<XmppStream::Io::Command> takeCommands()
    {
        std::lock_guard lock(io_.mutex);
        std::deque<XmppStream::Io::Command> out;
        out.swap(io_.commands);
        return out;
    }

    // Tries the resolved addresses in turn and keeps the first that connects. IPv4 and IPv6 are
    // both accepted, in the order the resolver gives.
    void connectSocket()
    {
        addrinfo hints {};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const std::string port = std::to_string(io_.port);
        if (const int rc = getaddrinfo(io_.host.c_str(), port.c_str(), &hints, &found); rc != 0)
            throw Ended {std::string("cannot resolve ") + io_.host + ": " + gai_strerror(rc), XmppStreamEnd::Network};
        std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, &freeaddrinfo);
        const bool timed = io_.timeout > 0;
        // One deadline for all addresses together, set after the name has been resolved: with a
        // timeout of 15 seconds, a first address that fails after 10 leaves 5 for the next. Zero
        // or less means no limit.
        const auto deadline = std::chrono::steady_clock::now()
            + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(timed ? io_.timeout : 0));
        std::string lastError = "no address";
        for (addrinfo* a = found; a; a = a->ai_next) {
            int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
            if (fd < 0) continue;
            int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
            // A non-blocking connect normally reports EINPROGRESS; any other error settles this
            // address at once.
            if (rc != 0 && errno != EINPROGRESS) {
                lastError = std::strerror(errno);
                ::close(fd);
                continue;
            }
            // rc stays nonzero while the connect is pending and also after it has failed, which is
            // how the code below the loop tells success from failure.
            while (rc != 0) {
                int waitMs = -1;
                if (timed) {
                    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now());
                    if (left.count() <= 0) {
                        ::close(fd);
                        // Posted in addition to the Disconnected that follows from the throw, so
                        // delegates can tell a timeout apart. The remaining addresses aren't
                        // tried.
                        io_.post({XmppStream::Event::Kind::TimedOut});
                        throw Ended {"connect timed out", XmppStreamEnd::Timeout};
                    }
                    waitMs = static_cast<int>(left.count());
                }
                pollfd fds[2] = {{fd, POLLOUT, 0}, {io_.wakeFd, POLLIN, 0}};
                ::poll(fds, 2, waitMs);
                if (fds[1].revents) checkCloseOnly(fd);
                if (fds[0].revents) {
                    // Writability only says that the attempt is over; SO_ERROR tells whether it
                    // succeeded.
                    int soError = 0;
                    socklen_t len = sizeof soError;
                    getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
                    if (soError != 0) {
                        lastError = std::strerror(soError);
                        break;
                    }
                    rc = 0;
                }
            }
            if (rc != 0) {
                ::close(fd);
                continue;
            }
            int one = 1;
            // Stanzas are small, and without this the kernel could hold one back to join it with
            // later data.
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            fd_ = fd;
            return;
        }
        throw Ended {"cannot connect to " + io_.host + ":" + port + ": " + lastError, XmppStreamEnd::Network};
    }

    // Before the stream exists only a close matters; sends wait in the queue.
    void checkCloseOnly(int fd)
    {
        // Emptied even when no close is found, or the next poll would return at once and the loop
        // would spin. The commands themselves stay queued for pump.
        drainWake();
        std::lock_guard lock(io_.mutex);
        for (const auto& c : io_.commands)
            if (c.kind == XmppStream::Io::Command::Kind::CloseNow
                || c.kind == XmppStream::Io::Command::Kind::CloseAfterSending) {
                // A socket still being tried isn't in fd_ yet, so the destructor wouldn't close
                // it. TLS setup passes -1, as fd_ already owns its socket.
                if (fd >= 0 && fd != fd_) ::close(fd);
                throw Ended {};
            }
    }

    void drainWake()
    {
        std::uint64_t value;
        // Reading an eventfd sets its counter to zero, so several pushes collapse into one wake;
        // takeCommands therefore has to take the whole queue.
        while (::read(io_.wakeFd, &value, sizeof value) > 0) { }
    }

    // XMPP starts a new stream, and so a new XML document, after TLS and again after
    // authentication. The parser must forget the old document or it would reject the second
    // header. The header is only queued here; the next pump sends it.
    void openStream()
    {
        parser_.reset();
        streamHeader_.reset();
        serverClosed_ = false;
        write("<?xml version='1.0'?><stream:stream xmlns='jabber:client' xmlns:stream='"
                + std::string(StreamsNamespace) + "' to='"
                + xmlEscape(io_.jid.domain(), XmlEscaping::Attribute) + "' version='1.0' xml:lang='en'>",
            std::nullopt);
    }

    XmlElement features()
    {
        XmlElement f = nextStanza();
        if (f.name() != "features" || f.xmlns() != StreamsNamespace) throw Ended {"expected stream features"};
        return f;
    }

    // Leaves features_ with what the server offers on the stream that authentication will use. TLS
    // is taken whenever it is offered; allowsPlain matters only when it isn't.
    void negotiate()
    {
        openStream();
        XmlElement f = features();
        if (f.firstChild("starttls", TlsNamespace)) {
            write("<starttls xmlns='" + std::string(TlsNamespace) + "'/>", std::nullopt);
            XmlElement answer = nextStanza();
            if (answer.name() != "proceed") throw Ended {"the server refused TLS"};
            startTls();
            openStream();
            // The first list came unencrypted and may differ; the mechanisms used later have to
            // come from this one.
            f = features();
        } else if (!io_.allowsPlain) {
            throw Ended {"the server offers no TLS"};
        }
        features_ = std::move(f);
    }

    void startTls()
    {
        context_ = SSL_CTX_new(TLS_client_method());
        if (!context_) throw Ended {sslError("TLS")};
        // Older protocol versions are refused, and the peer certificate must verify for the
        // handshake to succeed.
        SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION);
        SSL_CTX_set_verify(context_, SSL_VERIFY_PEER, nullptr);
        // A given caFile replaces the system's certificates and isn't added to them.
        const bool trusted = io_.caFile.empty()
            ? SSL_CTX_set_default_verify_paths(context_) == 1
            : SSL_CTX_load_verify_locations(context_, io_.caFile.c_str(), nullptr) == 1;
        if (!trusted) throw Ended {sslError("cannot load the trusted certificates")};
        ssl_ = SSL_new(context_);
        SSL_set_fd(ssl_, fd_);
        // The certificate must name the JID's domain, not the host connected to, since the two may
        // differ. The same name goes out as SNI, so a server with several domains can choose its
        // certificate.
        const std::string& domain = io_.jid.domain();
        SSL_set_tlsext_host_name(ssl_, domain.c_str());
        SSL_set1_host(ssl_, domain.c_str());
        SSL_set_hostflags(ssl_, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        // The socket is non-blocking, so the handshake proceeds in pieces, waiting each time for
        // the direction OpenSSL asks for.
        for (;;) {
            const int rc = SSL_connect(ssl_);
            if (rc == 1) break;
            const int why = SSL_get_error(ssl_, rc);
            if (why == SSL_ERROR_WANT_READ || why == SSL_ERROR_WANT_WRITE) {
                waitSocket(why == SSL_ERROR_WANT_READ, why == SSL_ERROR_WANT_WRITE);
                continue;
            }
            // Separates a refused certificate, which a retry won't cure, from a broken handshake,
            // which is reported as Network and may heal.
            const long verify = SSL_get_verify_result(ssl_);
            if (verify != X509_V_OK)
                throw Ended {std::string("the server's certificate is not trusted: ")
                        + X509_verify_cert_error_string(verify),
                    XmppStreamEnd::CertificateRefused};
            throw Ended {sslError("TLS handshake failed"), XmppStreamEnd::Network};
        }
    }

    void waitSocket(bool read, bool write)
    {
        pollfd fds[2] = {{fd_, static_cast<short>((read ? POLLIN : 0) | (write ? POLLOUT : 0)), 0},
            {io_.wakeFd, POLLIN, 0}};
        ::poll(fds, 2, -1);
        if (fds[1].revents) checkCloseOnly(-1);
    }

    void authenticate()
    {
        using Kind = XmppStream::Event::Kind;
        // A refused password keeps the connection: the loop reports it and waits for the next
        // Authenticate on the same stream. Success leaves the loop.
        for (;;) {
            const std::string password = awaitCommand(XmppStream::Io::Command::Kind::Authenticate);
            std::vector<std::string> mechanisms;
            if (const XmlElement* list = features_.firstChild("mechanisms", SaslNamespace))
                for (const XmlElement* m : list->elements("mechanism"))
                    mechanisms.push_back(m->text());
            auto offers = [&](const char* name) {
                return std::find(mechanisms.begin(), mechanisms.end(), name) != mechanisms.end();
            };
            std::optional<std::string> failure;
            // SCRAM comes first because the password itself is never sent. PLAIN requires TLS even
            // where the stream was allowed to go on without it.
            if (offers("SCRAM-SHA-1"))
                failure = scram(password);
            else if (offers("PLAIN") && ssl_)
                failure = plain(password);
            else
                failure = "no usable mechanism";
            if (!failure) break;
            io_.post({Kind::NotAuthenticated, *failure});
        }
        openStream();
        features_ = features();
        bind();
        XmppStream::Event done(Kind::Authenticated);
        // The JID the server bound, whose resource may differ from the one requested.
        done.jid = jid_;
        io_.post(std::move(done));
        authenticated_ = true;
    }

    std::optional<std::string> plain(const std::string& password)
    {
        // The two zero bytes separate an empty authorization identity, the user and the password.
        // They are built as one-character strings because a literal would end at the zero.
        const std::string message = std::string(1, '\0') + io_.jid.node() + std::string(1, '\0') + password;
        write("<auth xmlns='" + std::string(SaslNamespace) + "' mechanism='PLAIN'>" + base64Encode(message)
                + "</auth>",
            std::nullopt);
        XmlElement answer = nextStanza();
        if (answer.name() == "success") return std::nullopt;
        return condition(answer, SaslNamespace);
    }

    // Proves knowledge of the password without sending it, and checks the server's proof in
    // return. A refusal is returned, so another password can be tried; a malformed or unproven
    // answer throws and ends the stream.
    std::optional<std::string> scram(const std::string& rawPassword)
    {
        const auto password = saslPrep(rawPassword);
        if (!password) return std::string("not-authorized");
        unsigned char random[18];
        RAND_bytes(random, sizeof random);
        // 18 bytes give 24 Base64 characters without padding, and the alphabet has no comma that
        // could split the SCRAM message.
        const std::string nonce
            = base64Encode(std::string_view(reinterpret_cast<char*>(random), sizeof random));
        const std::string firstBare = "n=" + saslName(io_.jid.node()) + ",r=" + nonce;
        write("<auth xmlns='" + std::string(SaslNamespace) + "' mechanism='SCRAM-SHA-1'>"
                + base64Encode("n,," + firstBare) + "</auth>",
            std::nullopt);
        XmlElement challenge = nextStanza();
        if (challenge.name() != "challenge") return condition(challenge, SaslNamespace);
        const auto serverFirstData = base64Decode(challenge.text());
        if (!serverFirstData) throw Ended {"malformed SCRAM challenge"};
        const std::string serverFirst = stringFromData(*serverFirstData);
        const auto serverNonce = scramAttribute(serverFirst, 'r');
        const auto salt = scramAttribute(serverFirst, 's');
        const auto iterationsText = scramAttribute(serverFirst, 'i');
        const auto saltData = salt ? base64Decode(*salt) : std::nullopt;
        // A missing or non-numeric count becomes 0 and is rejected below.
        const int iterations = iterationsText ? std::atoi(iterationsText->c_str()) : 0;
        // The server's nonce must begin with ours and add something of its own, so that the
        // exchange is tied to this attempt. The upper bound of 1000000 limits the work a server
        // can demand from this thread.
        if (!serverNonce || serverNonce->rfind(nonce, 0) != 0 || serverNonce->size() == nonce.size()
            || !saltData || iterations < 1 || iterations > 1000000)
            throw Ended {"malformed SCRAM challenge"};
        // 20 bytes, the length of a SHA-1 digest. Both the client's and the server's keys derive
        // from this one slow hash.
        Data salted(SHA_DIGEST_LENGTH);
        PKCS5_PBKDF2_HMAC_SHA1(password->data(), static_cast<int>(password->size()), saltData->data(),
            static_cast<int>(saltData->size()), iterations, static_cast<int>(salted.size()), salted.data());
        const Data clientKey = hmac(salted, "Client Key");
        const Data storedKey = sha1(clientKey);
        const std::string finalBare = "c=biws,r=" + *serverNonce;
        // Both sides sign the three messages, so serverFirst must enter exactly as received.
        // Rebuilding it from its attributes would change the signature.
        const std::string authMessage = firstBare + "," + serverFirst + "," + finalBare;
        const Data signature = hmac(storedKey, authMessage);
        // The client key masked with the signature. The server, which knows the stored key, can
        // undo the mask, hash the result and compare. Both operands are 20 bytes.
        Data proof = clientKey;
        for (std::size_t i = 0; i < proof.size(); ++i)
            proof[i] ^= signature[i];
        const Data serverSignature = hmac(hmac(salted, "Server Key"), authMessage);
        write("<response xmlns='" + std::string(SaslNamespace) + "'>"
                + base64Encode(finalBare + ",p=" + base64Encode(proof)) + "</response>",
            std::nullopt);
        XmlElement answer = nextStanza();
        if (answer.name() != "success") return condition(answer, SaslNamespace);
        const auto finalData = base64Decode(answer.text());
        const auto verifier = finalData ? scramAttribute(stringFromData(*finalData), 'v') : std::nullopt;
        // A server without the password's keys can't compute this value, so "success" alone isn't
        // accepted.
        if (!verifier || *verifier != base64Encode(serverSignature))
            throw Ended {"the server could not prove it knows the password"};
        return std::nullopt;
    }

    // Asks for a resource and stores the full JID the server answers with. A conflict gets one
    // further attempt: "bind_0" fails, a delegate names another resource, "bind_1" goes out, and a
    // second conflict ends the stream.
    void bind()
    {
        if (!features_.firstChild("bind", BindNamespace))
            throw Ended {"the server offers no resource binding"};
        std::string resource = io_.jid.resource();
        for (int attempt = 0;; ++attempt) {
            XmlElement iq("iq");
            iq.setAttribute("type", "set").setAttribute("id", "bind_" + std::to_string(attempt));
            XmlElement& b = iq.addChild(XmlElement("bind", BindNamespace));
            // Without a resource element the server chooses one.
            if (!resource.empty()) b.addChild(XmlElement("resource")).addText(resource);
            write(iq.toString("jabber:client"), std::nullopt);
            XmlElement answer = nextStanza();
            if (answer.name() == "iq" && answer.attribute("type") == "result") {
                const XmlElement* bound = answer.firstChild("bind", BindNamespace);
                const XmlElement* jidText = bound ? bound->firstChild("jid") : nullptr;
                auto jid = jidText ? Jid::parse(jidText->text()) : std::nullopt;
                if (!jid) throw Ended {"the server bound no valid JID"};
                jid_ = *jid;
                break;
            }
            const XmlElement* error = answer.firstChild("error");
            const std::string why = error ? condition(*error, StanzaNamespace) : "bind failed";
            if (why != "conflict" || attempt > 0) throw Ended {"resource binding failed: " + why};
            // Delegates live on the main thread, so the question goes out as an event and the
            // answer returns as a Bind command. Until then the session keeps reading and writing.
            io_.post({XmppStream::Event::Kind::Conflict});
            resource = awaitCommand(XmppStream::Io::Command::Kind::Bind);
            // No delegate offered another resource.
            if (resource.empty()) throw Ended {"resource binding failed: conflict"};
        }
        // A session where the server still wants one (RFC 3921).
        if (const XmlElement* session = features_.firstChild("session", SessionNamespace);
            session && !session->firstChild("optional")) {
            write(
                "<iq type='set' id='session_1'><session xmlns='" + std::string(SessionNamespace) + "'/></iq>",
                std::nullopt);
            XmlElement answer = nextStanza();
            if (answer.attribute("type") != "result") throw Ended {"the server refused the session"};
        }
    }

    void serve()
    {
        // From here readAvailable hands stanzas over itself. Earlier they had to stay in inbox_
        // for the step waiting in nextStanza.
        serving_ = true;
        for (;;) {
            // Runs before the wait, because stanzas may have arrived together with the bind answer
            // and the socket wouldn't wake for them again.
            handOver();
            pump(-1);
        }
    }

    // The stanzas read so far go to the main loop, up to a stream error.
    void handOver()
    {
        while (!inbox_.empty()) {
            XmlElement stanza = std::move(inbox_.front());
            inbox_.pop_front();
            checkStreamError(stanza);
            io_.post({XmppStream::Event::Kind::Stanza, {}, std::move(stanza)});
        }
    }

    void checkStreamError(const XmlElement& stanza)
    {
        if (stanza.name() == "error" && stanza.xmlns() == StreamsNamespace) {
            const std::string why = condition(stanza, StreamErrorNamespace);
            throw Ended {"stream error: " + why, endOfStreamError(why)};
        }
    }

    // Gives the oldest unread stanza, whatever it is; the caller checks the name. A stream error
    // never reaches the caller: it throws here or already in pump.
    XmlElement nextStanza()
    {
        while (inbox_.empty())
            pump(-1);
        XmlElement stanza = std::move(inbox_.front());
        inbox_.pop_front();
        checkStreamError(stanza);
        return stanza;
    }

    // held_ is searched before waiting, as the command may have been taken by an earlier pump.
    // Commands of other kinds stay there for a later step.
    std::string awaitCommand(XmppStream::Io::Command::Kind kind)
    {
        for (;;) {
            for (auto it = held_.begin(); it != held_.end(); ++it)
                if (it->kind == kind) {
                    std::string text = std::move(it->text);
                    held_.erase(it);
                    return text;
                }
            pump(-1);
        }
    }

    // Waits once for the socket or a command, then reads, writes and takes commands.
    void pump(int timeoutMs)
    {
        // Writability is asked for only while output is queued; an idle socket is nearly always
        // writable and poll would never sleep.
        const bool wantWrite = !out_.empty();
        pollfd fds[2]
            = {{fd_, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0}, {io_.wakeFd, POLLIN, 0}};
        // Bytes OpenSSL has already decrypted no longer show on the socket, so with some pending
        // the poll is skipped. revents then stay zero, and commands wait for the next round.
        if (!(ssl_ && SSL_pending(ssl_) > 0)) ::poll(fds, 2, timeoutMs);
        if (fds[1].revents) {
            drainWake();
            for (auto& command : takeCommands())
                take(std::move(command));
        }
        readAvailable();
        for (const XmlElement& stanza : inbox_)
            checkStreamError(stanza); // whatever step waits
        flush();
        // The closing tag follows once all queued output is written, which is what lets
        // disconnectAfterSending deliver earlier stanzas. It goes through writeRaw because no
        // message depends on it.
        if (closing_ && out_.empty() && !closeWritten_) {
            closeWritten_ = true;
            writeRaw("</stream:stream>");
            flush();
            closeDeadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(CloseGuardMs);
        }
        if (closeWritten_ && (serverClosed_ || std::chrono::steady_clock::now() > closeDeadline_))
            throw Ended {};
    }

    void take(XmppStream::Io::Command command)
    {
        using Kind = XmppStream::Io::Command::Kind;
        switch (command.kind) {
        case Kind::CloseNow:
            // Leaves at once without a closing tag; run then reports the messages still unwritten
            // as failed.
            throw Ended {};
        case Kind::CloseAfterSending:
            closing_ = true;
            break;
        case Kind::Send:
            // Anything queued after the close request isn't written, since the closing tag has to
            // be the last output.
            if (closing_) {
                if (command.message)
                    io_.post({XmppStream::Event::Kind::Failed, "the stream is closing",
                        std::move(command.message)});
                break;
            }
            // Only queued; the flush later in the same pump writes it.
            write(command.text, std::move(command.message));
            break;
        default:
            // Authenticate and Bind wait here until awaitCommand asks for them.
            held_.push_back(std::move(command));
            break;
        }
    }

    // Reads until the socket has nothing more, feeding the parser chunk by chunk. It returns only
    // when a read would block; every other outcome throws.
    void readAvailable()
    {
        char buffer[16384];
        for (;;) {
            ssize_t n;
            if (ssl_) {
                n = SSL_read(ssl_, buffer, sizeof buffer);
                if (n <= 0) {
                    const int why = SSL_get_error(ssl_, static_cast<int>(n));
                    // Under TLS a read can need a write first, so both answers mean "try again
                    // later".
                    if (why == SSL_ERROR_WANT_READ || why == SSL_ERROR_WANT_WRITE) return;
                    if (why == SSL_ERROR_ZERO_RETURN) lost("the server closed the connection");
                    lost(sslError("connection lost"));
                }
            } else {
                n = ::recv(fd_, buffer, sizeof buffer, 0);
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
                if (n < 0) lost(std::string("connection lost: ") + std::strerror(errno));
                if (n == 0) lost("the server closed the connection");
            }
            const bool parsed = parser_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
            // Each read's stanzas go at once, so the main loop works on them while the
            // rest of a burst is read, and none read before a fault is lost.
            if (serving_) handOver();
            if (!parsed) {
                // Tells the server why before leaving. An oversized stanza is a policy matter; any
                // other parser complaint is reported as XML that isn't accepted.
                const std::string why
                    = parseError_ == "stanza too large" ? "policy-violation" : "restricted-xml";
                writeRaw("<stream:error><" + why + " xmlns='" + StreamErrorNamespace
                    + "'/></stream:error></stream:stream>");
                flush();
                throw Ended {"stream error: " + why + " (" + parseError_ + ")"};
            }
            // When our own closing tag is already out, the server's is the expected reply, and
            // pump ends the session without an error.
            if (serverClosed_ && !closeWritten_) {
                // A stream error read with the close is what ended the stream.
                for (const XmlElement& stanza : inbox_)
                    checkStreamError(stanza);
                lost("the server closed the stream");
            }
        }
    }

    [[noreturn]] void lost(const std::string& error)
    {
        // Once the closing tag is written a dropped connection is an ordinary end and not a
        // network failure.
        if (closeWritten_) throw Ended {};
        throw Ended {error, XmppStreamEnd::Network};
    }

    // Queues bytes and remembers where they end. The entry is made for every stanza, but only one
    // with a message leads to a Sent event.
    void write(const std::string& bytes, std::optional<XmlElement> message)
    {
        writeRaw(bytes);
        pending_.push_back({queued_, std::move(message)});
    }

    void writeRaw(const std::string& bytes)
    {
        out_ += bytes;
        queued_ += bytes.size();
    }

    // Writes as much as the socket takes. The rest stays in out_, and its presence makes the next
    // pump wait for writability.
    void flush()
    {
        while (!out_.empty()) {
            ssize_t n;
            if (ssl_) {
                n = SSL_write(ssl_, out_.data(), static_cast<int>(out_.size()));
                if (n <= 0) {
                    const int why = SSL_get_error(ssl_, static_cast<int>(n));
                    if (why == SSL_ERROR_WANT_READ || why == SSL_ERROR_WANT_WRITE) break;
                    lost(sslError("connection lost"));
                }
            } else {
                n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
                if (n < 0) lost(std::string("connection lost: ") + std::strerror(errno));
            }
            out_.erase(0, static_cast<std::size_t>(n));
            written_ += static_cast<std::uint64_t>(n);
        }
        // Entries are in the order of their offsets, so the check can stop at the first one not
        // fully written. Sent means handed to the socket or TLS layer, not received by the peer.
        while (!pending_.empty() && pending_.front().end <= written_) {
            if (pending_.front().message)
                io_.post({XmppStream::Event::Kind::Sent, {}, std::move(pending_.front().message)});
            pending_.pop_front();
        }
    }

    XmppStream::Io& io_;
    XmlPushParser parser_;
    std::optional<XmlElement> streamHeader_;
    // Stanzas parsed but not yet consumed, oldest first.
    std::deque<XmlElement> inbox_;
    std::deque<XmppStream::Io::Command> held_;
    std::deque<Pending> pending_;
    std::string parseError_;
    std::string out_;
    // Total bytes ever queued; written_ is the total accepted for sending. Neither is reset when
    // the stream restarts, so Pending offsets stay valid across TLS and authentication.
    std::uint64_t queued_ = 0;
    std::uint64_t written_ = 0;
    XmlElement features_;
    Jid jid_ = *Jid::parse("localhost");
    int fd_ = -1;
    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
    bool serverClosed_ = false;
    bool closing_ = false;
    bool closeWritten_ = false;
    bool authenticated_ = false;
    bool serving_ = false; // stanzas are handed over as they are read
    std::chrono::steady_clock::time_point closeDeadline_ {};
};

} // namespace

void XmppStream::Io::run()
{
    // Lives on the thread's stack, so the socket and the TLS objects are released on this thread,
    // before a join returns.
    Session session(*this);
    session.run();
}

XmppStream::XmppStream(MakeKey) { }

std::shared_ptr<XmppStream> XmppStream::make()
{
    return makeShared<XmppStream>();
}

// The thread must be joined before its std::thread object goes, or the program terminates. A
// CloseNow for a thread that has already finished is merely left in the queue.
XmppStream::~XmppStream()
{
    if (io_) {
        io_->push({Io::Command::Kind::CloseNow});
        if (io_->thread.joinable()) io_->thread.join();
    }
}

// Held weakly: registering doesn't keep a delegate alive, and the caller has to own it.
void XmppStream::addDelegate(std::weak_ptr<XmppStreamDelegate> delegate)
{
    delegates_.push_back(std::move(delegate));
}

void XmppStream::removeDelegate(const XmppStreamDelegate* delegate)
{
    std::erase_if(delegates_, [&](const std::weak_ptr<XmppStreamDelegate>& d) {
        auto locked = d.lock();
        // Expired entries are swept as well, which also covers a delegate that removes itself from
        // its destructor.
        return !locked || locked.get() == delegate;
    });
}

template <typename F> void XmppStream::each(F&& f)
{
    // A delegate added during the round is first called in the next one, while one removed during
    // the round may still be called if it's alive.
    auto copy = delegates_; // a delegate may add or remove delegates
    for (auto& weak : copy)
        if (auto d = weak.lock()) f(*d);
}

// Returns a reason when the attempt can't start, and nullopt once the thread is running. Failures
// after that arrive only through the delegates, ending with Disconnected.
std::optional<std::string> XmppStream::connectWithTimeout(double timeoutSeconds)
{
    assertMainThread();
    if (!isDisconnected()) return std::string("the stream is already connected");
    if (hostName_.empty()) return std::string("no host name");
    if (!myJID_) return std::string("no JID");
    if (io_ && io_->thread.joinable()) io_->thread.join(); // the last connection's thread is ending
    // A fresh Io for each connection, so commands left over from the last one can't reach this
    // one.
    io_ = std::make_shared<Io>();
    io_->host = hostName_;
    io_->port = hostPort_;
    io_->jid = *myJID_;
    io_->caFile = caFile_;
    io_->allowsPlain = allowsPlain_;
    io_->timeout = timeoutSeconds;
    // From here on deliver ignores events that an earlier thread had already posted.
    io_->generation = ++generation_;
    io_->owner = std::static_pointer_cast<XmppStream>(shared_from_this());
    state_ = State::Connecting;
    secure_ = false;
    told_ = false;
    // The thread holds its own reference, so the Io outlives a stream that replaces or drops io_.
    io_->thread = std::thread([io = io_] { io->run(); });
    return std::nullopt;
}

std::optional<std::string> XmppStream::authenticateWithPassword(const std::string& password)
{
    assertMainThread();
    // The state stays Connected after a refused password, so a further call is accepted as the
    // retry.
    if (state_ != State::Connected) return std::string("the stream is not ready to authenticate");
    io_->push({Io::Command::Kind::Authenticate, password});
    return std::nullopt;
}

void XmppStream::sendElement(const XmlElement& element)
{
    assertMainThread();
    const bool isMessage = element.name() == "message";
    if (state_ != State::Authenticated || told_) {
        if (isMessage) {
            // Posted instead of called directly, so a sender isn't called back from inside
            // sendElement. Only messages are reported; a presence or iq sent too early is dropped.
            RunLoop::main().post([weak = weak_from_this(), element] {
                if (auto self = std::static_pointer_cast<XmppStream>(weak.lock()))
                    self->each([&](XmppStreamDelegate& d) {
                        d.xmppStreamDidFailToSendMessage(*self, element, "not authenticated");
                    });
            });
        }
        return;
    }
    Io::Command command {Io::Command::Kind::Send, element.toString("jabber:client")};
    // The element travels along with its text so that the Sent or Failed event can hand it back to
    // the delegates.
    if (isMessage) command.message = element;
    io_->push(std::move(command));
}

void XmppStream::disconnectAfterSending()
{
    assertMainThread();
    if (isDisconnected() || told_) return;
    // Set before the delegates are told: sends are refused from now on, and a repeated call does
    // nothing.
    told_ = true;
    io_->push({Io::Command::Kind::CloseAfterSending});
    each([&](XmppStreamDelegate& d) { d.xmppStreamWasToldToDisconnect(*this); });
}

void XmppStream::disconnect()
{
    assertMainThread();
    if (isDisconnected()) return;
    // After disconnectAfterSending this still cuts the connection short, but the delegates aren't
    // told a second time.
    const bool wasTold = told_;
    told_ = true;
    io_->push({Io::Command::Kind::CloseNow});
    if (!wasTold) each([&](XmppStreamDelegate& d) { d.xmppStreamWasToldToDisconnect(*this); });
}

std::string XmppStream::generateUUID()
{
    return makeUUIDString();
}

// Feeds in a stanza as if the server had sent it. It runs the delegates before returning and uses
// the current generation, so it isn't discarded.
void XmppStream::receiveStanza(XmlElement stanza)
{
    assertMainThread();
    deliver(generation_, Event(Event::Kind::Stanza, {}, std::move(stanza)));
}

void XmppStream::answerUnhandledIq(const XmlElement& iq)
{
    const auto type = iq.attribute("type");
    // Results and errors must not be answered, or two clients could keep answering each other's
    // errors.
    if (type != "get" && type != "set") return;
    if (type == "get" && iq.firstChild("ping", std::string_view("urn:xmpp:ping"))) {
        XmlElement pong("iq");
        pong.setAttribute("type", "result");
        if (auto from = iq.attribute("from")) pong.setAttribute("to", *from);
        if (auto id = iq.attribute("id")) pong.setAttribute("id", *id);
        sendElement(pong);
        return;
    }
    XmlElement error("iq");
    error.setAttribute("type", "error");
    if (auto from = iq.attribute("from")) error.setAttribute("to", *from);
    if (auto id = iq.attribute("id")) error.setAttribute("id", *id);
    XmlElement& e = error.addChild(XmlElement("error"));
    e.setAttribute("type", "cancel");
    // Tells the asker that no delegate took the request; without it the asker would wait for an
    // answer.
    e.addChild(XmlElement("service-unavailable", StanzaNamespace));
    sendElement(error);
}

void XmppStream::deliver(std::uint64_t generation, Event event)
{
    // After a reconnect has raised generation_ from 1 to 2, a Disconnected still queued from
    // connection 1 would otherwise mark the new one as ended.
    if (generation != generation_) return; // an earlier connection's
    using Kind = Event::Kind;
    switch (event.kind) {
    case Kind::WillConnect:
        each([&](XmppStreamDelegate& d) { d.xmppStreamWillConnect(*this); });
        break;
    case Kind::Connected:
        // Set before the delegates run, so one of them can call authenticateWithPassword from its
        // callback.
        state_ = State::Connected;
        secure_ = event.secure;
        each([&](XmppStreamDelegate& d) { d.xmppStreamDidConnect(*this); });
        break;
    case Kind::NotAuthenticated:
        each([&](XmppStreamDelegate& d) { d.xmppStreamDidNotAuthenticate(*this, event.text); });
        break;
    case Kind::Authenticated:
        state_ = State::Authenticated;
        // Replaces the JID asked for by the one bound, so delegates reading myJID see the resource
        // actually in use.
        myJID_ = event.jid;
        each([&](XmppStreamDelegate& d) { d.xmppStreamDidAuthenticate(*this); });
        break;
    case Kind::TimedOut:
        each([&](XmppStreamDelegate& d) { d.xmppStreamConnectDidTimeout(*this); });
        break;
    case Kind::Conflict: {
        std::optional<std::string> resource;
        each([&](XmppStreamDelegate& d) {
            // The first delegate to name a resource decides and the others aren't asked. The I/O
            // thread is waiting for this answer, so an empty one is sent when no delegate has any.
            if (!resource) resource = d.xmppStreamResourceForConflict(*this);
        });
        io_->push({Io::Command::Kind::Bind, resource.value_or("")});
        break;
    }
    case Kind::Sent:
        each([&](XmppStreamDelegate& d) { d.xmppStreamDidSendMessage(*this, *event.element); });
        break;
    case Kind::Failed:
        each([&](XmppStreamDelegate& d) {
            d.xmppStreamDidFailToSendMessage(*this, *event.element, event.text);
        });
        break;
    case Kind::Stanza: {
        const XmlElement& stanza = *event.element;
        if (stanza.name() == "message")
            each([&](XmppStreamDelegate& d) { d.xmppStreamDidReceiveMessage(*this, stanza); });
        else if (stanza.name() == "presence")
            each([&](XmppStreamDelegate& d) { d.xmppStreamDidReceivePresence(*this, stanza); });
        else if (stanza.name() == "iq") {
            bool handled = false;
            // The call stands left of the ||, so every delegate sees the iq even after one has
            // handled it.
            each(
                [&](XmppStreamDelegate& d) { handled = d.xmppStreamDidReceiveIQ(*this, stanza) || handled; });
            if (!handled) answerUnhandledIq(stanza);
        }
        break;
    }
    case Kind::Disconnected:
        // State and reason are settled and the thread joined before the delegates run, so one of
        // them can reconnect from within its callback.
        state_ = State::Disconnected;
        secure_ = false;
        lastEnd_ = event.end;
        if (io_ && io_->thread.joinable()) io_->thread.join(); // it posted this as its last act
        each([&](XmppStreamDelegate& d) { d.xmppStreamDidDisconnect(*this, event.error); });
        break;
    }
}

// True where a later attempt with the same settings may succeed. A refused certificate, a conflict
// or wrong credentials need something to change first.
bool xmppStreamEndCanHeal(XmppStreamEnd end)
{
    return end == XmppStreamEnd::Network || end == XmppStreamEnd::Timeout || end == XmppStreamEnd::ServerShutdown;
}

namespace xmpp {

// Carries an id as well as a receipt request, since the peer's receipt names the message by that
// id.
XmlElement chatMessage(const std::string& to, const std::string& body)
{
    XmlElement message("message");
    message.setAttribute("type", "chat")
        .setAttribute("to", to)
        .setAttribute("id", XmppStream::generateUUID());
    addReceiptRequest(message);
    message.addChild(XmlElement("body")).addText(body);
    return message;
}

void addReceiptRequest(XmlElement& message)
{
    // Adding twice leaves a single request.
    if (!hasReceiptRequest(message)) message.addChild(XmlElement("request", ReceiptsNamespace));
}

bool hasReceiptRequest(const XmlElement& message)
{
    return message.name() == "message" && message.firstChild("request", std::string_view(ReceiptsNamespace));
}

bool hasReceiptResponse(const XmlElement& message)
{
    return message.name() == "message" && message.firstChild("received", std::string_view(ReceiptsNamespace));
}

// The answer repeats the id inside the received element, not as its own. It asks for no receipt
// itself, so receipts don't call forth further receipts.
XmlElement receiptResponse(const XmlElement& message)
{
    XmlElement answer("message");
    if (auto from = message.attribute("from")) answer.setAttribute("to", *from);
    XmlElement& received = answer.addChild(XmlElement("received", ReceiptsNamespace));
    if (auto id = message.attribute("id")) received.setAttribute("id", *id);
    return answer;
}

// A message without a body gives nullopt, one with an empty body gives "".
std::optional<std::string> body(const XmlElement& message)
{
    if (const XmlElement* b = message.firstChild("body")) return b->text();
    return std::nullopt;
}

bool isChatMessage(const XmlElement& message)
{
    return message.name() == "message" && message.attribute("type") == "chat";
}

namespace {

// "2002-09-10T23:08:25Z", with fractions and an offset; the legacy "20020910T23:08:25" (UTC).
std::optional<double> parseStamp(const std::string& text, bool legacy)
{
    std::tm tm {};
    int consumed = 0;
    const char* format = legacy ? "%4d%2d%2dT%2d:%2d:%2d%n" : "%4d-%2d-%2dT%2d:%2d:%2d%n";
    // The count is 6 because %n stores a position and isn't counted as a field; consumed then
    // marks where the fraction or zone begins.
    if (std::sscanf(text.c_str(), format, &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min,
            &tm.tm_sec, &consumed)
        != 6)
        return std::nullopt;
    // Second 60 is let through for leap seconds. The day is checked against 31 only, and timegm
    // carries an excess over: 31 April becomes 1 May.
    if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23
        || tm.tm_min > 59 || tm.tm_sec > 60)
        return std::nullopt;
    std::string rest = text.substr(static_cast<std::size_t>(consumed));
    double fraction = 0;
    if (!rest.empty() && rest[0] == '.') {
        std::size_t digits = 1;
        while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])))
            ++digits;
        // A point without digits after it is malformed.
        if (digits == 1) return std::nullopt;
        // ".25Z" gives 0.25, and "Z" is left for the zone check.
        fraction = std::atof(("0" + rest.substr(0, digits)).c_str());
        rest = rest.substr(digits);
    }
    int offset = 0;
    if (legacy) {
        if (!rest.empty()) return std::nullopt;
    } else if (rest == "Z") {
    } else if (rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && rest[3] == ':') {
        const int hours = std::atoi(rest.substr(1, 2).c_str());
        const int minutes = std::atoi(rest.substr(4, 2).c_str());
        // "+08:00" gives 28800 seconds and "-05:30" gives -19800. The offset is subtracted below,
        // so 08:00 at +08:00 becomes midnight UTC.
        offset = (hours * 60 + minutes) * 60 * (rest[0] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // timegm reads the fields as UTC; mktime would shift them by the device's time zone.
    return static_cast<double>(timegm(&tm)) - offset + fraction;
}

} // namespace

// Seconds since 1970 at which a delayed stanza was first taken in, or nullopt for one delivered
// live. The current form wins over the legacy one: when its stamp is present but malformed the
// result is nullopt, without a look at the other.
std::optional<double> delayedDeliveryTime(const XmlElement& stanza)
{
    if (const XmlElement* delay = stanza.firstChild("delay", std::string_view("urn:xmpp:delay")))
        if (auto stamp = delay->attribute("stamp")) return parseStamp(*stamp, false);
    if (const XmlElement* delay = stanza.firstChild("x", std::string_view("jabber:x:delay")))
        if (auto stamp = delay->attribute("stamp")) return parseStamp(*stamp, true);
    return std::nullopt;
}

} // namespace xmpp

} // namespace platform
