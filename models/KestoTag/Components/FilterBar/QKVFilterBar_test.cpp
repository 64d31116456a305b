/*
 * Checks the filter bar from outside: items go in through setItems, selections through
 * setSelectedIndex or a simulated finger, and the results are read back from the buttons and from
 * a recording delegate. Layout tests call layoutSubviews themselves and compare exact frames, so a
 * change to a margin or a width in the bar or its button has to be matched here. The icon tests
 * need no bar for the lookups, which are static and work on a category record. One last test
 * covers the outline of the arrow view.
 */
#include "models/KestoTag/Components/FilterBar/QKVFilterBar.h"

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoTag/Components/FilterBar/QKVFilterBarArrowView.h"
#include "models/KestoTag/Components/FilterBar/QKVFilterItemButton.h"
#include "platform/device/Screen.h"
#include "platform/ui/Label.h"
#include "tests/support/KestoTest.h"
#include "tests/support/Touch.h"

namespace {

// Records the index of each report in order, so a test sees how often the delegate was told as
// well as what it was told.
struct Taps : platform::Object, RiloFilterBarDelegate {
    std::vector<int> indexes;
    void didFilterBarSelectIndex(int index) override { indexes.push_back(index); }
};

std::shared_ptr<QKVFilterBarItem> item(std::optional<std::string> title, int type,
    std::optional<std::string> normal = std::nullopt, std::optional<std::string> selected = std::nullopt)
{
    auto result = QKVFilterBarItem::make();
    result->title = std::move(title);
    result->buttonType = type;
    result->normalBigImg = std::move(normal);
    result->selectedBigImg = std::move(selected);
    return result;
}

// The category list's three items: sort, category, filter.
std::vector<std::shared_ptr<QKVFilterBarItem>> listItems()
{
    // Covers the awkward cases at once: an empty title with only a selected picture, a title with
    // no pictures, and a kind that is given both pictures but shows neither.
    return {item("", 0, std::nullopt, "bundle://v6_category_filterbar_arrow_down_sel.png"), item("女装", 0),
        item("筛选", 5, "bundle://v6_category_filter_icon2@2x.png",
            "bundle://v6_category_filter_icon2_selected@2x.png")};
}

// Sets the two names only; the ids stay untouched, so records made here suit the white icons, not
// the lookups by id.
std::shared_ptr<KestoCategoryVo> category(
    std::optional<std::string> url, std::optional<std::string> parent = {})
{
    auto vo = std::make_shared<KestoCategoryVo>();
    vo->urlName = std::move(url);
    vo->parentUrlName = std::move(parent);
    return vo;
}

platform::ImagePtr picture(const std::string& url)
{
    return QKURLCache::sharedCache()->imageForURL(url);
}

// Every test gets a fresh bar and recorder. The fixture has to hold the recorder, because the bar
// keeps its delegate by a weak pointer.
class QKVFilterBarTest : public KestoTest {
protected:
    // Taller than the 44-point button row, which leaves space below for a float view.
    std::shared_ptr<QKVFilterBar> bar = QKVFilterBar::make({{0, 0}, {320, 87}});
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

TEST_F(QKVFilterBarTest, ItemsBuildButtonsAndAnEmptyListChangesNothing)
{
    EXPECT_EQ(bar->selectedIndex(), -1);
    EXPECT_EQ(bar->backgroundColor(), platform::Color::fromRGB(0xE53352));
    EXPECT_FALSE(bar->isUserInteractionEnabled());
    bar->setItems(listItems());
    ASSERT_EQ(bar->buttonArray().size(), 3u);
    bar->setItems({});
    ASSERT_EQ(bar->buttonArray().size(), 3u);
    EXPECT_EQ(bar->titleAtIndex(1), "女装");
    EXPECT_FALSE(bar->buttonArray()[0]->isEnabled()); // type 0 cannot be tapped
    EXPECT_TRUE(bar->buttonArray()[2]->isEnabled());
    EXPECT_EQ(bar->titleAtIndex(3), std::nullopt);
    // A new list replaces the old one. Counting the subviews as well shows that the three earlier
    // buttons left the view and not just the array.
    bar->setItems({item("a", 1)});
    EXPECT_EQ(bar->buttonArray().size(), 1u);
    EXPECT_EQ(bar->subviews().size(), 1u);
}

TEST_F(QKVFilterBarTest, SelectionActsAsATapOnlyInRange)
{
    bar->setItems(listItems());
    bar->setDelegate(taps);
    bar->setSelectedIndex(2);
    EXPECT_EQ(taps->indexes, std::vector<int> {2});
    EXPECT_EQ(bar->selectedIndex(), 2);
    EXPECT_TRUE(bar->buttonArray()[2]->isSelected());
    for (int index : {-1, 3, 99, -7}) {
        // Selecting button 2 first gives each bad index something to clear, and emptying the
        // record afterwards drops the report of that selection. What remains would come from the
        // bad index alone.
        bar->setSelectedIndex(2);
        taps->indexes.clear();
        bar->setSelectedIndex(index);
        EXPECT_TRUE(taps->indexes.empty()) << index;
        EXPECT_EQ(bar->selectedIndex(), -1) << index;
        for (const auto& button : bar->buttonArray())
            EXPECT_FALSE(button->isSelected()) << index;
    }
    // A finger's tap reports the same way.
    bar->setUserInteractionEnabled(true); // as the screens that lay it out do
    const auto shown = touch::showAlone(bar);
    EXPECT_TRUE(touch::tap(bar->buttonArray()[2]));
    // The last pass of the loop emptied the record, so the single 2 comes from the finger.
    EXPECT_EQ(taps->indexes, std::vector<int> {2});
    // No delegate left: taps still select.
    taps.reset();
    // Button 1 is of kind 0 and closed to fingers, yet a selection set in code still reaches it.
    bar->setSelectedIndex(1);
    EXPECT_EQ(bar->selectedIndex(), 1);
}

TEST_F(QKVFilterBarTest, TitlesOfSixCharactersOrMoreShowTheirFirstThree)
{
    bar->setItems(listItems());
    // The limit lies between 5 and 6 characters, not bytes: "20元封顶" has 5 and stays whole,
    // "全部商品分类" has 6 and is cut to "全部商".
    const struct {
        std::string text, shown;
    } cases[] = {{"9.9包邮", "9.9包邮"}, {"优惠券使用专区", "优惠券"}, {"20元封顶", "20元封顶"},
        {"全部商品分类", "全部商"}};
    for (const auto& c : cases) {
        bar->setTitle(c.text, 1);
        EXPECT_EQ(bar->buttonArray()[1]->titleForState(platform::ControlStateNormal), c.shown) << c.text;
    }
    bar->setTitle("x", 7); // out of range: ignored
}

TEST_F(QKVFilterBarTest, ThreeButtonsWithAFloatViewOnA320PointScreen)
{
    auto empty = QKVFilterBar::make({{0, 0}, {320, 87}});
    auto floatView = platform::View::make();
    empty->setTopFloatView(floatView);
    empty->addFloatView();
    empty->layoutSubviews();
    EXPECT_EQ(floatView->frame(), platform::Rect {}); // nothing is laid out without buttons

    bar->setItems(listItems());
    bar->setTopFloatView(floatView);
    bar->addFloatView();
    bar->layoutSubviews();
    // The buttons stand edge to edge, each x being the sum of the widths before it: 0, 94, then 94
    // + 133 = 227.
    const double x[] = {0, 94, 227}, w[] = {94, 133, 94};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(bar->buttonArray()[k]->frame(), (platform::Rect {{x[k], 0}, {w[k], 44}})) << k;
    }
    // The float view starts where the row ends, at 44, and takes the full width of the bar.
    EXPECT_EQ(floatView->frame(), (platform::Rect {{0, 44}, {320, 44}}));

