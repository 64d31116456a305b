// The number entry screen: typing digit by digit, a pasted text, choosing, deleting and
// clearing recent numbers, the hint of an empty list, and the overlay of an open row.
#include "Source/Mobile/KestoMobileEditVCL.h"

#include <gtest/gtest.h>

#include "Source/Mobile/KestoMobileRechargeModel.h"
#include "Source/Mobile/KestoMobileRechargeVCL.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TipText.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// Fixture that puts the number screen on top of a root controller and records in posted the
// numbers the screen sends out. open() may run several times in one test: it replaces nav and
// screen, while posted and the stored history carry over, so later checks count what earlier
// screens did.
class EditScreenTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The callback writes into this fixture, so the token is kept and the observer is removed
        // in TearDown. An object of another type is ignored; an entry without a number is recorded
        // as an empty string.
        token = NotificationCenter::defaultCenter().addObserver(
            nullptr, KestoSelectRechargeHistoryCellNotification, nullptr, [this](const Notification& n) {
                if (auto vo = std::dynamic_pointer_cast<KestoMobileRechargeHistoryVo>(n.object))
                    posted.push_back(vo->rechargPhone.value_or(""));
            });
    }
    void TearDown() override
    {
        NotificationCenter::defaultCenter().removeObserver(token);
        WindowTest::TearDown();
    }
    // Replaces the whole stored history, so seed(0) empties it. The count has to stay below ten:
    // ten fixed digits and one counting digit make eleven, as in 13800000003 for the third entry.
    // A screen already open shows the new entries only after reloadHistory().
    void seed(int count)
    {
        KestoRechargeHistory history;
        for (int i = 1; i <= count; ++i) {
            auto e = std::make_shared<KestoMobileRechargeHistoryVo>();
            e->rechargPhone = "1380000000" + std::to_string(i);
            e->rechargeTimes = "1";
            history.push_back(e);
        }
        KestoMobileRechargeModel::setHistory(history);
    }
    void open()
    {
        auto root = ViewController::make();
        nav = showNavigation<QKUINavigationController>(root);
        screen = KestoMobileEditVCL::make();
        screen->setParameters(Value(makeDictionary()));
        // Pushed without animation above a root, so that going back has a controller to land on
        // and shown() turns false. The layout pass that follows gives the views their frames
        // before a test measures or touches them.
        nav->pushViewController(screen, false);
        window->layoutIfNeeded();
    }
    std::string field() { return screen->telEditSearchbar()->searchTextField()->text(); }
    // Keys of the number pad, as the window passes them on to the field (it has the focus).
    void type(const std::string& text) { EXPECT_TRUE(touch::type(text)) << text; }
    // A paste: the edit menu is not drawn here, so the pasted text goes in as it stands,
    // spaces and all, where a number pad's keys would type digits only.
    void paste(const std::string& text) { screen->telEditSearchbar()->searchTextField()->insertText(text); }
    // A leftward swipe over the row opens its menu, whose 删除 is then touched.
    void swipeAndDelete(KestoMenuCell& row)
    {
        // The swipe moves the test clock through the callback. The half second added after it and
        // again after the tap lets the menu and the deletion run their course before anything is
        // checked.
        EXPECT_TRUE(touch::swipeLeft(row, 120, [this](double seconds) { clock.advance(seconds); }));
        clock.advance(0.5);
        EXPECT_TRUE(touch::tap(row.menuButton1()));
        clock.advance(0.5);
    }
    // Reads the model's items rather than the cells, so it gives the list in order whether or not
    // a row is on the screen. The cast is not checked: each item must be a history entry.
    std::vector<std::string> listed()
    {
        std::vector<std::string> out;
        for (const auto& item : screen->editModel()->items())
            out.push_back(std::dynamic_pointer_cast<KestoMobileRechargeHistoryVo>(item)->rechargPhone.value_or(""));
        return out;
    }
    bool shown() { return nav->topViewController() == screen; }
    std::shared_ptr<QKUINavigationController> nav;
    std::shared_ptr<KestoMobileEditVCL> screen;
    std::vector<std::string> posted;
    ObserverToken token {};
};

