// The identity screen and its store: what a confirm, a skip and the mother choice store
// and announce, the student tick, and the launch overlay that removes itself and lets the
// start queue go on. The mother choice leads on to the birthday picker.
#include "Source/Personal/Identity/KestoPersonalIdentityVCL.h"

#include <algorithm>

#include "Source/Personal/Login/AccountScreenTest.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "platform/device/Screen.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "framework/Core/QKURLCache.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "tests/support/Await.h"
#include "tests/support/Touch.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace {

using platform::Value;

// Shows the screen either pushed or as an overlay and records the identity and go-back
// notifications in the order they arrive, so tests can check both count and order.
class IdentityScreenTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        KestoPersonalBirthdayVCL::registerStoryboard();
        // The observer is a plain shared int that serves just as a token to register and remove
        // by.
        auto& center = platform::NotificationCenter::defaultCenter();
        for (const char* name :
            {KestoPersonalIdentityDidChangeNotification, QKBaseViewCTLWillGobackNotifyCation})
            center.addObserver(observer, name, nullptr, [this](const platform::Notification& n) {
                posted.push_back(n.name);
                // The go-back notification's user info is kept, since the overlay tests look for
                // their window key in it.
                if (n.name == QKBaseViewCTLWillGobackNotifyCation) goBackInfo = n.userInfo;
            });
    }
    void TearDown() override
    {
        // Removed before the fixture goes, because the handler captures this and writes to its
        // members.
        platform::NotificationCenter::defaultCenter().removeObserver(observer.get());
        // The screen reads its pictures on a background queue, so that work must finish before the
        // test's surroundings are taken down.
        waitForBackgroundLoadsToEnd();
        navigation.reset();
        screen.reset();
        AccountScreenTest::TearDown();
    }
    // Pushed over a plain screen, as from the personal centre (or the router without
    // "startPage").
    void push(const Value& params)
    {
        // A fresh root for each push, so "popped" can be checked as the root being on top again.
        root = platform::makeShared<platform::ViewController>();
        navigation = showNavigation(root);
        screen = platform::makeShared<KestoPersonalIdentityVCL>();
        // Given before the push, so the source is set by the time the view loads.
        screen->setParameters(params);
        navigation->pushViewController(screen, false);
        clock.advance(0.5);
    }
    // Writes the store directly and not through the model, so no notification is posted and
    // identityChanges still counts only what the screen does.
    void store(const std::optional<std::string>& identity, const std::optional<std::string>& student)
    {
        KestoConfigManage config;
        config.saveUserIdentity(identity);
        config.saveUserStudentIdentity(student);
    }
    std::optional<std::string> storedIdentity() { return KestoConfigManage().getUserIdentity(); }
    std::optional<std::string> storedStudent() { return KestoConfigManage().getUserStudentIdentity(); }
    // Counts identity changes alone, so a go-back notification recorded beside them doesn't
    // disturb the number.
    long identityChanges() const
    {
        return std::count(
            posted.begin(), posted.end(), std::string(KestoPersonalIdentityDidChangeNotification));
    }

    std::shared_ptr<platform::ViewController> root;
    std::shared_ptr<KestoPersonalIdentityVCL> screen;
    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    std::vector<std::string> posted;
    Value goBackInfo;
};

