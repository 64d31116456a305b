/*
 * Sends requests through the HTTP client to a loopback server and checks which ones reach it and
 * which the download cache answers. The fixture's handler serves a versioned body and answers 304
 * while the client's entity tag is current. Tests look at the response, at the stored entry and at
 * the requests the server counted, so the order of the fetches within a test matters.
 */
#include "platform/net/DownloadCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/Crypto.h"
#include "tests/support/NetTest.h"

using namespace platform;

namespace {

class DownloadCacheTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // Answers 304 to a request that names the current entity tag.
        server.handle("/data", [this](const LoopbackRequest& r) {
            if (r.header("If-None-Match") == etag) {
                LoopbackReply notModified;
                notModified.status = 304;
                return notModified;
            }
            LoopbackReply reply = LoopbackReply::json(body);
            // Both validators are sent because the client builds If-None-Match and
            // If-Modified-Since from the stored headers.
            reply.headers = {{"ETag", etag}, {"Last-Modified", "Wed, 01 Jan 2025 00:00:00 GMT"}};
            return reply;
        });
    }

    // With the default lifetime of 0 a stored entry is never fresh, as isFresh() needs a lifetime
    // above 0.
    HttpRequest cached(CachePolicy::Read read, double lifetime = 0, bool fallback = false)
    {
        HttpRequest r = request("/data");
        r.cachePolicy.enabled = true;
        r.cachePolicy.read = read;
        r.cachePolicy.lifetimeSeconds = lifetime;
        r.cachePolicy.fallbackToCacheIfLoadFails = fallback;
        return r;
    }

    // The handler reads these two at each request, so assigning them in a test changes what the
    // server currently holds. The inner quotes are part of the tag.
    std::string etag = "\"v1\"";
    std::string body = "{\"version\":1}";
};

TEST_F(DownloadCacheTest, NotStoredUnlessTheRequestOptsIn)
{
    fetch(request("/data"));
    EXPECT_FALSE(cache->cachedResponseForURL(server.url("/data")));
}

TEST_F(DownloadCacheTest, AskServerIfModifiedServesTheStoredBodyOn304)
{
    HttpResponse first = fetch(cached(CachePolicy::Read::askServerIfModified));
    EXPECT_FALSE(first.fromCache);
    auto stored = cache->cachedResponseForURL(server.url("/data"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stringFromData(stored->body), body);
    EXPECT_EQ(stored->status, 200);
    EXPECT_EQ(stored->headers.value("etag"), etag);
    EXPECT_TRUE(
        std::filesystem::exists(cache->folder() + "/Session/" + md5Hex(server.url("/data")) + ".plist"));

    // The entry now supplies the validators, the server answers 304, and the client hands out the
    // stored response, hence status 200 and not 304.
    HttpResponse second = fetch(cached(CachePolicy::Read::askServerIfModified));
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.status, 200);
    EXPECT_EQ(second.bodyString(), body);
    auto requests = server.requests();
    // Must stop the test on failure, as the lines below index the second request.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].header("If-None-Match"), etag);
    EXPECT_EQ(requests[1].header("If-Modified-Since"), "Wed, 01 Jan 2025 00:00:00 GMT");

    // Changed on the server: the new body replaces the entry.
    etag = "\"v2\"";
    body = "{\"version\":2}";
    // The client still sends the stored \"v1\", which no longer matches, so a full 200 arrives and
    // overwrites the entry.
    HttpResponse third = fetch(cached(CachePolicy::Read::askServerIfModified));
    EXPECT_FALSE(third.fromCache);
    EXPECT_EQ(third.bodyString(), body);
    EXPECT_EQ(stringFromData(*cache->cachedResponseDataForURL(server.url("/data"))), body);
}