// A blank is added only when the digit after it arrives: "138" stays bare and the next digit makes
// "138 0".
TEST_F(EditScreenTest, TypingGroupsAndTheEleventhDigitTakes)
{
    open();
    const std::string digits = "13800001111"; // "138 0000 1" after the eighth
    const std::vector<std::string> after {"1", "13", "138", "138 0", "138 00", "138 000", "138 0000", "138 0000 1",
        "138 0000 11", "138 0000 111"};
    // Stops after ten of the eleven digits, because the last one closes the screen and is checked
    // by itself below.
    for (std::size_t i = 0; i + 1 < digits.size(); ++i) {
        type(digits.substr(i, 1));
        EXPECT_EQ(field(), after[i]) << "after digit " << i + 1;
    }
    EXPECT_TRUE(posted.empty());
    type("1");
    // The number is posted without the blanks the field shows.
    EXPECT_EQ(posted, std::vector<std::string> {"13800001111"});
    EXPECT_FALSE(shown());
}

// In UTF-8 奎 takes three bytes, so "1奎" is two characters but four bytes; a grouping that counted
// bytes would cut at the third byte, in the middle of 奎.
TEST_F(EditScreenTest, GroupingCountsCharactersOfAPastedText)
{
    open();
    type("1");
    paste("奎");
    type("2");
    type("3");
    EXPECT_EQ(field(), "1奎2 3") << "the blank after the third character, not inside the second";
    for (const char* digit : {"4", "5", "6", "7"})
        type(digit);
    EXPECT_EQ(field(), "1奎2 3456 7") << "the second blank after the eighth character";
    // Without its blanks the text has eight characters, short of the eleven that make the screen
    // take a number.
    EXPECT_TRUE(posted.empty());
}

TEST_F(EditScreenTest, PastedTextsAndWrongNumbers)
{
    open();
    // Fourteen characters, one more than a grouped number holds. Counting from zero, the one at
    // index 12 is dropped, the last 1, and the 2 behind it stays: "138 0000 1112".
    paste("138 0000 11112");
    EXPECT_EQ(posted, std::vector<std::string> {"13800001112"}) << "the character at 12 goes";
    open();
    // Called once before the paste, so that the text read afterwards belongs to this paste and not
    // to an earlier tip.
    takeTipText(*window);
    // Eleven digits, but the first is 2: the number is refused with a tip, the screen stays, and
    // posted still holds just the entry from the first paste.
    paste("238 0000 1111");
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(takeTipText(*window), "请填写正确的号码");
    EXPECT_TRUE(shown());
}

TEST_F(EditScreenTest, RecentNumbersDeleteAndClear)
{
    seed(8);
    open();
    EXPECT_EQ(listed(), (std::vector<std::string> {"13800000001", "13800000002", "13800000003", "13800000004",
                            "13800000005"}));
    EXPECT_FALSE(screen->clearBtn()->isHidden());
    EXPECT_TRUE(screen->rechargeHitLabel()->isHidden());
    auto table = screen->tableView();
    auto third = std::dynamic_pointer_cast<KestoMenuCell>(table->cellForRowAtIndexPath(IndexPath {0, 2}));
    ASSERT_TRUE(third);
    swipeAndDelete(*third);
    // With the third entry gone, the sixth stored number moves up, so the list is again five long
    // while the store goes from eight to seven.
    EXPECT_EQ(listed(), (std::vector<std::string> {"13800000001", "13800000002", "13800000004", "13800000005",
                            "13800000006"}));
    EXPECT_EQ(KestoMobileRechargeModel::history().size(), 7u);

    // Choosing a row posts it and goes back.
    EXPECT_TRUE(touch::tapRow(*table, IndexPath {0, 1}));
    EXPECT_EQ(posted, std::vector<std::string> {"13800000002"});
    EXPECT_FALSE(shown());

    // Choosing a row closed the screen, so a new one is opened; the store still has entries for
    // the button to clear.
    open();
    EXPECT_TRUE(touch::tap(screen->clearBtn()));
    EXPECT_TRUE(KestoMobileRechargeModel::history().empty());
    EXPECT_TRUE(screen->clearBtn()->isHidden());
    EXPECT_FALSE(screen->rechargeHitLabel()->isHidden());
    // With no entries left, the hint label itself serves as the header of the table.
    EXPECT_EQ(screen->tableView()->tableHeaderView(), screen->rechargeHitLabel());
    // The button is hidden now; its handler called again has nothing to clear.
    screen->handleClearRechargeHIstory();
    EXPECT_TRUE(KestoMobileRechargeModel::history().empty());
}