// The identity pictures carry the words: once read, each button shows its picture and no
// title, the chosen one its chosen picture.
TEST_F(IdentityScreenTest, TheChoicesShowTheirPicturesInPlaceOfTitles)
{
    // Woman is stored, so hers is the picture expected to end in _b while the other two end in _a.
    store("4", "NO");
    push(Value());
    // The pictures for all three buttons are put in place in one main-thread block, so once the
    // first title is empty the others are done as well.
    ASSERT_TRUE(waitUntil([&] { return screen->nanButton()->titleForState(platform::ControlStateNormal) == ""; }));
    auto cache = QKURLCache::sharedCache();
    const struct {
        std::shared_ptr<platform::Button> button;
        const char* picture;
    } cases[] = {
        {screen->nanButton(), "bundle://personal_identity_nan_a.png"},
        {screen->nvButton(), "bundle://personal_identity_nv_b.png"},
        {screen->laMaButton(), "bundle://personal_identity_lama_a.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const auto picture = cache->imageForURL(c.picture);
        ASSERT_TRUE(picture);
        // Compares image pointers: the button must show the very object the cache gives for that
        // address.
        EXPECT_EQ(c.button->imageForState(platform::ControlStateNormal), picture);
        EXPECT_EQ(c.button->titleForState(platform::ControlStateNormal).value_or(""), "");
    }
}

TEST_F(IdentityScreenTest, ConfirmingWithNothingChosenStoresNothing)
{
    push(Value());
    // Nothing chosen or stored: the student button does nothing.
    EXPECT_TRUE(touch::tap(screen->studentButton()));
    // Still false, because makeSureStudentIdentity returns early with neither a stored nor a
    // chosen identity.
    EXPECT_FALSE(screen->isStudent());
    EXPECT_TRUE(touch::tap(screen->closeButton()));
    EXPECT_EQ(takeToast(), "请选择身份");
    EXPECT_FALSE(storedIdentity());
    // No notification at all: the refused confirm neither saved nor went back.
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(navigation->topViewController(), screen);
}

// Follows a stored choice through loading, one toggle and a confirm without choosing again.
TEST_F(IdentityScreenTest, AStoredIdentityShowsChosenAndTheStudentTickToggles)
{
    // "4" is womanTag as text, so the woman button must come up selected and the flag ticked.
    store("4", "YES");
    push(Value());
    EXPECT_TRUE(screen->nvButton()->isSelected());
    EXPECT_FALSE(screen->nanButton()->isSelected());
    EXPECT_EQ(screen->buttonUserSelected(), screen->nvButton());
    EXPECT_TRUE(screen->isStudent());
    EXPECT_FALSE(screen->studentChecker()->isHidden());
    EXPECT_TRUE(touch::tap(*screen->studentButton()));
    EXPECT_FALSE(screen->isStudent());
    EXPECT_TRUE(screen->studentChecker()->isHidden());
    EXPECT_TRUE(touch::tap(screen->closeButton()));
    // The identity is saved again unchanged; just the student flag moves from "YES" to "NO".
    EXPECT_EQ(storedIdentity(), "4");
    EXPECT_EQ(storedStudent(), "NO");
    // One confirm makes one save, even though two values are written.
    EXPECT_EQ(identityChanges(), 1);
    clock.advance(1);
    EXPECT_EQ(navigation->topViewController(), root);
}

// Checks what each way out stores and tells the opener. The store isn't emptied between cases, so
// the skip starts with "1" stored and must replace it with the empty text.
TEST_F(IdentityScreenTest, ChoosingAndSkipping)
{
    struct Case {
        int tap; // the identity button's tag; 0: skip
        const char* identity;
        int callback; // the value the opener hears
    };
    // Man is stored as "1" but reported as 0, since only a mother choice reports its own code, 6.
    const Case cases[] = {{KestoPersonalIdentityVCL::manTag, "1", 0}, {0, "", 0},
        {KestoPersonalIdentityVCL::motherTag, "6", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tap);
        // Cleared so that each case counts its own notifications.
        posted.clear();
        push(Value::dictionary({{"sourceFrom", "2"}}));
        std::optional<int> heard;
        // Just records the value, so in the mother case no birthday picker is opened.
        screen->setCloseCallback([&](std::int32_t value) { heard = value; });
        if (c.tap == KestoPersonalIdentityVCL::manTag) {
            EXPECT_TRUE(touch::tap(*screen->nanButton()));
            EXPECT_TRUE(touch::tap(screen->closeButton()));
        } else if (c.tap == KestoPersonalIdentityVCL::motherTag) {
            // The mother choice saves at once, without "确定".
            EXPECT_TRUE(touch::tap(*screen->laMaButton()));
        } else {
            EXPECT_TRUE(touch::tap(*screen->skipButton()));
        }
        EXPECT_EQ(storedIdentity(), c.identity);
        EXPECT_EQ(heard, c.callback);
        // Holds for the mother too: handleClose saves, and handleSkip, reached with the mother
        // button, doesn't save a second time.
        EXPECT_EQ(identityChanges(), 1);
    }
}

TEST_F(IdentityScreenTest, TheSkipButtonEndsTheScreenInEachMode)
{
    auto tapSkip = [this] {
        EXPECT_TRUE(touch::tap(*screen->skipButton()));
        clock.advance(1);
    };
    // From the personal centre, which sets a close callback: popped.
    {
        push(Value::dictionary({{"sourceFrom", "2"}}));
        std::optional<int> heard;
        // Acts as an opener would and shows the picker for a positive value; a skip sends 0, so
        // none appears and the screen is popped.
        screen->setCloseCallback([&](std::int32_t value) {
            heard = value;
            if (value > 0) screen->displayBabyBirthdayPage();
        });
        tapSkip();
        EXPECT_EQ(heard, 0);
        // Empty but present: a skip is recorded and differs from never having chosen.
        EXPECT_EQ(storedIdentity(), "");
        EXPECT_EQ(navigation->topViewController(), root);
    }
    // Pushed by the segue, without a callback: popped.
    {
        // With no "startPage" and no callback set, handleSkip has nobody to tell and goes straight
        // back.
        push(Value());
        tapSkip();
        EXPECT_EQ(navigation->topViewController(), root);
    }
    // The launch overlay, with the router's callback: it goes and the queue hears it.
    {
        posted.clear();
        root = platform::makeShared<platform::ViewController>();
        navigation = showNavigation(root);
        screen = platform::makeShared<KestoPersonalIdentityVCL>();
        // "startPage" makes the screen install its own callback, so this skip takes the path with
        // a callback set.
        screen->setParameters(Value::dictionary({{"startPage", "YES"}, {"_windowKey_md5", "abc"}}));
        // Attached as a child of the root and not pushed, which is how goBack expects to find an
        // overlay.
        root->addChildViewController(screen);
        root->view()->addSubview(screen->view());
        clock.advance(0.5);
        tapSkip();
        EXPECT_FALSE(screen->view()->superview());
        EXPECT_FALSE(screen->parentViewController());
        ASSERT_FALSE(posted.empty());
        // The skip first posts the identity change, so the go-back must be the last one recorded.
        EXPECT_EQ(posted.back(), QKBaseViewCTLWillGobackNotifyCation);
        EXPECT_EQ(goBackInfo["_windowKey_md5"].stringValue(), "abc");
    }
}

TEST_F(IdentityScreenTest, TheMotherChoiceLaysTheBirthdayPickerOverTheScreen)
{
    push(Value::dictionary({{"sourceFrom", "2"}}));
    // Takes the opener's part: 6 arrives for the mother choice and opens the picker.
    screen->setCloseCallback([this](std::int32_t value) {
        if (value > 0) screen->displayBabyBirthdayPage();
    });
    EXPECT_TRUE(touch::tap(*screen->laMaButton()));
    auto baby = screen->babyVCL();
    ASSERT_TRUE(baby);
    // The picker's view lies inside the identity screen's own view, so removing that screen takes
    // the picker along.
    EXPECT_EQ(baby->view()->superview(), screen->view());
    // displayBabyBirthdayPage passes the source on.
    EXPECT_EQ(baby->sourse(), "2");
    // Confirming the birthday pops the identity screen (source "2").
    EXPECT_TRUE(touch::tap(baby->confirmButton()));
    clock.advance(1);
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_TRUE(KestoConfigManage().getBabyBirthday());
}

// A returning user's start lays the choice over the screen shown, through the router's
// user-type window: it covers that screen whole, so no row of it shows beneath.
TEST_F(IdentityScreenTest, TheLaunchOverlayCoversTheScreenItLiesOver)
{
    // Registered first, so that a storyboard load by this name and identifier can find the
    // factory.
    KestoPersonalIdentityVCL::registerStoryboard();
    auto router = KestoForwardController::make();
    KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
    root = platform::makeShared<platform::ViewController>();
    // Gives the covered screen the full screen size, against which the overlay's height is then
    // measured.
    root->setView(platform::View::make(platform::screenBounds()));
    navigation = showNavigation(root);
    KestoForwardSingleton::sharedInstance().setNavigationController(navigation);
    ASSERT_TRUE(router->openUserTypePage(
        Value::dictionary({{"startPage", Value(std::string("YES"))}, {"sourceFrom", Value(std::string("0"))}}), {}));
    clock.advance(0.5);
    // One child and no more: the choice was laid over the root once and not pushed.
    ASSERT_EQ(root->childViewControllers().size(), 1u);
    auto overlay = std::dynamic_pointer_cast<KestoPersonalIdentityVCL>(root->childViewControllers().front());
    ASSERT_TRUE(overlay);
    // The frame comes from didMoveToParentViewController, which replaces the size the view was
    // loaded at.
    EXPECT_EQ(overlay->view()->frame(), root->view()->bounds());
    // Its foot, where the covered screen's last rows lie, is its own.
    const platform::Point foot {root->view()->bounds().size.width / 2, root->view()->bounds().size.height - 5};
    // Touches near the bottom edge must land in the overlay, 5 points above the foot of the root's
    // view.
    const auto hit = root->view()->hitTest(foot);
    ASSERT_TRUE(hit);
    // The hit may be the overlay's view itself or something inside it, hence a descendant check
    // and not equality.
    EXPECT_TRUE(hit->isDescendantOfView(overlay->view().get()));
}

TEST_F(IdentityScreenTest, TheLaunchOverlayRemovesItselfAndLetsTheQueueGoOn)
{
    root = platform::makeShared<platform::ViewController>();
    navigation = showNavigation(root);
    screen = platform::makeShared<KestoPersonalIdentityVCL>();
    const Value params = Value::dictionary({{"startPage", "1"}, {"_windowKey_md5", "abc"}});
    screen->setParameters(params);
    root->addChildViewController(screen);
    root->view()->addSubview(screen->view());
    clock.advance(0.5);
    // Set by "startPage" alone; no "sourceFrom" was passed.
    EXPECT_EQ(screen->sourseFrom(), "0");
    EXPECT_TRUE(touch::tap(*screen->nanButton()));
    EXPECT_TRUE(touch::tap(screen->closeButton()));
    EXPECT_EQ(storedIdentity(), "1");
    // The exact order matters: the choice is stored and announced before the overlay says it is
    // going.
    EXPECT_EQ(posted,
        (std::vector<std::string> {
            KestoPersonalIdentityDidChangeNotification, QKBaseViewCTLWillGobackNotifyCation}));
    EXPECT_EQ(goBackInfo["_windowKey_md5"].stringValue(), "abc");
    EXPECT_FALSE(screen->view()->superview());
    EXPECT_FALSE(screen->parentViewController());

    // The mother choice at launch shows the birthday over the overlay first.
    posted.clear();
    // The first overlay has detached itself, so a new screen is laid over the same root.
    screen = platform::makeShared<KestoPersonalIdentityVCL>();
    screen->setParameters(params);
    root->addChildViewController(screen);
    root->view()->addSubview(screen->view());
    clock.advance(0.5);
    EXPECT_TRUE(touch::tap(*screen->laMaButton()));
    ASSERT_TRUE(screen->babyVCL()->view()->superview());
    // No go-back yet: the launch's callback opened the picker, so handleSkip leaves the overlay in
    // place beneath it.
    EXPECT_EQ(posted, (std::vector<std::string> {KestoPersonalIdentityDidChangeNotification}));
    // Skipping the birthday runs the close callback given to the picker; with source "0" that
    // calls goBack, which posts the notification and removes the overlay.
    EXPECT_TRUE(touch::tap(screen->babyVCL()->sckipButton()));
    EXPECT_EQ(posted.back(), QKBaseViewCTLWillGobackNotifyCation);
    EXPECT_FALSE(screen->view()->superview());
}

} // namespace
