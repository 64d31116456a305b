#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"

#include <gtest/gtest.h>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

class ShareScreen : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
};
class SettingScreen : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
};

class KestoForwardSegueTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Storyboard::registerFactory(
            "KestoShare", "KestoShareVCL", [] { return makeShared<ShareScreen>(); });
        Storyboard::registerFactory(
            "KestoSetting", "KestoSettingVCL", [] { return makeShared<SettingScreen>(); });
        Storyboard::registerInitialViewController("KestoSetting", "KestoSettingVCL");
        // A storyboard whose screen comes inside a navigation controller of its own.
        Storyboard::registerFactory("KestoWrapped", "Wrapped",
            [] { return KestoNavigationVCL::makeWithRoot(makeShared<ShareScreen>()); });
        root_ = makeShared<QKBaseViewCTL>();
        navigation_ = KestoNavigationVCL::makeWithRoot(root_);
        show(navigation_);
    }
    void TearDown() override
    {
        window.reset();
        Storyboard::unregisterAll();
        WindowTest::TearDown();
    }
    static Value forward(Value identifier)
    {
        return Value(makeDictionary({{QKVForwardSegueIdentifierKey, std::move(identifier)}, {"own", "v"}}));
    }

    std::shared_ptr<QKBaseViewCTL> root_;
    std::shared_ptr<KestoNavigationVCL> navigation_;
};

TEST_F(KestoForwardSegueTest, IdentifierTextsOpenTheirScreenOrNothing)
{
    const struct {
        Value identifier;
        const char* opens; // nullptr: nothing opens
    } cases[] = {
        {Value("KestoShare@KestoShareVCL"), "share"},
        {Value("  KestoShare @\tKestoShareVCL \n"), "share"},
        {Value("KestoSetting"), "setting"},
        // A bare storyboard name is taken as it stands: the trailing blank names another one.
        {Value("KestoSetting "), nullptr},
        {Value("innerKestoShare@KestoShareVCL"), nullptr},
        {Value("KestoShare@KestoShareVCL@x"), nullptr},
        {Value("KestoShare@KestoMissingVCL"), nullptr},
        {Value("KestoNoSuchBoard@KestoShareVCL"), nullptr},
        {Value(""), nullptr},
        {Value(7), nullptr},
        {Value(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier.description());
        navigation_->popToRootViewControllerAnimated(false);
        clock.advance(1);
        const bool opened = KestoForwardSegue::ForwardTo(forward(c.identifier), navigation_);
        clock.advance(1);
        EXPECT_EQ(opened, c.opens != nullptr);
        auto top = navigation_->topViewController();
        if (!c.opens) {
            EXPECT_EQ(top, root_);
            continue;
        }
        auto screen = std::dynamic_pointer_cast<QKBaseViewCTL>(top);
        ASSERT_TRUE(screen);
        EXPECT_EQ(std::string(c.opens) == "share", bool(std::dynamic_pointer_cast<ShareScreen>(screen)));
        EXPECT_EQ(screen->paramDict()["own"].stringValue(), "v");
        EXPECT_FALSE(screen->isModelViewCTL());
    }
    EXPECT_FALSE(KestoForwardSegue::ForwardTo(Value("KestoShare@KestoShareVCL"), navigation_));
    EXPECT_FALSE(KestoForwardSegue::ForwardTo(forward(Value("KestoShare@KestoShareVCL")), nullptr));
}

TEST_F(KestoForwardSegueTest, ModalKeyPresentsInANavigationControllerOfItsOwn)
{
    int gifRemovals = 0;
    NotificationCenter::defaultCenter().addObserver(nullptr, KestoPromotionGifWillRemoveNotification, nullptr,
        [&](const Notification&) { ++gifRemovals; });
    Value params = forward(Value("KestoShare@KestoShareVCL"));
    params.dictionaryPtr()->setObject(QKNavigationCTLIsModelKey, Value("YES"));
    ASSERT_TRUE(KestoForwardSegue::ForwardTo(params, navigation_));
    clock.advance(1);
    EXPECT_EQ(gifRemovals, 1);
    auto presented = std::dynamic_pointer_cast<NavigationController>(navigation_->presentedViewController());
    ASSERT_TRUE(presented);
    auto screen = std::dynamic_pointer_cast<ShareScreen>(presented->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isModelViewCTL());
    EXPECT_EQ(navigation_->topViewController(), root_);
}

TEST_F(KestoForwardSegueTest, AScreenInsideANavigationControllerIsPushedFromAPlainSource)
{
    ASSERT_TRUE(KestoForwardSegue::ForwardTo(forward(Value("KestoWrapped@Wrapped")), root_));
    clock.advance(1);
    auto screen = std::dynamic_pointer_cast<ShareScreen>(navigation_->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->paramDict()["own"].stringValue(), "v");
}

TEST_F(KestoForwardSegueTest, PerformFallsBackToTheStoryboardDestination)
{
    auto destination = makeShared<SettingScreen>();
    KestoForwardSegue segue("innerSetting", root_, destination);
    segue.setForwardParams(Value(makeDictionary({{"own", "v"}})));
    segue.perform();
    clock.advance(1);
    EXPECT_EQ(navigation_->topViewController(), destination);
    EXPECT_EQ(destination->paramDict()["own"].stringValue(), "v");

    KestoForwardSegue named("KestoShare@KestoShareVCL", root_, destination);
    named.perform();
    clock.advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<ShareScreen>(navigation_->topViewController()));
}

} // namespace