TEST_F(EditScreenTest, TheNumberFieldHasAnEmptyMarginAndTheClearButtonItsIcon)
{
    seed(2);
    open();
    const auto& field = screen->telEditSearchbar()->searchTextField();
    ASSERT_TRUE(field->leftView());
    // The left view is neither a control nor the parent of one: it only keeps the text off the
    // edge of the field.
    EXPECT_FALSE(std::dynamic_pointer_cast<Control>(field->leftView()));
    EXPECT_TRUE(field->leftView()->subviews().empty());
    EXPECT_EQ(field->leftView()->frame().size, (Size {10, 40}));
    EXPECT_EQ(field->leftViewMode(), TextFieldViewMode::Always);

    const auto& icon = screen->clearImageView();
    ASSERT_TRUE(icon);
    ASSERT_TRUE(icon->defaultImage());
    EXPECT_EQ(icon->superview(), screen->clearBtn()->superview());
    // Icon and button share a superview, so their x positions compare directly. The title's frame
    // is in the button's own coordinates, which is why the button's origin is added to it below.
    EXPECT_EQ(icon->frame().origin.x, screen->clearBtn()->frame().origin.x + 27);
    // The title starts right of the icon.
    auto& button = *screen->clearBtn();
    button.layoutIfNeeded();
    EXPECT_GE(button.frame().origin.x + button.titleLabel()->frame().origin.x, icon->frame().maxX());
}

TEST_F(EditScreenTest, OverlayPassesTouchesInsideTheOpenRowOnly)
{
    seed(2);
    open();
    auto row = std::dynamic_pointer_cast<KestoMenuCell>(screen->tableView()->cellForRowAtIndexPath(IndexPath {0, 0}));
    ASSERT_TRUE(row);
    // Reports the menu as open directly, without a swipe, which is what puts the overlay on the
    // screen.
    screen->cell(*row, true);
    ASSERT_TRUE(screen->overlay());
    EXPECT_TRUE(screen->overlay()->superview());
    const Rect frame = row->convertRectToView(row->bounds(), screen->view().get());
    int hides = 0;
    // The callback counts into a local variable, so it must be removed before the test returns. Up
    // to that point only EXPECT checks are used, as a failing ASSERT would leave the function with
    // the observer still registered.
    auto hideToken = NotificationCenter::defaultCenter().addObserver(
        nullptr, KestoMenuCellShouldHideMenuNotification, nullptr, [&](const Notification&) { ++hides; });
    const auto inside = screen->overlayView(*screen->overlay(), Point {frame.origin.x + 20, frame.origin.y + 10});
    EXPECT_NE(inside, screen->overlay());
    EXPECT_EQ(hides, 0);
    // A point 200 below the row is answered with the overlay itself, which keeps the touch, and
    // asks the open menu to hide once.
    const auto outside = screen->overlayView(*screen->overlay(), Point {20, frame.maxY() + 200});
    EXPECT_EQ(outside, screen->overlay());
    EXPECT_EQ(hides, 1);
    screen->cell(*row, false);
    EXPECT_FALSE(screen->overlay()->superview());
    NotificationCenter::defaultCenter().removeObserver(hideToken);
}

