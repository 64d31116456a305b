// Receiving chat messages: a scripted peer (XmppScriptedPeer, no XMPP server) takes the
// client's stream through its opening steps (STARTTLS, PLAIN inside TLS, binding) over a
// loopback TLS connection and writes 1,000 chat messages at once; the time per message from
// the peer's write until the chat manager has posted its received notification for each on
// the main run loop and the archive and the unread counts have committed their rows.
// Beside it, bare OpenSSL and a bare libxml2 push parser read the same bytes from the same
// kind of connection into element trees, and bare SQLite stores the rows the client keeps
// for each message (the archived message, the peer's latest message, the unread count) in
// two files, one transaction each for the burst. Each side's first burst warms its caches
// and is not counted. The last benchmark prints the ratio.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "bench/BareScene.h"
#include "bench/RatioTiming.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMSettings.h"
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "framework/QKSDK/QKIM/Common/QKIMXmppStream.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMConnectResultVo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/XmppScriptedPeer.h"

using namespace platform;

namespace {

// Sets the length of the burst, the count the client side waits for and the divisor that turns a
// burst's time into a time per message.
constexpr int kMessages = 1000;
constexpr double kGuard = 60;
using Clock = std::chrono::steady_clock;

// The folder holds more than certificates: BareStores puts its two database files there too.
struct Certificates {
    std::string folder;
    TestCertificates files;
};
const Certificates& certificates()
{
    // Made on the first call and never deleted, so the reference handed out stays valid for the
    // peer threads and for both benchmarks. The BenchScreen inside is static as well, since the
    // folder lies under its root.
    static Certificates* made = [] {
        static BenchScreen screen(375, 667, 2);
        auto c = new Certificates;
        c->folder = screen.root + "/certificates";
        std::filesystem::create_directories(c->folder);
        c->files = *TestCertificates::make(c->folder);
        return c;
    }();
    return *made;
}

// Stanzas alone, with no stream header or closing tag. They share one sender, so a burst adds
// 1,000 message rows but touches a single contact row and a single unread row. The ids run from m0
// to m999.
std::string messages()
{
    std::string all;
    for (int i = 0; i < kMessages; ++i)
        all += "<message type='chat' from='kefu@localhost/desk' to='shopper@localhost/tok_iphone' id='m"
            + std::to_string(i) + "'><body>您好，第" + std::to_string(i)
            + "条消息：已为您催促商家，预计明天发出[smile]</body></message>";
    return all;
}

// A listening socket on 127.0.0.1 and its port.
int listenLoopback(std::uint16_t& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port stays 0 and the system picks a free one. getsockname then reads back
    // which port it was, in network byte order, hence the ntohs below.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 1);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// The caller owns the context and frees it with SSL_CTX_free.
SSL_CTX* serverContext()
{
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate_chain_file(context, certificates().files.serverCertificate.c_str());
    SSL_CTX_use_PrivateKey_file(context, certificates().files.serverKey.c_str(), SSL_FILETYPE_PEM);
    return context;
}

// The bare side feeds this to its own parser; its peer never sends it. It opens the root element
// that the stanzas become children of, and declares the stream prefix and the default namespace.
// The root is never closed, as in a live stream.
const std::string header = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                           "xmlns:stream='http://etherx.jabber.org/streams' id='s1' from='localhost' "
                           "version='1.0'>";

// Seconds per message under "client" and "bare", written by the two receive benchmarks and read by
// the ratio, which therefore has to be registered after them. A side that was filtered out reads
// as 0.
std::map<std::string, double> perMessage;

// Every iteration makes a new peer and signs in again, but the clock covers just the stretch from
// the peer's write to the end of the run loop's pending work.
void BM_ClientReceive(benchmark::State& state)
{
    certificates();
    auto& settings = QKIMSettings::shared();
    // The peer presents a certificate from this same set, so the client gets the set's CA file
    // before it connects.
    settings.xmppCaFile = certificates().files.caCertificate;
    auto& manager = QKIMManage::sharedInstance();
    manager.setXmppStream(QKIMXmppStream::make());
    // Both store files are open before the first burst, as the bare side's are.
    (void)QKIMUserUnreadStorage::shareInstance().getUnReadMessageCount("shopper@localhost", std::nullopt);
    // A plain int is enough here, as the notifications arrive on the main run loop, which is also
    // where the waits below run. What the peer's script shares with this thread, go and wroteAt,
    // is atomic.
    int received = 0;
    auto observer = std::make_shared<int>(0);
    NotificationCenter::defaultCenter().addObserver(
        observer, QKIMManageMessageDidReceiveNotification, nullptr, [&](const Notification&) { ++received; });
    double total = 0;
    int runs = 0;
    bool warm = false; // the first burst, which prepares the statements, is not counted
    const std::string all = messages();
    for (auto _ : state) {
        // Declared before the peer, whose script holds references to both, so they are destroyed
        // after it.
        std::atomic<bool> go {false};
        std::atomic<long long> wroteAt {0};
        // Once the client is in, waits for `go`, writes the messages, records when, and
        // reads until the client closes its stream.
        XmppScriptedPeer peer(
            certificates().files, "shopper@localhost/tok_iphone", [&](XmppScriptedPeer::Link& link) {
                while (!go)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                // Taken after the wait for go, so neither the sign-in nor the sleep of up to a
                // millisecond counts towards the burst.
                wroteAt = Clock::now().time_since_epoch().count();
                link.write(all);
                if (link.readUntil("</stream:stream>")) link.write("</stream:stream>");
            });
        settings.xmppPort = peer.port();
        manager.setHostName("127.0.0.1", peer.port());
        manager.setToken(std::string("tok"));
        std::shared_ptr<QKIMConnectResultVo> result;
        // A null reply is replaced by a default result object. That way a non-null result means
        // "answered", and the wait below ends at once instead of lasting until kGuard.
        manager.connectWithUserId("shopper@localhost/tok_iphone", "demo-password",
            [&](std::shared_ptr<QKIMConnectResultVo> r) { result = r ? r : std::make_shared<QKIMConnectResultVo>(); });
        RunLoop::main().runUntil([&] { return result != nullptr; }, kGuard);
        // Covers both a wait that ran out, where result is still null, and a refused sign-in.
        if (!result || !result->authenticateSuccessful) {
            state.SkipWithError("the stream did not sign in to the scripted peer");
            // Releases the script, which would otherwise keep looping on go while the peer is
            // being torn down.
            go = true;
            manager.disconnect(nullptr);
            break;
        }
        // Reset while go is still false, when no message of this burst can have been written, so
        // the count starts clean and reaches kMessages exactly.
        received = 0;
        go = true;
        RunLoop::main().runUntil([&] { return received == kMessages; }, kGuard);
        // Then the burst's save and commit, posted behind the last message, as the bare
        // side's timing ends once its rows are committed.
        RunLoop::main().runPending();
        const long long lastAt = Clock::now().time_since_epoch().count();
        if (warm) {
            // Clock ticks become seconds through the clock's period. With nanosecond ticks,
            // 50,000,000 of them give 0.05 s.
            total += double(lastAt - wroteAt) * Clock::period::num / Clock::period::den;
            ++runs;
        }
        warm = true;
        manager.disconnect(nullptr);
        // The peer is still alive here to answer the closing stream tag, and the next iteration
        // should start from a disconnected manager.
        RunLoop::main().runUntil([&] { return !manager.isConnected(); }, kGuard);
    }
    // With five counted bursts taking 0.25 s in all, this is 0.05 s a burst and 50 microseconds a
    // message. It is 0 if no burst was counted, as when the first sign-in fails.
    const double seconds = runs ? total / runs / kMessages : 0;
    perMessage["client"] = seconds;
    state.counters["us_per_message"] = seconds * 1e6;
}
// Six iterations give one warming burst and five counted ones. The benchmark's own time column
// also includes connecting and signing in, so us_per_message is the figure to read.
BENCHMARK(BM_ClientReceive)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

// The bare side's two store files, with the client's file settings and statements kept
// prepared.
struct BareStores {
    sqlite3* archive = nullptr;
    sqlite3* unread = nullptr;
    sqlite3_stmt* insertMessage = nullptr;
    sqlite3_stmt* updateContact = nullptr;
    sqlite3_stmt* insertContact = nullptr;
    sqlite3_stmt* countUnread = nullptr;
    sqlite3_stmt* insertUnread = nullptr;

    // Removes the file of an earlier run so the tables start empty. In WAL mode with
    // synchronous=NORMAL, SQLite does not sync the disk at every commit. The caller owns the
    // handle.
    static sqlite3* open(const std::string& path, const char* schema)
    {
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
        return db;
    }
    // The tables named in the SQL must already exist, so this comes after open has run the schema.
    static sqlite3_stmt* prepare(sqlite3* db, const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        return statement;
    }
    explicit BareStores(const std::string& folder)
    {
        archive = open(folder + "/bare-archive.sqlite",
            "CREATE TABLE message (id INTEGER PRIMARY KEY, stream TEXT, bare TEXT, body TEXT, timestamp REAL,"
            " outgoing INTEGER, xml TEXT);"
            "CREATE TABLE contact (id INTEGER PRIMARY KEY, stream TEXT, bare TEXT, body TEXT, timestamp REAL,"
            " outgoing INTEGER);");
        unread = open(folder + "/bare-unread.sqlite",
            "CREATE TABLE unread (id INTEGER PRIMARY KEY, own TEXT, peer TEXT, count INTEGER);");
        insertMessage = prepare(archive, "INSERT INTO message (stream, bare, body, timestamp, outgoing, xml)"
                                         " VALUES (?, ?, ?, ?, 0, ?)");
        // The timestamp condition keeps an older message from replacing a newer one as the
        // contact's latest.
        updateContact = prepare(archive, "UPDATE contact SET body = ?, timestamp = ?, outgoing = 0"
                                         " WHERE stream = ? AND bare = ? AND timestamp <= ?");
        // Run after updateContact, this completes an update-or-insert without a unique index. For
        // a peer's first message the update matches nothing and this adds the row; for the second
        // the update matches and this adds nothing. The numbered parameters let the stream and
        // address be used twice but bound once.
        insertContact = prepare(archive, "INSERT INTO contact (stream, bare, body, timestamp, outgoing)"
                                         " SELECT ?1, ?2, ?3, ?4, 0 WHERE NOT EXISTS"
                                         " (SELECT 1 FROM contact WHERE stream = ?1 AND bare = ?2)");
        countUnread = prepare(unread, "UPDATE unread SET count = count + 1 WHERE own = ? AND peer = ?");
        insertUnread = prepare(unread, "INSERT INTO unread (own, peer, count) VALUES (?, ?, 1)");
    }
    ~BareStores()
    {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        for (auto* statement : {insertMessage, updateContact, insertContact, countUnread, insertUnread})
            sqlite3_finalize(statement);
        sqlite3_close(archive);
        sqlite3_close(unread);
    }
    // Positions count from 1. SQLITE_TRANSIENT makes SQLite take its own copy, so the string need
    // not outlive the call.
    static void text(sqlite3_stmt* statement, int at, const std::string& value)
    {
        sqlite3_bind_text(statement, at, value.data(), int(value.size()), SQLITE_TRANSIENT);
    }
    // One step completes these statements, as none returns rows. The reset is needed before new
    // values can be bound; it keeps the old bindings, so callers bind every parameter again.
    static void run(sqlite3_stmt* statement)
    {
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    // The rows of every <message> with a body under the stream's root element.
    void store(xmlDocPtr document)
    {
        const std::string own = "shopper@localhost";
        // One transaction per file spans the whole burst, so 1,000 messages cost two commits
        // rather than several per message. IMMEDIATE takes the write lock at the start instead of
        // at the first insert.
        sqlite3_exec(archive, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(unread, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // Without a document or a root the loop has nothing to visit, and two empty transactions
        // are committed.
        xmlNodePtr root = document ? xmlDocGetRootElement(document) : nullptr;
        for (xmlNodePtr node = root ? root->children : nullptr; node; node = node->next) {
            if (node->type != XML_ELEMENT_NODE || xmlStrcmp(node->name, BAD_CAST "message") != 0) continue;
            xmlNodePtr body = node->children;
            // Finds the first body element among the children, stepping over text nodes and other
            // elements. A message without one leaves no rows.
            while (body && (body->type != XML_ELEMENT_NODE || xmlStrcmp(body->name, BAD_CAST "body") != 0))
                body = body->next;
            if (!body) continue;
            xmlChar* from = xmlGetProp(node, BAD_CAST "from");
            xmlChar* content = xmlNodeGetContent(body);
            std::string peer = from ? reinterpret_cast<const char*>(from) : "";
            // Cuts the resource off: "kefu@localhost/desk" becomes "kefu@localhost". Without a
            // slash, find gives npos and the whole string stays.
            peer = peer.substr(0, peer.find('/'));
            const std::string said = content ? reinterpret_cast<const char*>(content) : "";
            xmlFree(from);
            xmlFree(content);
            xmlBufferPtr buffer = xmlBufferCreate();
            xmlNodeDump(buffer, document, node, 0, 0);
            const std::string xml(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
            xmlBufferFree(buffer);
            // Steady-clock time rather than the date. It never runs backwards, so each later
            // message passes the timestamp condition in updateContact.
            const double now = double(Clock::now().time_since_epoch().count()) * Clock::period::num / Clock::period::den;
            text(insertMessage, 1, own);
            text(insertMessage, 2, peer);
            text(insertMessage, 3, said);
            sqlite3_bind_double(insertMessage, 4, now);
            text(insertMessage, 5, xml);
            run(insertMessage);
            text(updateContact, 1, said);
            sqlite3_bind_double(updateContact, 2, now);
            text(updateContact, 3, own);
            text(updateContact, 4, peer);
            sqlite3_bind_double(updateContact, 5, now);
            run(updateContact);
            text(insertContact, 1, own);
            text(insertContact, 2, peer);
            text(insertContact, 3, said);
            sqlite3_bind_double(insertContact, 4, now);
            run(insertContact);
            text(countUnread, 1, own);
            text(countUnread, 2, peer);
            run(countUnread);
            // sqlite3_changes reports on the latest write of this connection, so it has to be read
            // straight after countUnread. Zero means the pair has no row yet, and one is inserted
            // with count 1. The stores outlive a burst, so the count stands at 1,000 after the
            // first and 2,000 after the second.
            if (sqlite3_changes(unread) == 0) {
                text(insertUnread, 1, own);
                text(insertUnread, 2, peer);
                run(insertUnread);
            }
        }
        sqlite3_exec(archive, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(unread, "COMMIT", nullptr, nullptr, nullptr);
    }
};

// The bare side: OpenSSL reads the same bytes from a loopback TLS connection and a libxml2
// push parser builds them into element trees (the stream's opening tag, then the stanzas),
// and SQLite stores their rows.
void BM_BareReceive(benchmark::State& state)
{
    certificates();
    // Opened once for all bursts, so opening the files and preparing the statements stay outside
    // the timing.
    BareStores stores(certificates().folder);
    SSL_CTX* server = serverContext();
    SSL_CTX* client = SSL_CTX_new(TLS_client_method());
    SSL_CTX_load_verify_locations(client, certificates().files.caCertificate.c_str(), nullptr);
    SSL_CTX_set_verify(client, SSL_VERIFY_PEER, nullptr);
    const std::string all = messages();
    double total = 0;
    int runs = 0;
    bool warm = false; // as on the client's side
    for (auto _ : state) {
        std::uint16_t port = 0;
        // Already listening before the thread starts, so the connection below can queue even if
        // accept has not been reached yet.
        const int listener = listenLoopback(port);
        std::atomic<long long> wroteAt {0};
        std::thread peer([&] {
            const int fd = ::accept(listener, nullptr, nullptr);
            SSL* ssl = SSL_new(server);
            SSL_set_fd(ssl, fd);
            if (SSL_accept(ssl) == 1) {
                char ready;
                // Waits for the byte the client side sends after its handshake, so the clock
                // starts with both ends ready to exchange data.
                SSL_read(ssl, &ready, 1);
                wroteAt = Clock::now().time_since_epoch().count();
                SSL_write(ssl, all.data(), int(all.size()));
                SSL_shutdown(ssl);
            }
            SSL_free(ssl);
            ::close(fd);
        });
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        SSL* ssl = SSL_new(client);
        SSL_set_fd(ssl, fd);
        SSL_set_tlsext_host_name(ssl, "localhost");
        // VERIFY_PEER alone checks the certificate chain. This adds the name check, against
        // "localhost" although the socket connects by address. The line above sends the same name
        // to the server.
        SSL_set1_host(ssl, "localhost");
        if (SSL_connect(ssl) != 1) {
            state.SkipWithError("no TLS connection");
            break;
        }
        SSL_write(ssl, "x", 1);
        // With no SAX handler given, libxml2 builds its default tree, which grows in parser->myDoc
        // as chunks come in.
        xmlParserCtxtPtr parser = xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, nullptr);
        xmlCtxtUseOptions(parser, XML_PARSE_NONET);
        xmlParseChunk(parser, header.data(), int(header.size()), 0);
        std::size_t got = 0;
        char chunk[16384];
        int n;
        // Ends on the byte count, since the XML has no closing tag to wait for. A result of 0 or
        // less, for a closed or failed connection, ends it too.
        while (got < all.size() && (n = SSL_read(ssl, chunk, sizeof chunk)) > 0) {
            xmlParseChunk(parser, chunk, n, 0);
            got += std::size_t(n);
        }
        stores.store(parser->myDoc);
        const long long doneAt = Clock::now().time_since_epoch().count();
        benchmark::DoNotOptimize(parser->myDoc);
        // xmlFreeParserCtxt does not free the tree, so it is freed separately, once its rows have
        // been stored.
        if (parser->myDoc) xmlFreeDoc(parser->myDoc);
        xmlFreeParserCtxt(parser);
        SSL_free(ssl);
        ::close(fd);
        // The thread uses the listener and wroteAt by reference, so it is joined before the
        // listener is closed.
        peer.join();
        ::close(listener);
        if (warm) {
            total += double(doneAt - wroteAt) * Clock::period::num / Clock::period::den;
            ++runs;
        }
        warm = true;
    }
    SSL_CTX_free(server);
    SSL_CTX_free(client);
    const double seconds = runs ? total / runs / kMessages : 0;
    perMessage["bare"] = seconds;
    state.counters["us_per_message"] = seconds * 1e6;
}
// One warming burst and twenty counted ones. The time column also covers the TLS handshake and the
// thread's start, which us_per_message leaves out.
BENCHMARK(BM_BareReceive)->Unit(benchmark::kMillisecond)->Iterations(21)->UseRealTime();

void BM_ChatReceiveRatio(benchmark::State& state)
{
    // The 1e6 turns the stored seconds into the microseconds named in the label.
    reportRatio(state,
        RatioLine {"chat messages received (target 1.5)", "client", "bare", 1e6, "us a message"},
        perMessage["client"], perMessage["bare"]);
}
BENCHMARK(BM_ChatReceiveRatio)->Iterations(1);

} // namespace
