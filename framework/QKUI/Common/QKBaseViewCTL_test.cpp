/*
 * Checks the base screen's parameters, view, custom bar and way back. Tests that need a navigation
 * stack share a fixture that shows a root screen and writes notifications into a journal, where
 * the screen's hook and go-back block can also write, so their order can be compared. The clock is
 * advanced by hand to let transitions finish.
 */
#include "framework/QKUI/Common/QKBaseViewCTL.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/QKUI/Common/QKUIFunctions.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "platform/device/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Window.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// Notes what happens in goBack, in order.
class JournalScreen : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    // Not owned; it must outlive the screen, and null turns the recording off.
    std::vector<std::string>* journal = nullptr;
    void preBackBlock() override
    {
        if (journal) journal->push_back("preBack");
    }
};

// Shows root_ in a navigation controller before each test, so pushes and modal presentations have
// a place to start from.
class BaseScreenTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        nav_ = showNavigation<QKUINavigationController>(root_);
    }
    // Records the notification's name, object and user-info dictionary.
    struct Seen {
        std::string name;
        ObjectPtr object;
        DictionaryPtr userInfo;
    };
    void observe(const std::string& name)
    {
        // The null object means no filter by sender: screens that post themselves and goBack,
        // which posts no object, are both heard. The callback captures the fixture, so it must not
        // run after the fixture is gone.
        NotificationCenter::defaultCenter().addObserver(
            nullptr, name, nullptr, [this](const Notification& n) {
                // User info that is not a dictionary is stored as null.
                seen_.push_back(
                    {n.name, n.object, n.userInfo.isDictionary() ? n.userInfo.dictionaryPtr() : nullptr});
                journal_.push_back(n.name);
            });
    }

    std::shared_ptr<QKBaseViewCTL> root_ = platform::makeShared<QKBaseViewCTL>();
    std::shared_ptr<QKUINavigationController> nav_;
    std::vector<Seen> seen_;
    std::vector<std::string> journal_;
};

TEST(BaseScreenParameters, ModalKeyCountsByPresenceNotValue)
{
    struct Case {
        const char* name;
        Value params;
        bool modal;
    };
    // The last two rows separate presence from value: false and null under the key still make the
    // screen modal.
    const std::vector<Case> cases {
        {"nil", Value(), false},
        {"empty", Value(makeDictionary()), false},
        {"other keys", Value(makeDictionary({{"dealId", Value("42")}})), false},
        {"YES", Value(makeDictionary({{QKNavigationCTLIsModelKey, Value("YES")}})), true},
        {"false", Value(makeDictionary({{QKNavigationCTLIsModelKey, Value(false)}})), true},
        {"null", Value(makeDictionary({{QKNavigationCTLIsModelKey, Value::null()}})), true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto made = QKBaseViewCTL::makeWithParams(test.params);
        EXPECT_EQ(made->isModelViewCTL(), test.modal);
        // Pointers are compared, so an equal copy of the dictionary would fail.
        EXPECT_EQ(made->paramDict().dictionaryPtr(), test.params.dictionaryPtr());
        auto set = platform::makeShared<QKBaseViewCTL>();
        // Starting from the opposite flag proves that setParameters writes it in both directions,
        // clearing it as well as setting it.
        set->setIsModelViewCTL(!test.modal);
        set->setParameters(test.params);
        EXPECT_EQ(set->isModelViewCTL(), test.modal);
        // Only the dictionary moves.
        auto assigned = platform::makeShared<QKBaseViewCTL>();
        assigned->assignParamDict(test.params);
        // Holds for the rows with the modal key too, since assignParamDict does not look at the
        // keys.
        EXPECT_FALSE(assigned->isModelViewCTL());
        EXPECT_EQ(assigned->paramDict().dictionaryPtr(), test.params.dictionaryPtr());
    }
}

class BaseScreenView : public KestoTest { };

TEST_F(BaseScreenView, NavigationFrameUnlessFullScreen)
{
    auto screen = platform::makeShared<QKBaseViewCTL>();
    EXPECT_EQ(screen->view()->frame(), QKNavigationFrame());
    EXPECT_TRUE(screen->view()->autoresizesSubviews());
    EXPECT_EQ(screen->view()->autoresizingMask(), AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    auto full = platform::makeShared<QKBaseViewCTL>();
    // Must come before the first view() call, which loads the view and fixes its frame.
    full->setWantsFullScreenLayout(true);
    EXPECT_EQ(full->view()->frame(), QKScreenBounds());
}

TEST_F(BaseScreenTest, AppearAndDisappearPostTheScreenAndItsOwnParameters)
{
    // Observed after SetUp has shown the root, so the root's own appearance is not in the list.
    observe(QKBaseViewCTLDidAppearNotifyCation);
    observe(QKBaseViewCTLDidDisappearNotifyCation);
    auto params = makeDictionary({{"_windowKey_md5", Value("abc")}});
    auto next = QKBaseViewCTL::makeWithParams(Value(params));
    nav_->pushViewController(next, false);
    clock.advance(0.1);
    // One push gives two events, the old screen leaving first and the new one appearing second.
    // The assertion stops the test before the indexing below if one is absent.
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].name, QKBaseViewCTLDidDisappearNotifyCation);
    EXPECT_EQ(seen_[0].object, root_);
    EXPECT_EQ(seen_[1].name, QKBaseViewCTLDidAppearNotifyCation);
    EXPECT_EQ(seen_[1].object, next);
    EXPECT_EQ(seen_[1].userInfo, params); // the very dictionary, not a copy
}

