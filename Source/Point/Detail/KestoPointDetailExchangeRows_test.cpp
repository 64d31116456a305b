/*
 * Checks the gift exchange row in two ways: the static methods that pick an arrangement and a
 * height from an item alone, and a live cell placed in a window. A test builds its item with
 * gift(), sizes the cell by the static tableView height, and hands the item over with setObject.
 * Choosing a value posts a notification, which the fixture collects in heard, so the tests compare
 * both the cell's selection and the indexes it announced, in order. The last test also renders the
 * row and reads single pixels against the expected looks.
 */
#include "Source/Point/Detail/KestoPointDetailExchangeRows.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailExchangeDealVo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

class ExchangeRowsTest : public WindowTest {
protected:
    // Each pair is a value's name and whether it is sold out. The ids count from 1 while
    // announcements carry the place from 0, so a mix-up of the two shows: the second value has id
    // 2 and is announced as 1.
    static std::shared_ptr<KestoPointDetailDealExchangeItem> gift(
        std::vector<std::pair<std::string, bool>> values)
    {
        auto item = std::make_shared<KestoPointDetailDealExchangeItem>();
        item->dealVo = std::make_shared<KestoPointDetailExchangeDealVo>();
        item->dealVo->needScore = 300;
        auto list = makeArray();
        int id = 1;
        for (const auto& [name, soldOut] : values)
            list->addObject(
                Value::dictionary({{"id", Value(id++)}, {"name", Value(name)}, {"oos", Value(soldOut)}}));
        item->dealVo->dealProperty = makeDictionary({{"items", Value(list)}});
        return item;
    }
    std::vector<int> announced() { return heard; }
    void SetUp() override
    {
        WindowTest::SetUp();
        // The lambda writes through a bare this, so it may run only while the fixture lives.
        NotificationCenter::defaultCenter().addObserver(key, SelectedDealPropertyChangedNotification, nullptr,
            [this](const Notification& n) { heard.push_back(n.userInfo["propertyIndex"].intValue()); });
    }
    std::shared_ptr<int> key = std::make_shared<int>(0);
    std::vector<int> heard;
    std::shared_ptr<TableView> table = TableView::make(Rect::make(0, 0, 320, 480));
};

TEST_F(ExchangeRowsTest, ArrangementByTheFirstNameAndTheRowHeight)
{
    // CJK characters are 15 points wide at font 15: 5 are 75, 6 are 90, 9 exactly 135, 10 are 150.
    const struct {
        // The limits are the button widths of the drawn test below: 5 characters (75) fit an
        // 86-point button, three to a line, while 6 (90) do not; 9 (135) exactly fill a button two
        // to a line, and 10 (150) need the whole width.
        int characters;
        int mode;
    } cases[] = {{5, 2}, {6, 1}, {9, 1}, {10, 0}};
    for (const auto& c : cases) {
        std::string name;
        for (int i = 0; i < c.characters; ++i)
            name += "宽";
        EXPECT_EQ(KestoPointDetailDealExchangeCell::configArrangeMode(gift({{name, false}})), c.mode)
            << c.characters;
    }
    // Seven short values at three to a line take 3 lines, and a line costs 34 points, a 24-point
    // button and a 10-point gap. The row without values is 167, so 167 + 3 × 34 = 269.
    std::vector<std::pair<std::string, bool>> seven(7, {"红", false});
    EXPECT_EQ(KestoPointDetailDealExchangeCell::calPropertyAreaHeight(gift(seven)), 133);
    EXPECT_EQ(KestoPointDetailDealExchangeCell::tableView(*table, gift(seven)), 269);
    EXPECT_EQ(KestoPointDetailDealExchangeCell::tableView(*table, gift({})), 167);
    // A gift whose "items" is no array has no values.
    auto odd = gift({});
    odd->dealVo->dealProperty = makeDictionary({{"items", Value("none")}, {"props", Value(3)}});
    EXPECT_EQ(KestoPointDetailDealExchangeCell::tableView(*table, odd), 167);
}

TEST_F(ExchangeRowsTest, FirstInStockValueIsChosenAndAnnouncedOnEveryItem)
{
    auto cell = makeShared<KestoPointDetailDealExchangeCell>();
    auto item = gift({{"米白", true}, {"藏青", false}, {"墨绿", false}});
    cell->setFrame(Rect::make(0, 0, 320, KestoPointDetailDealExchangeCell::tableView(*table, item)));
    cell->setObject(item);
    // The announcement comes from setObject itself, before the cell is in a window; index 0 is
    // sold out, so 1 is chosen.
    EXPECT_EQ(announced(), std::vector<int>({1}));
    showWindow(Rect::make(0, 0, 320, 480));
    window->addSubview(cell);
    window->layoutIfNeeded();
    ASSERT_EQ(cell->propertyButtons().size(), 3u);
    // The cell hands out weak references; this strong one lets the same button be compared and
    // tapped after the reload below.
    auto third = cell->propertyButtons()[2].lock();
    EXPECT_TRUE(touch::tap(*third));
    EXPECT_EQ(cell->selectedProperty(), third);
    EXPECT_TRUE(touch::tap(*third)); // the chosen one again: nothing
    EXPECT_FALSE(touch::tap(*cell->propertyButtons()[0].lock())); // sold out: it takes no touch
    // Only the first tap on the third value added an entry; the repeated tap and the one on the
    // sold-out value added none.
    EXPECT_EQ(announced(), std::vector<int>({1, 2}));
    cell->setObject(item); // a reload chooses the first in stock again
    EXPECT_EQ(announced(), std::vector<int>({1, 2, 1}));
    EXPECT_EQ(cell->selectedProperty()->tag(), 1);
    // ... with the looks of a row made anew: the chosen one without a border of its own.
    EXPECT_EQ(cell->selectedProperty()->backgroundColor(), Color::fromRGB(0xE84A6A));
    EXPECT_EQ(cell->selectedProperty()->layer()->borderWidth(), 0);
    EXPECT_EQ(third->backgroundColor(), Color::fromRGB(0xECECEC));
    EXPECT_EQ(third->layer()->borderWidth(), 1);
    // A button fetched before the reload still selects, so setting the same item again must keep
    // its buttons in use.
    EXPECT_TRUE(touch::tap(*third));
    EXPECT_EQ(cell->selectedProperty(), third);

    // Drops the earlier announcements, including the one from the tap just made, so that emptiness
    // below speaks for the new item alone.
    heard.clear();
    // With every value sold out there is nothing to choose: no announcement, and the previous
    // item's selection must be gone as well.
    cell->setObject(gift({{"米白", true}, {"藏青", true}}));
    EXPECT_TRUE(announced().empty());
    EXPECT_FALSE(cell->selectedProperty());
}

