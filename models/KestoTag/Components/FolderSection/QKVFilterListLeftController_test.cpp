#include "models/KestoTag/Components/FolderSection/QKVFilterListLeftController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCatVoSingleton.h"
#include "models/KestoTag/Components/FolderSection/KestoFoldSectionCategoryHeaderView.h"
#include "models/KestoTag/Components/FolderSection/KestoFoldSectionSubListCategoryCell.h"
#include "models/KestoTag/Components/KestoTagListMenuScreen.h"
#include "platform/device/Screen.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

namespace {

using platform::IndexPath;

std::shared_ptr<KestoCategoryVo> cat(int id, const char* name, std::optional<std::string> url,
    std::optional<std::string> parent = std::nullopt)
{
    auto vo = std::make_shared<KestoCategoryVo>();
    vo->categoryId = id;
    vo->categoryName = name;
    vo->urlName = std::move(url);
    vo->parentUrlName = std::move(parent);
    return vo;
}

// The list screen on top of the menu's root, as the panel sees it.
struct FakeList : QKBaseViewCTL, KestoTagListMenuScreen {
    using QKBaseViewCTL::QKBaseViewCTL;
    std::shared_ptr<KestoCategoryVo> current;
    bool today = false;
    std::vector<std::pair<std::shared_ptr<KestoCategoryVo>, bool>> picks;
    int arrowSwitches = 0;
    bool requestIng() const override { return false; }
    std::shared_ptr<KestoCategoryVo> currentCategory() const override { return current; }
    bool todayMode() const override { return today; }
    void selectedCategoryInLeftList(const std::shared_ptr<KestoCategoryVo>& c, bool sub) override
    {
        picks.emplace_back(c, sub);
        current = c;
    }
    void switchArrowView() override { ++arrowSwitches; }
    int boxSelected() const override { return 0; }
    std::optional<double> lowPrice() const override { return std::nullopt; }
    std::optional<double> highPrice() const override { return std::nullopt; }
    void didTouchCommit(int, std::optional<double>, std::optional<double>) override { }
};

struct Channel : QKBaseViewCTL {
    using QKBaseViewCTL::QKBaseViewCTL;
};

class QKVFilterListLeftControllerTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        platform::screen().width = 320;
        platform::screen().height = 568;
        // Sections: 0 all, 1 women (2 subs), 2 home (3 subs), 3 baby (subs, never folds),
        // 4 digital (none), 5 bags (2 subs), 6 food (none).
        auto& store = KestoCatVoSingleton::sharedInstance();
        KestoCategoryList list {cat(0, "全部", std::nullopt), cat(1, "女装", "kesfushi"),
            cat(11, "上衣", "shangyi", "kesfushi"), cat(12, "裙子", "qunzi", "kesfushi"),
            cat(2, "居家", "kesjujia"), cat(21, "厨具", "chuju", "kesjujia"),
            cat(22, "床品", "chuangpin", "kesjujia"), cat(23, "收纳", "shouna", "kesjujia"),
            cat(3, "母婴", "muying"), cat(31, "婴幼服饰", "yingyoufushi", "muying"),
            cat(4, "数码家电", "kesdianqi"), cat(5, "鞋包", "kesxiebao"),
            cat(51, "女鞋", "nvxie", "kesxiebao"), cat(52, "箱包", "xiangbao", "kesxiebao"),
            cat(6, "美食", "kesmeishi")};
        store.netCategory = list;
        store.bigCat = store.fetchBigCat(list);
        list_ = platform::makeShared<FakeList>();
        list_->current = store.bigCat[4]; // digital, a top category without sub-categories
        navigation = platform::NavigationController::make(list_);
        menu = QKVMenuController::initWithRootViewController(navigation);
        panel = QKVFilterListLeftController::make();
        panel->setMenu(menu);
        menu->setLeftViewController(panel);
        show(platform::NavigationController::make(menu));
        panel->view();
        window->addSubview(panel->view());
        panel->tableView()->setFrame({{0, 0}, {260, 339}});
        panel->tableView()->layoutSubviews();
    }

    std::shared_ptr<RiloSectionAnimationDataSource> source() const { return panel->sectionSource(); }
    std::shared_ptr<KestoFoldSectionCategoryHeaderView> header(int section) const
    {
        return std::dynamic_pointer_cast<KestoFoldSectionCategoryHeaderView>(
            source()->sectionInfos()[section]->headerView);
    }
    // The header's own toggle: the accordion without the panel's reload first.
    void toggle(int section)
    {
        header(section)->toggleOpen();
        panel->tableView()->layoutSubviews();
    }
    void tapHeader(int section)
    {
        touch::scrollIntoView(*header(section));
        EXPECT_TRUE(touch::tap(header(section)));
        panel->tableView()->layoutSubviews();
    }
    int shownRows(int section) const { return panel->tableView()->numberOfRowsInSection(section); }
    // The top of the cells still fading out (rows travel by their own 45-point height).
    double leavingTop() const
    {
        double top = 1e9;
        const auto visible = panel->tableView()->visibleCells();
        for (const auto& view : panel->tableView()->subviews()) {
            auto cell = std::dynamic_pointer_cast<platform::TableViewCell>(view);
            if (!cell || cell->alpha() != 0
                || std::find(visible.begin(), visible.end(), cell) != visible.end())
                continue;
            top = std::min(top, cell->frame().origin.y);
        }
        return top;
    }

    std::shared_ptr<FakeList> list_;
    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<QKVMenuController> menu;
    std::shared_ptr<QKVFilterListLeftController> panel;
};