TEST_F(BaseScreenTest, NavigatorBarIsMadeOnceAtTheTopAndOwnedByTheView)
{
    struct Case {
        const char* system;
        double height;
    };
    // The bar is 44 high on system 6.1, and 44 + 20 = 64 on 8.1, where the extra 20 is added.
    for (const auto& test : std::vector<Case> {{"6.1", 44}, {"8.1", 64}}) {
        SCOPED_TRACE(test.system);
        // Set before the bar is made, because the height is computed once at creation.
        device().systemVersion = test.system;
        auto screen = platform::makeShared<QKBaseViewCTL>();
        auto bar = screen->qkNavigatorView();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->frame(), Rect::make(0, 0, screen->view()->frame().size.width, test.height));
        EXPECT_EQ(bar->leftPadding(), 5.0);
        EXPECT_EQ(bar->rightPadding(), 5.0);
        EXPECT_TRUE(bar->navigatorItem());
        EXPECT_EQ(bar->superview(), screen->view());
        EXPECT_EQ(screen->qkNavigatorView(), bar);
        // The screen holds it weakly: once the view lets go, a new one is made.
        std::weak_ptr<QKNavigatorView> weak = bar;
        // The view and the local pointer are the two strong holders here; both must let go before
        // the weak pointer expires.
        bar->removeFromSuperview();
        bar.reset();
        EXPECT_TRUE(weak.expired());
        // Checked for non-null only, since the old bar is destroyed and its address may be used
        // again.
        EXPECT_NE(screen->qkNavigatorView(), nullptr);
    }
}

TEST_F(BaseScreenTest, GoBackFromAPushedScreenRunsHooksInOrderThenPops)
{
    observe(QKBaseViewCTLWillGobackNotifyCation);
    auto params = makeDictionary({{"from", Value("home")}});
    auto screen = QKBaseViewCTL::makeWithParams<JournalScreen>(Value(params));
    // The screen writes into the same journal as the observer, which puts hook, notification and
    // block in one sequence.
    screen->journal = &journal_;
    auto back = makeDictionary({{"picked", Value(3)}});
    screen->setGoBackParams(back);
    DictionaryPtr handed;
    int calls = 0;
    screen->setGoBackBlock([&](bool modal, const DictionaryPtr& p) {
        journal_.push_back(modal ? "block modal" : "block pushed");
        handed = p;
        ++calls;
    });
    nav_->pushViewController(screen, false);
    clock.advance(0.1);

    auto popped = screen->goBack(false);
    // The pop's result comes back through goBack, and the stack already shows the root without
    // advancing the clock.
    EXPECT_EQ(popped, screen);
    EXPECT_EQ(nav_->topViewController(), root_);
    EXPECT_EQ(journal_,
        (std::vector<std::string> {"preBack", QKBaseViewCTLWillGobackNotifyCation, "block pushed"}));
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].object, nullptr);
    EXPECT_EQ(seen_[0].userInfo, params);
    // A copy: later changes of the screen's values do not reach the opener's.
    ASSERT_TRUE(handed);
    // A different dictionary with the same content: "picked" is still 3.
    EXPECT_NE(handed, back);
    EXPECT_EQ(handed->objectForKey("picked").intValue(), 3);
    // Cleared once run, so the pop did not run it again.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(screen->goBackBlock());
}

TEST_F(BaseScreenTest, GoBackFromAModalScreenCallsTheBlockAfterTheDismissal)
{
    // The key in the parameters alone makes the screen modal; goBack then dismisses instead of
    // popping.
    auto screen
        = QKBaseViewCTL::makeWithParams(Value(makeDictionary({{QKNavigationCTLIsModelKey, Value("YES")}})));
    std::vector<bool> modals;
    screen->setGoBackBlock([&](bool modal, const DictionaryPtr&) { modals.push_back(modal); });
    root_->presentViewController(screen, false);
    clock.advance(0.1);
    ASSERT_EQ(root_->presentedViewController(), screen);

    // The result is null at once, while the block waits for the dismissal to complete, so nothing
    // is recorded yet.
    EXPECT_EQ(screen->goBack(true), nullptr);
    EXPECT_TRUE(modals.empty());
    // Long enough for the animated dismissal to end and its completion to run.
    clock.advance(1);
    EXPECT_EQ(root_->presentedViewController(), nullptr);
    EXPECT_EQ(modals, std::vector<bool> {true});
    // The modal path calls the block in place, unlike the pushed path, which moves it out first.
    EXPECT_TRUE(screen->goBackBlock()); // kept
}

// A screen made without parameters is not modal, so goBack takes the pushed path even with no
// stack around it.
TEST(BaseScreenGoBack, WithoutNavigationControllerTheBlockRunsAndNothingIsPopped)
{
    auto screen = platform::makeShared<QKBaseViewCTL>();
    int calls = 0;
    screen->setGoBackBlock([&](bool modal, const DictionaryPtr& params) {
        EXPECT_FALSE(modal);
        // No go-back values were set, and copyGoBackParams passes null on instead of making an
        // empty dictionary.
        EXPECT_EQ(params, nullptr);
        ++calls;
    });
    EXPECT_EQ(screen->goBack(false), nullptr);
    EXPECT_EQ(calls, 1);
    // The default centre is shared by the whole process and this test has no fixture to tidy up
    // after it.
    NotificationCenter::defaultCenter().removeAllObservers();
}

} // namespace
