/*
 * Tests the cookie store alone and then on the wire. Cookies go in as Set-Cookie fields and are
 * read back by lookups, removals or a second store opened on the same file. The wire test sends
 * requests to a loopback server and reads their Cookie headers from the list the server keeps.
 */
#include "platform/net/CookieStorage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/NetTest.h"

using namespace platform;

namespace {

// Keeps the order given, so comparing with a literal list checks the order as well.
std::vector<std::string> names(const std::vector<HttpCookie>& cookies)
{
    std::vector<std::string> out;
    for (const auto& cookie : cookies)
        out.push_back(cookie.name);
    return out;
}

class CookieStorageTest : public ::testing::Test {
protected:
    // Must be declared before the storage, which takes its file path from it and is destroyed
    // before it.
    TempSandbox sandbox;
    CookieStorage storage {sandbox.file("Cookies.binarycookies")};
};

TEST_F(CookieStorageTest, MatchingByDomainPathSecureAndExpiry)
{
    const std::string origin = "https://www.shop.example.com/deals/list";
    struct Case {
        std::string setCookie;
        bool accepted;
    };
    for (const Case& c : std::vector<Case> {
             {"host=1", true}, // host only, default path /deals
             {"dom=2; Domain=.shop.example.com; Path=/", true},
             {"deep=3; Path=/deals/list/more", true},
             {"sec=4; Secure; Path=/", true},
             {"old=5; Expires=Wed, 21 Oct 2015 07:28:00 GMT", false},
             {"gone=6; Max-Age=0", false},
             {"foreign=7; Domain=other.com", false},
             {"tld=8; Domain=com", false},
             {"=novalue", false},
             {"noequals", false},
         }) {
        SCOPED_TRACE(c.setCookie);
        // The result is not used, because a field that is already expired, such as gone=6 with
        // Max-Age=0, is accepted and yet leaves nothing stored. The loop below looks in the store
        // instead.
        storage.setCookieFromHeader(c.setCookie, origin);
        bool stored = false;
        for (const auto& cookie : storage.cookies())
            stored |= c.setCookie.starts_with(cookie.name + "=");
        EXPECT_EQ(stored, c.accepted);
    }
    struct Probe {
        std::string url;
        std::vector<std::string> expected;
    };
    // The cookie host has the default path /deals, which must end at a segment and so misses
    // /dealsx. Plain http leaves out sec, and evilshop.example.com ends in shop.example.com
    // without a dot before it, so dom stays out.
    for (const Probe& p : std::vector<Probe> {
             {"https://www.shop.example.com/deals/list", {"host", "dom", "sec"}},
             {"https://www.shop.example.com/deals/list/more/x", {"deep", "host", "dom", "sec"}},
             {"http://www.shop.example.com/deals", {"host", "dom"}},
             {"https://m.shop.example.com/deals", {"dom"}}, // sec is host-only
             {"https://shop.example.com/", {"dom"}},
             {"https://www.shop.example.com/dealsx", {"dom", "sec"}},
             {"https://example.com/", {}},
             {"https://evilshop.example.com/", {}},
         }) {
        SCOPED_TRACE(p.url);
        auto found = names(storage.cookiesForURL(p.url));
        // Both lists are sorted, so the table checks only which cookies match; the order is
        // checked after it.
        std::sort(found.begin(), found.end());
        auto expected = p.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }
    EXPECT_EQ(
        storage.cookieHeaderForURL("https://www.shop.example.com/deals/list/more/x").substr(0, 7), "deep=3;")
        << "the longest path comes first";
}

TEST_F(CookieStorageTest, ReplacingAndExpiringByTheServer)
{
    storage.setCookieFromHeader("sid=a; Max-Age=3600", "http://example.com/");
    storage.setCookieFromHeader("sid=b; Max-Age=3600", "http://example.com/");
    ASSERT_EQ(storage.cookies().size(), 1u);
    EXPECT_EQ(storage.cookies()[0].value, "b");
    storage.setCookieFromHeader("sid=; Max-Age=0", "http://example.com/");
    EXPECT_TRUE(storage.cookies().empty());
    EXPECT_FALSE(storage.setCookieFromHeader("s=1; Secure", "http://example.com/"))
        << "secure only from https";
}

TEST_F(CookieStorageTest, RemovingByDomainNameAndAddress)
{
    storage.setCookieFromHeader("a=1; Domain=taobao.com", "https://login.taobao.com/");
    storage.setCookieFromHeader("b=2", "https://login.taobao.com/");
    storage.setCookieFromHeader("a=3", "https://www.tmall.com/");
    storage.setCookieFromHeader("c=4", "https://m.tmall.com/");
    storage.setCookieFromHeader("keep=5", "https://kesto.example/");

    // Two cookies are named a. Only the one whose domain lies under the given one goes, which is
    // a=3; a=1 stays at the front.
    EXPECT_EQ(storage.removeCookiesNamed("a", "tmall.com"), 1u);
    EXPECT_EQ(names(storage.cookies()), (std::vector<std::string> {"a", "b", "c", "keep"}));
    // The leading dot is dropped. Both the cookie of the domain and the host-only one of its login
    // host go, hence 2.
    EXPECT_EQ(storage.removeCookiesForDomain(".taobao.com"), 2u);
    EXPECT_EQ(names(storage.cookies()), (std::vector<std::string> {"c", "keep"}));
    EXPECT_EQ(storage.removeCookiesForURL("https://www.tmall.com/"), 0u)
        << "m.tmall.com's cookie is host-only";
    // Without a scheme the text is taken as a host name, which equals the cookie's domain here.
    EXPECT_EQ(storage.removeCookiesForURL("m.tmall.com"), 1u);
    storage.setCookieFromHeader("x=1", "https://kesto.example/");
    EXPECT_EQ(storage.removeCookiesNamed("x"), 1u);
    auto keep = storage.cookiesForURL("https://kesto.example/");
    ASSERT_EQ(keep.size(), 1u);
    EXPECT_TRUE(storage.deleteCookie(keep[0]));
    EXPECT_FALSE(storage.deleteCookie(keep[0]));
    storage.setCookieFromHeader("y=1", "https://kesto.example/");
    storage.removeAll();
    EXPECT_TRUE(storage.cookies().empty());
}

TEST_F(CookieStorageTest, PersistedOwnerOnlyAndReloaded)
{
    storage.setCookieFromHeader("persist=yes; Max-Age=86400; Path=/p; HttpOnly", "https://example.com/");
    storage.setCookieFromHeader("session=only", "https://example.com/");
    struct stat info { };
    ASSERT_EQ(::stat(storage.filePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    CookieStorage reloaded(storage.filePath());
    auto cookies = reloaded.cookies();
    ASSERT_EQ(cookies.size(), 1u) << "session cookies are not written";
    // Every field is compared, the expiry included, so the time must come back from the file
    // unchanged.
    EXPECT_EQ(cookies[0], storage.cookies()[0]);
    EXPECT_TRUE(cookies[0].httpOnly);
    EXPECT_EQ(cookies[0].path, "/p");

    reloaded.removeAll();
    EXPECT_TRUE(CookieStorage(storage.filePath()).cookies().empty());
}

TEST_F(CookieStorageTest, DamagedFileLoadsEmpty)
{
    std::string path = sandbox.file("bad.binarycookies");
    FILE* file = std::fopen(path.c_str(), "wb");
    // The bytes begin like a binary property list but hold no valid one, so the store has to start
    // empty and not fail.
    std::fputs("bplist00 this is not a list", file);
    std::fclose(file);
    EXPECT_TRUE(CookieStorage(path).cookies().empty());
}

TEST(CookieStorageShared, LivesUnderTheSandbox)
{
    // The sandbox comes first, since the store works out its path when it is constructed.
    TempSandbox sandbox;
    CookieStorage storage;
    EXPECT_EQ(storage.filePath(), sandbox.file("Library/Cookies/Cookies.binarycookies"));
}

class CookieWireTest : public NetTest { };

TEST_F(CookieWireTest, SetThenSentAlsoAcrossRedirects)
{
    LoopbackReply login = LoopbackReply::redirect("/home");
    login.headers.emplace_back("Set-Cookie", "sid=abc123; Path=/; Max-Age=600");
    login.headers.emplace_back("Set-Cookie", "lang=zh; Path=/");
    server.reply("/login", login);
    server.reply("/home", LoopbackReply::text("home"));
    server.reply("/other", LoopbackReply::text("other"));

    EXPECT_EQ(fetch(request("/login")).status, 200);
    auto requests = server.requests();
    // The redirect makes a second request, so /login is at 0 and /home at 1.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].header("Cookie"));
    EXPECT_EQ(requests[1].header("Cookie"), "sid=abc123; lang=zh")
        << "cookies of the first hop go with the next";

    EXPECT_EQ(names(cookies->cookiesForURL(server.url("/"))), (std::vector<std::string> {"sid", "lang"}));
    fetch(request("/other"));
    // The server's list keeps growing over the test, so this third request is at index 2.
    EXPECT_EQ(server.requests()[2].header("Cookie"), "sid=abc123; lang=zh");

    HttpRequest without = request("/other");
    // Turning cookies off affects this request alone; the last one below still sends lang.
    without.useCookies = false;
    fetch(without);
    EXPECT_FALSE(server.requests()[3].header("Cookie"));

    cookies->removeCookiesNamed("sid");
    fetch(request("/other"));
    EXPECT_EQ(server.requests()[4].header("Cookie"), "lang=zh");
}

} // namespace