TEST_F(QKVFilterListLeftControllerTest, SectionsComeFromTheCategoryStore)
{
    ASSERT_TRUE(source());
    ASSERT_EQ(source()->sectionInfos().size(), 7u);
    EXPECT_EQ(source()->sectionItems()[2].size(), 4u); // the all-of record, then three
    auto first
        = std::dynamic_pointer_cast<KestoFoldSectionSubListCategoryItem>(source()->sectionItems()[2][0]);
    EXPECT_EQ(first->categoryVo->categoryName, "全部居家");
    EXPECT_EQ(first->menu.lock(), menu);
    EXPECT_TRUE(source()->sectionItems()[4].empty());
    for (int s = 0; s < 7; ++s)
        EXPECT_EQ(shownRows(s), 0) << s; // every section starts closed
    EXPECT_EQ(panel->tableView()->frame().size.width, 260);
    EXPECT_EQ(panel->headerHeight(), 45);
    EXPECT_TRUE(header(4)->isSelected()); // the current top category
    EXPECT_FALSE(header(1)->isSelected());

    // Without a load the built-in tree serves.
    KestoCatVoSingleton::sharedInstance().bigCat.clear();
    auto builtIn = panel->makeCategoryDataSource();
    EXPECT_FALSE(builtIn->sectionInfos().empty());
}

TEST_F(QKVFilterListLeftControllerTest, OpeningOneSectionFoldsTheOtherWithDirections)
{
    tapHeader(5);
    EXPECT_EQ(shownRows(5), 3);
    EXPECT_EQ(source()->openSectionIndex(), 5);
    EXPECT_TRUE(header(5)->isSelected());
    EXPECT_EQ(panel->selCatView(), header(5));
    clock.advance(0.5);
    panel->tableView()->layoutSubviews();

    // Section 2 above the open 5: rows of 5 out towards the bottom, those of 2 in from the top.
    toggle(2);
    EXPECT_EQ(shownRows(5), 0);
    EXPECT_EQ(shownRows(2), 4);
    EXPECT_FALSE(header(5)->isSelected());
    EXPECT_EQ(leavingTop(), 270 + 45); // section 5's rows, one row lower
    auto arriving = panel->tableView()->cellForRowAtIndexPath({2, 1});
    ASSERT_TRUE(arriving);
    const double finalY = arriving->frame().origin.y;
    clock.advance(0.1);
    EXPECT_LT(arriving->layer()->presentation().frame().origin.y, finalY);
    clock.advance(0.5);

    // And the opposite: 5 below the open 2 comes in from the bottom, 2 leaves towards the top.
    toggle(5);
    EXPECT_EQ(shownRows(2), 0);
    EXPECT_EQ(leavingTop(), 135 - 45); // section 2's rows, one row higher
    auto arriving5 = panel->tableView()->cellForRowAtIndexPath({5, 1});
    ASSERT_TRUE(arriving5);
    const double final5 = arriving5->frame().origin.y;
    clock.advance(0.1);
    EXPECT_GT(arriving5->layer()->presentation().frame().origin.y, final5);
    clock.advance(0.5);

    // Toggling the open header closes it, the rows out towards the top; a tap does the same.
    toggle(5);
    EXPECT_EQ(shownRows(5), 0);
    EXPECT_EQ(leavingTop(), 270 - 45);
    EXPECT_FALSE(header(5)->isSelected());
    EXPECT_EQ(source()->openSectionIndex(), RiloSectionAnimationDataSource::notFound);
    EXPECT_TRUE(panel->catViewClose());
    tapHeader(1);
    EXPECT_EQ(shownRows(1), 3);
    tapHeader(1);
    EXPECT_EQ(shownRows(1), 0);
    EXPECT_FALSE(header(1)->isSelected());
}