// The gift row drawn at scale 2 for each arrangement: its height, the value buttons' frames,
// and the chosen, in-stock and sold-out looks as the picture shows them.
TEST_F(ExchangeRowsTest, TheChooserDrawnAtEachArrangement)
{
    const auto named = [](int characters, bool soldOut) {
        std::string name;
        for (int i = 0; i < characters; ++i)
            name += "宽";
        return std::pair<std::string, bool> {name, soldOut};
    };
    // The values index fill and border below, so the three must keep the same order.
    enum Look { chosen, inStock, soldOut };
    const struct Case {
        const char* name;
        std::vector<std::pair<std::string, bool>> values;
        double rowHeight;
        // Margins of 20 leave 280 points: 3 × 86 + 2 × 10 = 278, 2 × 135 + 10 = 280, or one button
        // of 280.
        Size button;
        int perLine;
        std::vector<Look> looks;
    } cases[] = {
        {"three-a-line", {named(1, true), named(1, false), named(1, false), named(1, false), named(1, false),
                             named(1, true), named(1, false)},
            269, {86, 24}, 3, {soldOut, chosen, inStock, inStock, inStock, soldOut, inStock}},
        {"two-a-line", {named(6, false), named(6, false), named(6, true)}, 235, {135, 24}, 2,
            {chosen, inStock, soldOut}},
        {"one-a-line", {named(10, true), named(10, false)}, 235, {280, 24}, 1, {soldOut, chosen}},
        {"all-sold-out", {named(1, true), named(1, true), named(1, true)}, 201, {86, 24}, 3,
            {soldOut, soldOut, soldOut}},
        {"no-values", {}, 167, {}, 3, {}},
    };
    const std::uint32_t fill[] = {0xE84A6A, 0xECECEC, 0xF7F7F7};
    const std::uint32_t border[] = {0xD9D9D9, 0xD9D9D9, 0xF0F0F0}; // the chosen one keeps no border of its own
    showWindow(Rect::make(0, 0, 320, 480));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by all the cases, so each starts with it empty.
        heard.clear();
        auto item = gift(c.values);
        const double height = KestoPointDetailDealExchangeCell::tableView(*table, item);
        EXPECT_EQ(height, c.rowHeight);
        auto cell = makeShared<KestoPointDetailDealExchangeCell>();
        cell->setFrame(Rect::make(0, 0, 320, height));
        cell->setObject(item);
        window->addSubview(cell);
        window->layoutIfNeeded();
        EXPECT_EQ(cell->myContent()->frame().size.height, c.rowHeight);
        // Must stop the test on a mismatch, as the loop below indexes buttons and looks by the
        // same number.
        ASSERT_EQ(cell->propertyButtons().size(), c.looks.size());
        auto picture = renderView(*cell, 2);
        keepRender(std::string("exchange-gift-row-") + c.name, picture);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->height(), int(c.rowHeight * 2));
        // Takes points, turns them into pixels at the render's scale of 2 and packs the colour as
        // 0xRRGGBB, the form of the tables above.
        const auto colourAt = [&](double x, double y) {
            const auto p = picture->pixel(int(x * 2), int(y * 2));
            return (std::uint32_t(p.r) << 16) | (std::uint32_t(p.g) << 8) | p.b;
        };
        int firstChosen = -1;
        for (std::size_t i = 0; i < c.looks.size(); ++i) {
            SCOPED_TRACE(i);
            auto button = cell->propertyButtons()[i].lock();
            ASSERT_TRUE(button);
            const double x = 20 + (c.button.width + 10) * double(int(i) % c.perLine);
            const double y = 168 + (c.button.height + 10) * double(int(i) / c.perLine);
            EXPECT_EQ(button->frame(), Rect::make(x, y, c.button.width, c.button.height));
            const Look look = c.looks[i];
            if (look == chosen && firstChosen < 0) firstChosen = int(i);
            // Four points in from the corner is past the one-point border, so this reads the fill.
            EXPECT_EQ(colourAt(x + 4, y + 4), fill[look]);
            // A quarter point truncates to the button's first pixel column, inside the border;
            // half way down keeps clear of the corners.
            if (look != chosen) EXPECT_EQ(colourAt(x + 0.25, y + c.button.height / 2), border[look]);
            EXPECT_EQ(button->isUserInteractionEnabled(), look != soldOut);
        }
        EXPECT_EQ(heard, firstChosen < 0 ? std::vector<int> {} : std::vector<int> {firstChosen});
        EXPECT_EQ(colourAt(160, c.rowHeight - 2), 0xFFFFFFu); // the row is white down to its foot
        // The window serves every case, so an old cell would otherwise stay under the next one.
        cell->removeFromSuperview();
    }
}

} // namespace
