#include "Source/Point/Detail/KestoPointDetailExchangeRows.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailExchangeDealVo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

class ExchangeRowsTest : public WindowTest {
protected:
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
    cell->setObject(item);
    EXPECT_EQ(announced(), std::vector<int>({1}));
    ASSERT_EQ(cell->propertyButtons().size(), 3u);
    auto third = cell->propertyButtons()[2].lock();
    cell->propertyButtonClicked(*third);
    EXPECT_EQ(cell->selectedProperty(), third);
    cell->propertyButtonClicked(*third); // the chosen one again: nothing
    EXPECT_EQ(announced(), std::vector<int>({1, 2}));
    cell->setObject(item); // a reload chooses the first in stock again
    EXPECT_EQ(announced(), std::vector<int>({1, 2, 1}));
    EXPECT_EQ(cell->selectedProperty()->tag(), 1);

    heard.clear();
    cell->setObject(gift({{"米白", true}, {"藏青", true}}));
    EXPECT_TRUE(announced().empty());
    EXPECT_FALSE(cell->selectedProperty());
}

} // namespace