TEST_F(QKVFilterListLeftControllerTest, TheRefreshOpensTheCurrentSectionAndTheFirstOpeningClosesIt)
{
    panel->menuController(*menu, panel); // nothing current with sub-categories yet
    list_->current = source()->sectionItems()[1][2]
        ? std::dynamic_pointer_cast<KestoFoldSectionSubListCategoryItem>(source()->sectionItems()[1][2])
              ->categoryVo
        : nullptr;
    ASSERT_EQ(list_->current->urlName, "qunzi");
    panel->menuController(*menu, panel);
    panel->tableView()->layoutSubviews();
    EXPECT_TRUE(source()->closeAutomatical());
    EXPECT_EQ(shownRows(1), 3); // the section holding the current category is open
    EXPECT_TRUE(header(1)->isSelected());
    EXPECT_FALSE(header(4)->isSelected());
    // The current category's row is highlighted.
    EXPECT_EQ(panel->tableView()->indexPathForSelectedRow(), (IndexPath {1, 2}));
    auto cell = std::dynamic_pointer_cast<KestoFoldSectionSubListCategoryCell>(
        panel->tableView()->cellForRowAtIndexPath({1, 2}));
    ASSERT_TRUE(cell);
    cell->layoutSubviews();
    EXPECT_EQ(cell->labelText()->backgroundColor(), platform::Color::fromRGB(0xF0F0F0));
    EXPECT_EQ(cell->labelText()->frame(), (platform::Rect {{80, 0}, {160, 45}}));

    // The first opening also closes the section that was marked open.
    tapHeader(2);
    EXPECT_EQ(shownRows(1), 0);
    EXPECT_FALSE(header(1)->isSelected());
    EXPECT_TRUE(header(1)->firstClick());
    EXPECT_FALSE(source()->closeAutomatical());
    clock.advance(0.5);
    tapHeader(5);
    EXPECT_EQ(shownRows(2), 0);
    EXPECT_EQ(shownRows(5), 3);

    // Before the view loads the refresh does nothing.
    auto fresh = QKVFilterListLeftController::make();
    fresh->setMenu(menu);
    fresh->menuController(*menu, fresh);
    EXPECT_EQ(fresh->dataSource(), nullptr);
}

TEST_F(QKVFilterListLeftControllerTest, PicksGoToTheListOrTheChannel)
{
    std::shared_ptr<Channel> channel;
    platform::Storyboard::registerFactory("KestoMuYing", "KestoMuYingMainVCL", [&] {
        channel = platform::makeShared<Channel>();
        return channel;
    });
    // A header without sub-categories is a top-level pick.
    tapHeader(6);
    ASSERT_EQ(list_->picks.size(), 1u);
    EXPECT_EQ(list_->picks[0].first->urlName, "kesmeishi");
    EXPECT_FALSE(list_->picks[0].second);
    EXPECT_EQ(list_->arrowSwitches, 1);
    // A sub-category row.
    tapHeader(2);
    EXPECT_TRUE(touch::tapRow(*panel->tableView(), {2, 3}));
    ASSERT_EQ(list_->picks.size(), 2u);
    EXPECT_EQ(list_->picks[1].first->urlName, "shouna");
    EXPECT_TRUE(list_->picks[1].second);
    // The current record again only takes the drop-down away.
    EXPECT_TRUE(touch::tapRow(*panel->tableView(), {2, 3}));
    EXPECT_EQ(list_->picks.size(), 2u);
    EXPECT_EQ(list_->arrowSwitches, 3);

    // Mother and baby opens the channel with the record, outside today mode.
    const auto baby = KestoCatVoSingleton::sharedInstance().bigCat[3];
    ASSERT_EQ(baby->urlName, "muying");
    tapHeader(3);
    clock.advance(0.5);
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->paramDict()["catVo"].object(), baby);
    EXPECT_EQ(list_->picks.size(), 2u);
    list_->today = true;
    menu->navigationController()->popToRootViewControllerAnimated(false); // back from the channel
    clock.advance(0.5);
    tapHeader(3);
    EXPECT_EQ(list_->picks.size(), 3u);
}

TEST_F(QKVFilterListLeftControllerTest, HeaderLooksByScreen)
{
    EXPECT_EQ(KestoFoldSectionCategoryHeaderView::spacedName("女装"), "女      装");
    EXPECT_EQ(KestoFoldSectionCategoryHeaderView::spacedName("鞋包类"), "鞋 包 类");
    EXPECT_EQ(KestoFoldSectionCategoryHeaderView::spacedName("数码家电"), "数码家电");
    EXPECT_EQ(header(1)->titleForState(platform::ControlStateNormal), "女      装");
    const struct {
        double width, height, arrow, label;
    } screens[] = {{320, 568, 220, 80}, {375, 667, 247, 107}, {414, 736, 267, 127}};
    for (const auto& s : screens) {
        platform::screen().width = s.width;
        platform::screen().height = s.height;
        auto h = KestoFoldSectionCategoryHeaderView::initWithFrame(
            {{0, 0}, {s.width, 45}}, KestoCatVoSingleton::sharedInstance().bigCat[1], 1, nullptr, menu);
        EXPECT_EQ(h->sepLineImg()->frame().origin.x, s.arrow) << s.width;
        EXPECT_TRUE(std::dynamic_pointer_cast<platform::GradientLayer>(h->layer()));
        EXPECT_EQ(KestoFoldSectionSubLabelX(), s.label) << s.width;
    }
    // Arrows show only for categories with sub-categories; the line only while open.
    auto folding = header(1);
    folding->layoutSubviews();
    EXPECT_FALSE(folding->sepLineImg()->isHidden());
    EXPECT_TRUE(folding->lineLayer()->isHidden());
    EXPECT_TRUE(header(4)->sepLineImg()->isHidden());
}

} // namespace
