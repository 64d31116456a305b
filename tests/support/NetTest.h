#pragma once

// For tests of the HTTP client and what it keeps: a loopback server, a client of the
// test's own with cookies and cache in the test's sandbox, and a helper that waits for
// one answer.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/CookieStorage.h"
#include "platform/net/DownloadCache.h"
#include "platform/net/HttpClient.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"

class NetTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        ASSERT_TRUE(server.start());
        cookies = std::make_shared<platform::CookieStorage>();
        cache = std::make_shared<platform::DownloadCache>();
        client.setCookieStorage(cookies);
        client.setDownloadCache(cache);
    }

    platform::HttpRequest request(std::string_view path, std::string method = "GET") const
    {
        platform::HttpRequest r;
        r.url = server.url(path);
        r.method = std::move(method);
        // A bound against a hang only: a loaded or sanitized run can take over ten seconds.
        r.timeoutSeconds = hangGuard();
        return r;
    }

    // Starts the request and turns the main loop until its callback has run.
    platform::HttpResponse fetch(platform::HttpRequest r, double timeout = 90)
    {
        std::optional<platform::HttpResponse> answer;
        int calls = 0;
        client.start(std::move(r), [&](const platform::HttpResponse& response) {
            ++calls;
            answer = response;
        });
        bool done = waitUntil([&] { return answer.has_value(); }, timeout);
        EXPECT_TRUE(done) << "no answer in time";
        platform::RunLoop::main().runPending();
        EXPECT_EQ(calls, 1);
        return answer.value_or(platform::HttpResponse {});
    }

    LoopbackServer server;
    platform::HttpClient client;
    std::shared_ptr<platform::CookieStorage> cookies;
    std::shared_ptr<platform::DownloadCache> cache;
};
