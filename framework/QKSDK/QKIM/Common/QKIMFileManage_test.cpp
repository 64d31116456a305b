// The chat's picture uploads and downloads against the loopback server.
#include "framework/QKSDK/QKIM/Common/QKIMFileManage.h"

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/TestImages.h"

namespace {

using platform::Value;

// Both the canned replies and the holding handler below are registered under this path, so an
// upload sent to another path meets none of them.
constexpr const char* uploadPath = "/ImServiceHost/com.morvel.im.fileManager/im/upload/uploadImage";

// Collects the userInfo of the two finish notifications in arrival order, so the tests judge
// uploads and downloads by what an observer hears. The file manager and the cache are shared
// instances that outlive a test, which is why the tests use tags and picture names of their own.
class QKIMFileManageTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        QKBaseNetworkApi::setLLogAnalysisBaseHeader(std::make_shared<QKLogAnalysisBaseHeader>());
        // The token holds characters that mean something in a query. Sent unescaped, the & would
        // split it into two parameters, and the upload test's checks of the value and the
        // parameter count would fail.
        QKIMManage::sharedInstance().setToken(std::string("t&k=1+%"));
        auto& center = platform::NotificationCenter::defaultCenter();
        for (const char* name : {QKIMFileUploadDidFinishNotification, QKIMImageDownloadDidFinishNotification})
            center.addObserver(observer, name, nullptr, [this](const platform::Notification& n) {
                (n.name == QKIMFileUploadDidFinishNotification ? uploads : downloads).push_back(n.userInfo);
            });
    }
    static QKIMFileManage& files() { return QKIMFileManage::sharedInstance(); }
    static std::string uploadReply(const std::string& url)
    {
        return R"({"responsecode": "_200", "data": {"url": ")" + url + R"("}})";
    }

    // gtest holds the fixture by a plain pointer, so this separate shared object stands as the
    // observer of both registrations.
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    std::vector<Value> uploads, downloads;
};

TEST_F(QKIMFileManageTest, AnUploadGoesOncePerTagAsOneFilePartAndCachesItsBytes)
{
    const std::string address = server.url("/pic/a.png");
    server.reply(uploadPath, LoopbackReply::json(uploadReply(address)));
    const platform::Data png = makeTestPng(4, 4);
    files().uploadFile(png, "tag-1");
    files().uploadFile(png, "tag-1");
    // Without data there is neither a request nor a report: the counts of one below cover this
    // call as well as the repeated tag.
    files().uploadFile(std::nullopt, "tag-2");
    ASSERT_TRUE(waitUntil([&] { return !uploads.empty(); }));
    // Runs what is still queued after the first report, so a second one would already be in
    // uploads when it is counted.
    platform::RunLoop::main().runPending();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(uploads[0]["successful"].boolValue());
    EXPECT_EQ(uploads[0]["tag"].stringValue(), "tag-1");
    EXPECT_EQ(uploads[0]["imageURLString"].stringValue(), address);
    // The server was given no picture at this address, so the cached bytes can only be those that
    // were uploaded.
    EXPECT_EQ(QKURLCache::sharedCache()->dataForURL(address), png);

    const auto request = server.lastRequest();
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->queryValue("token"), "t&k=1+%");
    EXPECT_EQ(request->query.size(), 1u) << "no requestKey";
    EXPECT_FALSE(request->header("User-Agent"));
    ASSERT_EQ(request->parts.size(), 1u);
    EXPECT_EQ(request->parts[0].name, "file");
    EXPECT_EQ(request->parts[0].fileName, "tag-1.png");
    EXPECT_EQ(request->parts[0].contentType, "image/png");
    EXPECT_EQ(request->parts[0].data, std::string(png.begin(), png.end()));

    // Once it has ended the tag may go again.
    files().uploadFile(png, "tag-1");
    ASSERT_TRUE(waitUntil([&] { return uploads.size() == 2; }));
}