    auto plain = QKVFilterBar::make({{0, 0}, {320, 40}});
    plain->setItems(listItems());
    plain->layoutSubviews();
    // With no float view the widths are shared out differently, and the buttons take the bar's
    // height of 40 instead of 44.
    EXPECT_EQ(plain->buttonArray()[0]->frame(), (platform::Rect {{0, 0}, {112, 40}}));
    EXPECT_EQ(plain->buttonArray()[1]->frame(), (platform::Rect {{112, 0}, {107, 40}}));
    EXPECT_EQ(plain->buttonArray()[2]->frame(), (platform::Rect {{219, 0}, {102, 40}}));
}

TEST_F(QKVFilterBarTest, ButtonTypesTakeTheirPicturesAndPlaces)
{
    const std::string normal = "bundle://v6_category_filter_icon2@2x.png";
    const std::string selected = "bundle://v6_category_filter_icon2_selected@2x.png";
    const auto down = picture(QKVFilterBar::arrowDownUrl());
    const auto up = picture(QKVFilterBar::arrowUpUrl());
    // Without this check a missing picture would be null, and the comparisons below could pass by
    // matching null with null.
    ASSERT_TRUE(down && up && picture(normal) && picture(selected));
    // Kinds 0 and 5 show no picture although the item carries addresses, kinds 2 to 4 show the
    // item's own, and the rest show the arrows. Kind 9 stands for an unknown kind, which behaves
    // as 1.
    const struct {
        int type;
        platform::ImagePtr normalImage, tappedImage;
    } cases[] = {{0, nullptr, nullptr}, {1, down, up}, {2, picture(normal), picture(selected)},
        {3, picture(normal), picture(selected)}, {4, picture(normal), picture(selected)},
        {5, nullptr, nullptr}, {6, down, up}, {9, down, up}};
    for (const auto& c : cases) {
        // The second button is there to take the selection away from the first later on.
        bar->setItems({item("全部", c.type, normal, selected), item("b", 1)});
        bar->setDelegate(taps);
        const auto& button = bar->buttonArray()[0];
        EXPECT_EQ(button->imageForState(platform::ControlStateNormal), c.normalImage) << c.type;
        bar->setSelectedIndex(0);
        // Kind 0 is checked before the tap and after the selection moves on, not while it is
        // selected.
        if (c.type != 0) {
            EXPECT_EQ(button->imageForState(platform::ControlStateNormal), c.tappedImage) << c.type;
        }
        bar->setSelectedIndex(1); // the other tap restores the first one's normal picture
        EXPECT_EQ(button->imageForState(platform::ControlStateNormal), c.normalImage) << c.type;
        EXPECT_FALSE(button->isSelected()) << c.type;
        // The addresses are kept on the button for the picture kinds alone; for the others they
        // must stay empty even though the item had them.
        const bool picturesFromItem = c.type >= 2 && c.type <= 4;
        EXPECT_EQ(button->normalBigImg().has_value(), picturesFromItem) << c.type;
    }

    // Places within a 100 by 44 button.
    const auto placed = [&](int type, const std::string& title) {
        // Returns its own shared pointer, so a button placed earlier stays usable after the next
        // call has replaced the bar's items. The frame is set by hand after the bar built the
        // button, and layoutSubviews runs at once on that frame.
        bar->setItems({item(title, type, normal, selected)});
        const auto& button = bar->buttonArray()[0];
        button->setFrame({{0, 0}, {100, 44}});
        button->layoutSubviews();
        return button;
    };
    auto b5 = placed(5, "筛选");
    // Measured from the right edge: 100 - 42 = 58, which leaves 2 points after the 40-point title.
    EXPECT_EQ(b5->titleLabel()->frame().origin.x, 58);
    EXPECT_EQ(b5->titleLabel()->frame().size.width, 40);
    EXPECT_TRUE(b5->imageView()->isHidden());
    auto b4 = placed(4, "x");
    // Also held to the right edge, 100 - 33 = 67, and centred in height: (44 - 25) / 2 = 9.5.
    EXPECT_EQ(b4->imageView()->frame(), (platform::Rect {{67, 9.5}, {25, 25}}));
    EXPECT_TRUE(b4->titleLabel()->isHidden());
    auto b2 = placed(2, "美食");
    EXPECT_EQ(b2->imageView()->frame(), (platform::Rect {{10, 12}, {20, 20}}));
    EXPECT_EQ(b2->titleLabel()->frame().origin.x, 37); // fewer than 3 characters
    EXPECT_EQ(placed(2, "美食街")->titleLabel()->frame().origin.x, 33);
    auto b6 = placed(6, "女装");
    const double tw = b6->titleLabel()->frame().size.width;
    const double iw = b6->imageView()->frame().size.width;
    // The tag, title and arrow are centred as one row with gaps of 4. The title and arrow widths
    // are read from the laid-out button, so the check doesn't depend on the metrics of the font or
    // the size of the picture.
    const double x0 = (100 - (20 + 4 + tw + 4 + iw)) / 2;
    EXPECT_EQ(b6->tagView()->frame(), (platform::Rect {{x0, 12}, {20, 20}}));
    EXPECT_EQ(b6->titleLabel()->frame().origin.x, x0 + 24);
    EXPECT_EQ(b6->imageView()->frame().origin.x, x0 + 24 + tw + 4);
    auto b1 = placed(1, "女装");
    EXPECT_EQ(b1->imageView()->frame().origin.x,
        b1->titleLabel()->frame().origin.x + b1->titleLabel()->frame().size.width + 3);
    // Only kind 6 gives the tag icon a place; elsewhere its frame is empty.
    EXPECT_EQ(b1->tagView()->frame(), platform::Rect {});
}

TEST_F(QKVFilterBarTest, ImageUrlsAndColoursOnlyWhereTheyBelong)
{
    const std::string other = "bundle://v6_category_all_icon2@2x.png";
    bar->setItems({item("a", 0), item("b", 1), item("c", 5), item("d", 6), item("e", 2, "n", "s")});
    // Indexes 0 to 3 hold kinds 0, 1, 5 and 6, which refuse addresses. Index 4 holds kind 2 and
    // accepts them.
    for (int index : {0, 1, 2, 3}) {
        bar->setButtonImgUrl(other, other, index);
        EXPECT_EQ(bar->buttonArray()[index]->normalBigImg(), std::nullopt) << index;
        EXPECT_NE(bar->buttonArray()[index]->imageForState(platform::ControlStateHighlighted), picture(other))
            << index;
    }
    bar->setButtonImgUrl(other, other, 4);
    EXPECT_EQ(bar->buttonArray()[4]->normalBigImg(), other);
    EXPECT_EQ(bar->buttonArray()[4]->imageForState(platform::ControlStateHighlighted), picture(other));
    bar->setButtonTitleColorAtIndex(2);
    EXPECT_EQ(bar->buttonArray()[2]->titleColorForState(platform::ControlStateHighlighted),
        platform::Color::fromRGB(0x848484));
    // No button 9 exists; the call has to return without touching anything.
    bar->setButtonTitleColorAtIndex(9);
}

TEST_F(QKVFilterBarTest, WhiteIconsByTopLevelAreWrittenBackIntoTheRecord)
{
    // The parent's name wins when there is one, so "shangyi" under "kesfushi" gets the same icon
    // as "kesfushi" itself. An unlisted name falls back to the default icon, and a record with no
    // names at all gets the one for everything.
    const struct {
        std::optional<std::string> url, parent;
        std::string icon;
    } cases[] = {{"shangyi", "kesfushi", "white_nv"}, {"kesfushi", std::nullopt, "white_nv"},
        {"muying", std::nullopt, "white_mu"}, {"kesold", std::nullopt, "white_old"},
        {"kesdianqi", std::nullopt, "white_shuma"}, {"xinpin", std::nullopt, "white_default"},
        {std::nullopt, std::nullopt, "white_all"}, {std::nullopt, "fengding", "white_fengding"}};
    for (const auto& c : cases) {
        auto vo = category(c.url, c.parent);
        EXPECT_EQ(QKVFilterBar::fetchWhiteTagUrl(vo), "bundle://" + c.icon + ".png");
        EXPECT_EQ(vo->imagePathWhite, c.icon);
    }
    bar->setItems(listItems());
    bar->imagePathSetAtIndex(1, category("kesjujia"));
    // Button 1 is of kind 0, whose tag icon has no place in the layout, but the address is set on
    // it all the same.
    EXPECT_EQ(bar->buttonArray()[1]->tagView()->urlPath(), "bundle://white_jia.png");
    bar->imagePathSetAtIndex(5, category("kesjujia"));
}

TEST_F(QKVFilterBarTest, CategoryIconsByTheirIds)
{
    const auto vo = [](std::optional<std::string> catId, std::optional<std::string> parentId) {
        auto result = std::make_shared<KestoCategoryVo>();
        result->catId = std::move(catId);
        result->parentId = std::move(parentId);
        return result;
    };
    // "99" is found through its parent "26". "8" under "77" and a record without ids give an empty
    // optional, not a fallback icon.
    const struct {
        std::optional<std::string> catId, parentId, icon;
    } cases[] = {{"1", std::nullopt, "v6_category_food_icon2"}, {"99", "26", "v6_category_beauty_icon2"},
        {"46", "3", "v6_category_travel_icon2"}, {"-1", std::nullopt, "v6_category_hot_icon2"},
        {"5", std::nullopt, std::nullopt}, {"8", "77", std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(QKVFilterBar::findButtonUrl(vo(c.catId, c.parentId)), c.icon);
    // findButtonUrl gives a bare name, while these two give full addresses; the selected one has
    // "_selected" before the scale suffix.
    EXPECT_EQ(QKVFilterBar::fetchButtonUrl(vo("0", std::nullopt)), "bundle://v6_category_all_icon2@2x.png");
    EXPECT_EQ(QKVFilterBar::fetchButtonSelectedUrl(vo("0", std::nullopt)),
        "bundle://v6_category_all_icon2_selected@2x.png");
}

TEST(QKVFilterBarArrowView, OutlineNotchesACaretIntoTheBottomEdge)
{
    // Half of 100 puts the tip at x 50, 7 points above the bottom at 33, with its feet 8 points to
    // either side.
    const auto path = QKVFilterBarArrowView::getBezierPath({{0, 0}, {100, 40}});
    const std::vector<platform::Point> expected {
        {0, 0}, {100, 0}, {100, 40}, {58, 40}, {50, 33}, {42, 40}, {0, 40}, {0, 0}};
    EXPECT_EQ(path, expected);
}

} // namespace