TEST_F(DownloadCacheTest, FreshEntriesServedWithoutLoading)
{
    fetch(cached(CachePolicy::Read::askServerIfModifiedWhenStale, 3600));
    HttpResponse fresh = fetch(cached(CachePolicy::Read::askServerIfModifiedWhenStale, 3600));
    EXPECT_TRUE(fresh.fromCache);
    EXPECT_EQ(fresh.bodyString(), body);
    EXPECT_EQ(server.requestCount(), 1u);

    // Lifetime 0: stale at once, so the server is asked.
    cache->clear();
    // The count stands at 1. This load finds the cache empty and makes it 2; the next finds a
    // stale entry, asks the server and makes it 3.
    fetch(cached(CachePolicy::Read::askServerIfModifiedWhenStale, 0));
    fetch(cached(CachePolicy::Read::askServerIfModifiedWhenStale, 0));
    EXPECT_EQ(server.requestCount(), 3u);

    // The entry left by the loads above has lifetime 0, yet it serves, because this read mode does
    // not look at freshness.
    fetch(cached(CachePolicy::Read::onlyLoadIfNotCached));
    EXPECT_EQ(server.requestCount(), 3u) << "any stored entry serves";
}

TEST_F(DownloadCacheTest, FallsBackToTheStoredResponseWhenLoadingFails)
{
    // Puts an entry in the cache while the server still answers; without it there would be nothing
    // to fall back to.
    fetch(cached(CachePolicy::Read::askServerIfModified));
    LoopbackReply drop;
    drop.dropConnection = true;
    server.reply("/data", drop);

    // A stored entry alone does not hide the failure; the request has to ask for the fallback.
    HttpResponse without = fetch(cached(CachePolicy::Read::askServerIfModified));
    EXPECT_EQ(without.error, HttpError::connectionLost);
    HttpResponse fallback = fetch(cached(CachePolicy::Read::askServerIfModified, 0, true));
    // The stored response replaces the failed one whole, so the error is gone too and only
    // fromCache tells them apart.
    EXPECT_EQ(fallback.error, HttpError::none);
    EXPECT_TRUE(fallback.fromCache);
    EXPECT_EQ(fallback.bodyString(), body);
}

TEST_F(DownloadCacheTest, ErrorsAreNotStoredAndEntriesCanBeRemoved)
{
    // A 500 is a completed transfer, not a transport error, but only a 200 is stored.
    server.reply("/err", LoopbackReply::json("{}", 500));
    HttpRequest r = request("/err");
    r.cachePolicy.enabled = true;
    fetch(r);
    EXPECT_FALSE(cache->cachedResponseForURL(server.url("/err")));

    fetch(cached(CachePolicy::Read::askServerIfModified));
    cache->removeCachedDataForURL(server.url("/data"));
    EXPECT_FALSE(cache->cachedResponseForURL(server.url("/data")));
}

TEST_F(DownloadCacheTest, PermanentEntriesOutliveTheSession)
{
    HttpRequest permanent = cached(CachePolicy::Read::askServerIfModified);
    permanent.cachePolicy.storage = CachePolicy::Storage::permanent;
    fetch(permanent);
    server.reply("/session", LoopbackReply::text("s"));
    HttpRequest session = request("/session");
    // Storage is left at its default, which this test expects to be the session folder.
    session.cachePolicy.enabled = true;
    fetch(session);

    cache->clearSessionStorage();
    EXPECT_TRUE(cache->cachedResponseForURL(server.url("/data")));
    EXPECT_FALSE(cache->cachedResponseForURL(server.url("/session")));
    // Unlike clearSessionStorage(), this takes the permanent entries as well.
    cache->clear();
    EXPECT_FALSE(cache->cachedResponseForURL(server.url("/data")));
}

TEST_F(DownloadCacheTest, FolderFollowsTheSandbox)
{
    EXPECT_EQ(cache->folder(), sandbox.file("Library/Caches/DownloadCache"));
    CachedResponse entry;
    entry.url = "http://a.example/x";
    entry.status = 200;
    entry.body = dataFromString("x");
    // A fixed date, 1000 seconds after 1970, shows that the stored date survives the trip through
    // the file. Lifetime stays 0, and the lookup returns the entry all the same.
    entry.storedDate = Date {1000};
    ASSERT_TRUE(cache->storeResponse(entry));
    auto read = cache->cachedResponseForURL("http://a.example/x");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->storedDate.timeIntervalSince1970, 1000);
    EXPECT_FALSE(cache->cachedResponseForURL("http://a.example/y"));
}

} // namespace