TEST_F(QKIMFileManageTest, AnUploadWithoutAnAddressFails)
{
    // The first reply has a good body, so the status 500 alone must fail it; the last has a usable
    // address, so its responsecode alone must.
    const std::vector<std::pair<const char*, LoopbackReply>> cases = {
        {"500", LoopbackReply::json(uploadReply("http://h/p.png"), 500)},
        {"not json", LoopbackReply::text("<html>")},
        {"no data.url", LoopbackReply::json(R"({"responsecode": "_200", "data": {}})")},
        {"url not text", LoopbackReply::json(R"({"responsecode": "_200", "data": {"url": 5}})")},
        {"not _200", LoopbackReply::json(R"({"responsecode": "_500", "data": {"url": "http://h/p.png"}})")},
    };
    for (const auto& [name, reply] : cases) {
        // Emptied for each case, so that index 0 is the report of the upload just made.
        uploads.clear();
        server.reply(uploadPath, reply);
        files().uploadFile(makeTestPng(2, 2), name);
        ASSERT_TRUE(waitUntil([&] { return !uploads.empty(); })) << name;
        EXPECT_FALSE(uploads[0]["successful"].boolValue()) << name;
        EXPECT_EQ(uploads[0]["tag"].stringValue(), name);
        EXPECT_TRUE(uploads[0]["imageURLString"].isNil()) << name;
    }
}

TEST_F(QKIMFileManageTest, DownloadsCachePicturesAndReportAnythingElseAsFailed)
{
    const platform::Data png = makeTestPng(3, 3);
    // The string is built from the whole range, so zero bytes inside the PNG do not cut it short.
    server.reply("/pic/ok.png", LoopbackReply::text(std::string(png.begin(), png.end())));
    server.reply("/pic/text.png", LoopbackReply::text("not a picture"));
    server.reply("/pic/empty.png", LoopbackReply::text(""));
    server.reply("/pic/missing.png", LoopbackReply::text("", 404));
    struct Case {
        std::string url;
        bool successful;
    };
    const std::vector<Case> cases = {{server.url("/pic/ok.png"), true}, {server.url("/pic/text.png"), false},
        {server.url("/pic/empty.png"), false}, {server.url("/pic/missing.png"), false},
        {"ftp://127.0.0.1/p.png", false}};
    // The ftp address has no reply on the loopback server, yet it must be reported as failed like
    // the others. In each case the cache and the report have to agree.
    for (const Case& c : cases) {
        downloads.clear();
        files().downloadPhoto(c.url);
        ASSERT_TRUE(waitUntil([&] { return !downloads.empty(); })) << c.url;
        EXPECT_EQ(downloads[0]["urlString"].stringValue(), c.url);
        EXPECT_EQ(downloads[0]["successful"].boolValue(), c.successful) << c.url;
        EXPECT_EQ(QKURLCache::sharedCache()->hasImageForURL(c.url, true), c.successful) << c.url;
    }
    // A cached picture is not fetched again; a failed one is.
    const std::size_t before = server.requestCount();
    downloads.clear();
    files().downloadPhoto(server.url("/pic/ok.png"));
    files().downloadPhoto(std::nullopt);
    files().downloadPhoto(server.url("/pic/missing.png"));
    ASSERT_TRUE(waitUntil([&] { return !downloads.empty(); }));
    platform::RunLoop::main().runPending();
    // Three calls add one request: the cached picture and the missing address cause none, and only
    // missing.png is asked for again.
    EXPECT_EQ(server.requestCount(), before + 1);
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0]["urlString"].stringValue(), server.url("/pic/missing.png"));
}

// Five transfers are started while the replies are held: three must arrive, and the fourth only
// after the release.
TEST_F(QKIMFileManageTest, AtMostThreeUploadsAndThreeDownloadsAreOut)
{
    for (const char* kind : {"upload", "download"}) {
        SCOPED_TRACE(kind);
        auto gate = std::make_shared<ReplyGate>();
        const bool upload = std::string(kind) == "upload";
        const platform::Data png = makeTestPng(2, 2);
        const std::string body = upload ? uploadReply(server.url("/pic/u.png")) : std::string(png.begin(), png.end());
        server.handle(upload ? uploadPath : "/pic/*", gate->hold([body] { return LoopbackReply::text(body); }));
        for (int i = 0; i < 5; ++i) {
            // The tags and addresses differ, because a repeated tag still under way would not be
            // sent and the five would not be five.
            if (upload)
                files().uploadFile(png, "t" + std::to_string(i));
            else
                files().downloadPhoto(server.url("/pic/d" + std::to_string(i) + ".png"));
        }
        ASSERT_TRUE(gate->waitForArrivals(3, 10));
        EXPECT_FALSE(gate->arrivesWithin(4, 0.3));
        gate->release();
        // Each kind reports into its own list, so the second round starts with an empty one and
        // needs no clearing.
        auto& seen = upload ? uploads : downloads;
        ASSERT_TRUE(waitUntil([&] { return seen.size() == 5; }));
        // Read after all five have ended, so the limit is also checked for the two that followed
        // the release.
        EXPECT_EQ(gate->most(), 3);
    }
}

} // namespace
