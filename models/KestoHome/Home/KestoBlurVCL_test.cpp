// The update tip as the router's start window 10: due after an update until one tap,
// never on a fresh installation, and the screen always ending through its callback.
#include "models/KestoHome/Home/KestoBlurVCL.h"

#include <gtest/gtest.h>

#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

class KestoBlurVCLTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        KestoBlurVCL::registerClass();
        router = KestoForwardController::make();
        home = makeShared<QKBaseViewCTL>();
        navigation = showNavigation<QKUINavigationController>(home);
        KestoForwardSingleton::sharedInstance().setNavigationController(navigation);
        NotificationCenter::defaultCenter().addObserver(observer, QKBaseViewCTLWillGobackNotifyCation,
            nullptr, [this](const Notification& note) { backs.push_back(note.userInfo); });
    }
    void TearDown() override
    {
        NotificationCenter::defaultCenter().removeObserver(observer.get());
        home.reset();
        navigation.reset();
        router.reset();
        WindowTest::TearDown();
    }
    // Window 10 opened as the start queue opens it; the tip screen it laid over home.
    std::shared_ptr<KestoBlurVCL> open()
    {
        EXPECT_TRUE(router->openBlurPage(
            Value::dictionary({{"_windowKey", Value(10)}, {"_windowKey_md5", Value("w10")}}), nullptr));
        for (const auto& child : home->childViewControllers())
            if (auto tip = std::dynamic_pointer_cast<KestoBlurVCL>(child)) return tip;
        return nullptr;
    }
    std::shared_ptr<KestoBlurHome> overlayInWindow() const
    {
        for (const auto& view : window->subviews())
            if (auto overlay = std::dynamic_pointer_cast<KestoBlurHome>(view)) return overlay;
        return nullptr;
    }

    std::shared_ptr<KestoForwardController> router;
    std::shared_ptr<QKBaseViewCTL> home;
    std::shared_ptr<QKUINavigationController> navigation;
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    std::vector<Value> backs;
};

TEST_F(KestoBlurVCLTest, AFreshInstallationGoesStraightOn)
{
    auto tip = open();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->view()->frame(), home->view()->bounds());
    clock.advance(0.1);
    EXPECT_TRUE(backs.empty()) << "nothing before 0.2 s";
    clock.advance(0.1);
    ASSERT_EQ(backs.size(), 1u);
    EXPECT_EQ(backs[0]["_windowKey_md5"], Value("w10"));
    EXPECT_FALSE(overlayInWindow());
    EXPECT_FALSE(tip->parentViewController());
}

TEST_F(KestoBlurVCLTest, AfterAnUpdateTheTipShowsOnceAndOneTapRemovesItForGood)
{
    KestoDataModelSingleton::sharedInstance().setCoverInstallFlag(true);
    auto tip = open();
    ASSERT_TRUE(tip);
    clock.advance(0.19);
    EXPECT_FALSE(overlayInWindow());
    clock.advance(0.01);
    auto overlay = overlayInWindow();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->frame(), Rect::make(0, 0, 375, 667));
    EXPECT_DOUBLE_EQ(overlay->alpha(), 1);
    EXPECT_LT(overlay->layer()->presentation().opacity, 0.1) << "fading in";
    clock.advance(KestoBlurHome::fadeDuration / 2);
    EXPECT_NEAR(overlay->layer()->presentation().opacity, 0.5, 0.2);
    clock.advance(KestoBlurHome::fadeDuration / 2);
    EXPECT_DOUBLE_EQ(overlay->layer()->presentation().opacity, 1);
    window->layoutIfNeeded();
    EXPECT_EQ(overlay->downImage()->frame(), Rect::make(88.5, 667 - 48, 48, 48));
    EXPECT_EQ(overlay->upImage()->frame(), Rect::make(27, 667 - 154, 209, 96));
    EXPECT_TRUE(backs.empty()) << "the queue waits for the tap";

    window->sendTouch(TouchPhase::Began, {200, 300});
    window->sendTouch(TouchPhase::Ended, {200, 300});
    RunLoop::main().runPending();
    EXPECT_FALSE(overlayInWindow());
    EXPECT_EQ(backs.size(), 1u);
    EXPECT_TRUE(KestoDataModelSingleton::sharedInstance().isCoverInstall());

    // Dismissed for good, also after the next update.
    restart();
    EXPECT_TRUE(KestoDataModelSingleton::sharedInstance().isCoverInstall());
    KestoDataModelSingleton::sharedInstance().setCoverInstallFlag(true);
    KestoBlurVCL::registerClass();
    router = KestoForwardController::make();
    KestoForwardSingleton::sharedInstance().setNavigationController(navigation);
    ASSERT_TRUE(open());
    clock.advance(0.2);
    EXPECT_FALSE(overlayInWindow());
    EXPECT_EQ(backs.size(), 2u);
}

TEST_F(KestoBlurVCLTest, AnUpgradeFoundAtLaunchSetsTheFlag)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.loadCurrentVer();
    EXPECT_FALSE(model.coverInstallFlag()) << "first installation";
    model.setOldCurrVersion(model.currentVersion());
    model.loadCurrentVer();
    EXPECT_FALSE(model.coverInstallFlag()) << "the same version";
    model.setOldCurrVersion(std::string("0.9.0"));
    model.loadCurrentVer();
    EXPECT_TRUE(model.coverInstallFlag());
}

} // namespace