TEST_F(EditScreenTest, KeyboardHeightsAndItsHideBar)
{
    struct Case {
        int entries;
        double heightWithKeyboard; // 44 a row (44 for none) + the 80-point footer - 2
    };
    // Three rows give 3 * 44 + 80 - 2 = 210. An empty list counts as one row, 122. Eight entries
    // show only five rows, 298.
    for (const Case c : {Case {3, 210}, Case {0, 122}, Case {8, 298}}) {
        SCOPED_TRACE(c.entries);
        seed(c.entries);
        open();
        const auto& field = screen->telEditSearchbar()->searchTextField();
        auto table = screen->tableView();
        // The height without the keyboard, read while the keyboard is already up; the table has to
        // return to it each time the keyboard goes.
        const double standing = screen->defaultTableHeight();
        EXPECT_GT(standing, 1);
        EXPECT_EQ(field->keyboardType(), KeyboardType::NumberPad);
        ASSERT_TRUE(keyboard::isVisible()) << "the field takes the focus at once";
        EXPECT_DOUBLE_EQ(table->frame().size.height, c.heightWithKeyboard);
        if (c.entries == 3) {
            window->layoutIfNeeded();
            keepRender("mobile-number-entry-keyboard.png", renderWindow(*window, 2));
        }

        auto bar = std::dynamic_pointer_cast<Toolbar>(field->inputAccessoryView());
        ASSERT_TRUE(bar);
        EXPECT_DOUBLE_EQ(bar->frame().size.height, 44);
        ASSERT_EQ(bar->items().size(), 2u);
        const auto& hide = bar->items()[1];
        EXPECT_EQ(hide->title, "隐藏键盘");
        EXPECT_EQ(hide->style, BarButtonItemStyle::Done);
        // The bar is laid out first so that itemFrames() holds the button's place, whose middle is
        // then tapped in the bar's own coordinates.
        bar->layoutIfNeeded();
        const Rect hideFrame = bar->itemFrames()[1];
        EXPECT_TRUE(touch::tap(*bar, {hideFrame.midX(), hideFrame.midY()}));
        EXPECT_FALSE(keyboard::isVisible());
        EXPECT_DOUBLE_EQ(table->frame().size.height, standing);

        // Touching the field brings the keyboard back, so the second way of hiding it, scrolling,
        // starts from the same reduced height.
        EXPECT_TRUE(touch::tap(*field));
        EXPECT_DOUBLE_EQ(table->frame().size.height, c.heightWithKeyboard);
        screen->scrollViewWillBeginDragging(*table);
        EXPECT_FALSE(keyboard::isVisible()) << "scrolling puts the keyboard away";
        EXPECT_DOUBLE_EQ(table->frame().size.height, standing);
        nav->popViewControllerAnimated(false);
        window->layoutIfNeeded();
    }
}

// The history may come after the keyboard is up (a late archive, a deleted row): the list
// grows to its rows and draws every one of them.
TEST_F(EditScreenTest, RowsGivenWithTheKeyboardUpAllDraw)
{
    // Each start has fewer than the five rows shown later, so the table must grow from 122, 122 or
    // 210 to 298 with the keyboard still up.
    for (const int first : {0, 1, 3}) {
        SCOPED_TRACE(first);
        seed(first);
        open();
        ASSERT_TRUE(keyboard::isVisible());
        // This changes the store alone; the open screen takes it over with reloadHistory().
        seed(8);
        screen->reloadHistory();
        window->layoutIfNeeded();
        auto table = screen->tableView();
        EXPECT_DOUBLE_EQ(table->frame().size.height, 5 * 44 + 80 - 2);
        // The cells' texts could be right while a row is not painted, so the rendered window is
        // searched as well.
        const auto picture = renderWindow(*window, 2);
        ASSERT_TRUE(picture);
        for (int row = 0; row < 5; ++row) {
            SCOPED_TRACE(row);
            auto cell = std::dynamic_pointer_cast<KestoMobileRechargePhonesCell>(
                table->cellForRowAtIndexPath(IndexPath {0, row}));
            ASSERT_TRUE(cell);
            EXPECT_FALSE(cell->isHidden());
            ASSERT_TRUE(cell->phoneLabel());
            EXPECT_EQ(cell->phoneLabel()->text(), "1380000000" + std::to_string(row + 1));
            // The number's grey ink somewhere in its label, on the window's picture.
            const Rect label = cell->phoneLabel()->convertRectToView(cell->phoneLabel()->bounds(), window.get());
            bool ink = false;
            // Searches the first 120 points of the label in half-point steps, leaving out 10
            // points at top and bottom, and both loops end at the first match.
            for (double x = label.minX(); x < label.minX() + 120 && !ink; x += 0.5)
                for (double y = label.minY() + 10; y < label.maxY() - 10 && !ink; y += 0.5)
                    ink = pixelNear(*picture, *window, {x, y}, 0x697486, 40);
            EXPECT_TRUE(ink) << "row " << row << " drawn empty";
        }
        nav->popViewControllerAnimated(false);
        window->layoutIfNeeded();
    }
}

} // namespace
