/*
 * Runs the banner model against a loopback server: a good reply is parsed and kept, and a failed
 * request after it leaves the kept list alone. Each load waits for its single answer, so the
 * checks that follow see the model after the callbacks.
 */
#include "models/KestoCore/KestoCore/Banner/KestoBannerModel.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"

namespace {

using platform::Value;

class KestoBannerModelTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        model = std::make_shared<KestoBannerModel>();
    }
    // Returns true when the completion ran and false when the failure did; exactly one call
    // between them is expected.
    bool load(platform::DictionaryPtr params)
    {
        Awaited<Value, QKErrorDescriptionPtr> answer;
        model->loadItems(params, answer.completion(), answer.failure());
        EXPECT_TRUE(answer.wait());
        EXPECT_EQ(answer.calls(), 1);
        return answer.completed();
    }

    std::shared_ptr<KestoBannerModel> model;
};

TEST_F(KestoBannerModelTest, KeepsTheLastListAcrossAFailure)
{
    EXPECT_TRUE(model->bannerService());
    server.reply("/UrlBase/kesto/bannerv2.json",
        LoopbackReply::json(
            R"([{"id": 5, "banner_type": 1, "image_big_ios_url": "http://p/5.jpg"}, "x", {"id": 6}])"));
    ASSERT_TRUE(load(platform::makeDictionary({{"cityid", "1"}, {"unlock", "1"}})));
    // Three elements were sent and two are kept, because the bare string "x" is no banner record.
    ASSERT_EQ(model->bannerItems().size(), 2u);
    EXPECT_EQ(model->bannerItems()[0]->bannerId.intValue(), 5);
    auto query = server.requests().back().query;
    // The last two pairs are not in the dictionary passed in; they are added on the way to the
    // server.
    EXPECT_EQ(query,
        (LoopbackRequest::Pairs {
            {"cityid", "1"}, {"unlock", "1"}, {"platform", "iphone"}, {"image_model", "webp"}}));

    server.reply("/UrlBase/kesto/bannerv2.json", LoopbackReply::text("down", 500));
    // Status 500 ends in the failure callback, even with no parameters given.
    EXPECT_FALSE(load(nullptr));
    EXPECT_EQ(model->bannerItems().size(), 2u);
    EXPECT_TRUE(model->bannerArray().empty()); // only the screen sets what it shows
}

} // namespace
