#include "models/KestoCore/KestoCore/Common/Components/Upgrade/KestoUpgradeManage.h"

#include <gtest/gtest.h>

#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/Upgrade/KestoCommentManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "platform/device/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "tests/support/AlertCardTouch.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

namespace {

class PromptTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        showWindow();
        // Nothing leaves the test: addresses are only recorded.
        platform::Application::sharedApplication().setOpenURLHandler([](const std::string&) { return true; });
    }
    void TearDown() override
    {
        platform::Application::sharedApplication().setOpenURLHandler(nullptr);
        WindowTest::TearDown();
    }
    // The newest release of the configuration; the bundle's version is 3.6.4.
    static void release(
        const char* release, bool mustUpdate, std::optional<std::string> minimumSystem = std::nullopt)
    {
        auto& model = KestoDataModelSingleton::sharedInstance();
        auto config = std::make_shared<KestoConfigBVO>();
        config->softVo = std::make_shared<KestoSoftVo>();
        config->softVo->version = release;
        config->softVo->mustUpdate = mustUpdate;
        config->softVo->url = "http://m.kesto.test/app/download";
        config->softVo->softDescription = "修复若干问题";
        config->softVo->minimumSystemVersion = std::move(minimumSystem);
        model.setConfigBVO(config);
    }
    std::shared_ptr<KestoAlertView> shownAlert() const
    {
        for (const auto& view : window->subviews())
            if (auto alert = std::dynamic_pointer_cast<KestoAlertView>(view); alert && alert->alpha() > 0)
                return alert;
        return nullptr;
    }
    const std::vector<std::string>& opened() const
    {
        return platform::Application::sharedApplication().openedURLs();
    }

    std::vector<bool> closes;
};

} // namespace

TEST_F(PromptTest, VersionsRankPartByPart)
{
    using M = KestoUpgradeManage;
    EXPECT_LT(M::getVersionNumber("8.0.9"), M::getVersionNumber("8.1"));
    EXPECT_LT(M::getVersionNumber("8.1"), M::getVersionNumber("8.1.1"));
    EXPECT_EQ(M::getVersionNumber("8"), M::getVersionNumber("8.0.0"));
    EXPECT_EQ(M::getVersionNumber("5.2.1"), 5002001 * 100LL);
    EXPECT_EQ(M::getVersionNumber(""), 0);
    EXPECT_EQ(M::getVersionNumber("x.y"), 0);

    // The window is queued only on a system the release runs on.
    platform::device().systemVersion = "8.1";
    release("3.7.0", false, "9.0");
    EXPECT_FALSE(M::enableShowUpgradeTip());
    release("3.7.0", false, "8.1");
    EXPECT_TRUE(M::enableShowUpgradeTip());
    release("3.7.0", false, "");
    EXPECT_TRUE(M::enableShowUpgradeTip());
    KestoDataModelSingleton::sharedInstance().setConfigBVO(nullptr);
    EXPECT_TRUE(M::enableShowUpgradeTip());
}

TEST_F(PromptTest, UpgradePromptsAppearOnTheirConditions)
{
    int checks = 0;
    platform::NotificationCenter::defaultCenter().addObserver(nullptr, KestoCheckConfigFinishNotification,
        nullptr, [&](const platform::Notification&) { ++checks; });
    auto manage = KestoUpgradeManage::make();
    const auto check = [&] { manage->checkUpdate([this](bool done) { closes.push_back(done); }); };

    release("3.6.4", true);
    check();
    EXPECT_EQ(closes, std::vector<bool> {true});
    EXPECT_FALSE(shownAlert());

    // Forced: the prompt stays after its button and the window never closes.
    closes.clear();
    release("3.7.0", true);
    check();
    clock.advance(1);
    auto forced = shownAlert();
    ASSERT_TRUE(forced);
    EXPECT_EQ(forced->tag(), KestoUpgradeManage::forcedTag);
    EXPECT_TRUE(touch::tapCardButton(*forced, 0));
    clock.advance(1);
    EXPECT_EQ(shownAlert(), forced);
    EXPECT_TRUE(closes.empty());
    ASSERT_FALSE(opened().empty());
    EXPECT_EQ(opened().back(), "http://m.kesto.test/app/download");
    forced->removeFromSuperview(); // it never leaves: out of the way for the next prompt

    // Optional (10 is above 6 as a number), declined with "不再提示": never offered again.
    release("3.6.10", false);
    check();
    clock.advance(1);
    auto offered = shownAlert();
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->tag(), KestoUpgradeManage::optionalTag);
    EXPECT_TRUE(touch::tap(offered->checkBtn()));
    EXPECT_TRUE(offered->checkBtn()->isSelected());
    EXPECT_TRUE(touch::tapCardButton(*offered, 1));
    EXPECT_TRUE(closes.empty()); // after the closing animation
    clock.advance(1);
    EXPECT_EQ(closes, std::vector<bool> {true});
    EXPECT_FALSE(shownAlert());
    EXPECT_EQ(platform::UserDefaults::standard().integerForKey(KestoNeverAskKey), -1);
    check();
    clock.advance(1);
    EXPECT_FALSE(shownAlert());
    EXPECT_EQ(closes.size(), 2u);

    // A new version asks again; accepting opens the release.
    KestoUpgradeManage::resetNeverAskValue();
    check();
    clock.advance(1);
    ASSERT_TRUE(shownAlert());
    EXPECT_TRUE(touch::tapCardButton(*shownAlert(), 0));
    clock.advance(1);
    EXPECT_EQ(closes.size(), 3u);
    EXPECT_EQ(checks, 5);
}

TEST_F(PromptTest, TheRatingPromptAsksFromTheSecondPassOn)
{
    auto& defaults = platform::UserDefaults::standard();
    auto manager = KestoCommentManager::make();
    const auto pass = [&](bool forNew) {
        manager->showCommentInfo(forNew, [this](bool done) { closes.push_back(done); });
    };
    defaults.setInteger(0, KestoLaunchCountKey);
    pass(true);
    EXPECT_EQ(closes, std::vector<bool> {true});
    EXPECT_FALSE(shownAlert());

    // Second pass: the prompt; declining without the box asks again next time.
    closes.clear();
    pass(false);
    clock.advance(1);
    auto prompt = shownAlert();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->tag(), KestoCommentManager::alertTag);
    EXPECT_TRUE(manager->commentViewShow());
    EXPECT_TRUE(closes.empty());
    EXPECT_TRUE(touch::tapCardButton(*prompt, 1));
    clock.advance(1);
    EXPECT_EQ(closes, std::vector<bool> {true});
    EXPECT_FALSE(manager->commentViewShow());
    EXPECT_EQ(defaults.integerForKey(KestoLaunchCountKey), 2);
    EXPECT_FALSE(shownAlert());

    // Rating opens the store's review page and never asks again.
    pass(false);
    clock.advance(1);
    ASSERT_TRUE(shownAlert());
    EXPECT_TRUE(touch::tapCardButton(*shownAlert(), 0));
    clock.advance(1);
    ASSERT_FALSE(opened().empty());
    EXPECT_EQ(opened().back(), KestoCommentManager::reviewAddress());
    EXPECT_NE(opened().back().find("viewContentsUserReviews"), std::string::npos);
    EXPECT_EQ(defaults.integerForKey(KestoLaunchCountKey), -1);
    EXPECT_FALSE(shownAlert());
    closes.clear();
    pass(false);
    EXPECT_EQ(closes, std::vector<bool> {true});
    EXPECT_FALSE(shownAlert());
}
