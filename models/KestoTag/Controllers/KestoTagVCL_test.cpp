#include "models/KestoTag/Controllers/KestoTagVCL.h"

#include <gtest/gtest.h>

#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCatVoSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionVCL.h"
#include "models/KestoTag/Components/QKVMenuController.h"
#include "models/KestoTag/Controllers/KestoTagListOpener.h"
#include "models/KestoTag/Views/KestoTagCells.h"
#include "platform/device/Screen.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WindowKeys.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"

namespace {

using platform::Value;

// A flat list in which parent_url_name ties a sub-category to its top category. Of the six entries
// with an empty parent, two end up in the special row and four in the left list. 数码 has no
// children, which the at-once opening test depends on.
const char* tags = R"([
 {"tag_id": 20, "category_name": "20元封顶", "url_name": "fengding", "parent_url_name": ""},
 {"tag_id": 2, "category_name": "女装", "url_name": "kesfushi", "parent_url_name": ""},
 {"tag_id": 21, "category_name": "上衣", "url_name": "shangyi", "parent_url_name": "kesfushi"},
 {"tag_id": 22, "category_name": "裤裙", "url_name": "kuqun", "parent_url_name": "kesfushi"},
 {"tag_id": 1, "category_name": "9.9包邮", "url_name": "baoyou", "parent_url_name": ""},
 {"tag_id": 8, "category_name": "母婴", "url_name": "kesmuying", "parent_url_name": ""},
 {"tag_id": 23, "category_name": "婴幼服饰", "url_name": "yingyoufushi", "parent_url_name": "kesmuying"},
 {"tag_id": 5, "category_name": "居家", "url_name": "kesjujia", "parent_url_name": ""},
 {"tag_id": -3, "category_name": "热卖", "url_name": "remai", "parent_url_name": "kesjujia"},
 {"tag_id": 9, "category_name": "数码", "url_name": "kesdianqi", "parent_url_name": ""}])";

// A screen the router opens, keeping what it was opened with.
struct Opened : QKBaseViewCTL {
    using QKBaseViewCTL::QKBaseViewCTL;
};

// The category list as the menu's root holds it.
struct FakeList : QKBaseViewCTL, KestoTagMenuScreen {
    using QKBaseViewCTL::QKBaseViewCTL;
    // Weak, so the fake does not keep a popped menu alive.
    std::weak_ptr<QKVMenuController> menu;
    void setMenu(const std::shared_ptr<QKVMenuController>& m) override { menu = m; }
};

// Shows the tab in a navigation controller and waits for its first load, so a test body starts
// with filled lists and row 0 selected.
class KestoTagVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The reply has to be in place before the tab is shown, since showing it leads to the
        // request.
        server.reply("/UrlBase/v6/tags", LoopbackReply::json(tags));
        KestoTagVCL::registerClass();
        KestoSearchSuggestionVCL::registerClass();
        for (const auto& [storyboard, identifier] : std::vector<std::pair<std::string, std::string>> {
                 {"KestoMobileRecharge", "KestoMobileRechargeVCL"}, {"QKVWebViewCTL", "KestoWebVCL"},
                 {"KestoMuYing", "KestoMuYingMainVCL"}, {"KestoSearchHomeVCL", "KestoSearchHomeVCLID"}})
            platform::Storyboard::registerFactory(storyboard, identifier, [this] {
                // A new screen is made per opening and kept here, so its parameters can still be
                // read after it is popped.
                auto screen = platform::makeShared<Opened>();
                opened.push_back(screen);
                return screen;
            });
        platform::Storyboard::registerFactory("KestoTagList", "KestoTagListNavigation", [this] {
            // Replaced at each opening, so list is the latest category list and stays null until a
            // first one opens.
            list = platform::makeShared<FakeList>();
            return platform::NavigationController::make(list);
        });
        platform::Storyboard::registerInitialViewController("KestoTagList", "KestoTagListNavigation");
        tab = std::dynamic_pointer_cast<KestoTagVCL>(
            platform::Storyboard::storyboardWithName("KestoTag")
                ->instantiateViewControllerWithIdentifier("KestoTagVCL"));
        // A fatal failure in SetUp makes the test framework skip the body, so the tests may use
        // tab without checking it.
        ASSERT_TRUE(tab);
        navigation = showNavigation(tab);
        ASSERT_TRUE(waitForLoad());
    }
    void TearDown() override
    {
        // The factories above capture this fixture, so they must leave the registry before it is
        // destroyed.
        platform::Storyboard::unregisterAll();
        LoopbackScreenTest::TearDown();
    }
    bool waitForLoad()
    {
        return waitUntil([&] { return tab->asyncFlag(); });
    }
    // The last screen the router opened, with its "_standard_identifier".
    std::string lastForward() const
    {
        // The result has the form storyboard@identifier, or is empty if nothing was opened.
        // Popping does not shorten the record.
        if (opened.empty()) return "";
        return opened.back()->paramDict()["_standard_identifier"].stringValue();
    }
    std::vector<std::string> leftNames() const
    {
        std::vector<std::string> names;
        // Expects left items with a name throughout: the cast result and the optional name are
        // dereferenced unchecked.
        for (const auto& row : tab->leftListVCL()->leftModel()->items())
            names.push_back(*std::dynamic_pointer_cast<KestoTagLeftItem>(row)->categoryVo->categoryName);
        return names;
    }
    std::shared_ptr<KestoCategoryVo> leftCategory(int row) const
    {
        // Hands back the model's own object, so a test can check by identity that this category
        // reached the opened screen. The row is not range-checked; with the reply above it runs
        // from 0 to 3.
        return std::dynamic_pointer_cast<KestoTagLeftItem>(tab->leftListVCL()->leftModel()->items()[row])
            ->categoryVo;
    }

    std::shared_ptr<KestoTagVCL> tab;
    std::shared_ptr<platform::NavigationController> navigation;
    std::vector<std::shared_ptr<Opened>> opened;
    std::shared_ptr<FakeList> list;
};

TEST_F(KestoTagVCLTest, LoadsTheTablesAndSelectsTheFirstRow)
{
    EXPECT_EQ(leftNames(), (std::vector<std::string> {"女装", "母婴", "居家", "数码"}));
    auto left = tab->leftListVCL()->tableView();
    EXPECT_EQ(left->indexPathForSelectedRow(), (platform::IndexPath {0, 0}));
    // The special row's four buttons.
    auto row
        = std::dynamic_pointer_cast<KestoTagHorizontalCell>(tab->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    std::vector<std::string> titles;
    // Hidden buttons are left out. The first two titles, 充值 and 彩票, do not come from the tags
    // reply.
    for (const auto& button : row->buttons())
        if (!button->isHidden()) titles.push_back(*button->titleForState(platform::ControlStateNormal));
    EXPECT_EQ(titles, (std::vector<std::string> {"充值", "彩票", "20元封顶", "9.9包邮"}));
    // The right list shows the first category's rows: its all-of record and two.
    const auto& rows = tab->rightListVCL()->rightModel()->items();
    // Three records at three to a row make one row: 全部女装 on the left, 上衣 in the middle and 裤裙 on
    // the right.
    ASSERT_EQ(rows.size(), 1u);
    auto three = std::dynamic_pointer_cast<KestoTagRightItem>(rows[0]);
    EXPECT_EQ(three->leftCatVo->categoryName, "全部女装");
    EXPECT_EQ(three->rightCatVo->urlName, "kuqun");
    // Sizes for the 375-point screen.
    EXPECT_EQ(left->frame().size.width, 105);
    EXPECT_EQ(tab->rightListVCL()->tableView()->frame().origin.x, 105);
    EXPECT_EQ(tab->rightListVCL()->tableView()->frame().size.width, 270);

    // In the tab container the view is short of the 49-point tab bar; the lists still reach its
    // foot: their height is the screen's less the row, the bar, the tab bar and the status strip.
    tab->view()->setFrame(platform::Rect::make(0, 0, 375, 667 - 49));
    tab->view()->layoutIfNeeded();
    // The lists start below the special row, which is 65 points high.
    const double top = tab->tableView()->frame().origin.y + 65;
    EXPECT_EQ(left->frame(), platform::Rect::make(0, top, 105, 667 - 65 - 44 - 48 - 20));
    EXPECT_EQ(tab->rightListVCL()->tableView()->frame(), platform::Rect::make(105, top, 270, 490));
    // The height works out at 490, so the foot of the 618-point view is reached when top is at
    // least 128.
    EXPECT_GE(left->frame().maxY(), tab->view()->bounds().size.height);

    // The tab shown again reloads and selects row 0 again.
    EXPECT_TRUE(touch::tapRow(*left, {0, 2}));
    // SetUp has already caused a request, so the wait looks for a count above this one, not for a
    // first request.
    const auto before = server.requestCount("/UrlBase/v6/tags");
    tab->loadItems();
    waitUntil([&] { return server.requestCount("/UrlBase/v6/tags") > before; });
    clock.advance(0.1);
    waitUntil([&] { return tab->leftListVCL()->indexPathSave().row == 0; });
    EXPECT_EQ(left->indexPathForSelectedRow(), (platform::IndexPath {0, 0}));

    // A look at it: the view's grey and the selected row's red text.
    tab->view()->layoutIfNeeded();
    auto image = platform::renderWindow(*window);
    keepRender("tag-tab-375x667.png", image);
    ASSERT_TRUE(image);
    EXPECT_EQ(tab->view()->backgroundColor(), platform::Color::fromRGB(0xF9F9F9));
    auto selected = std::dynamic_pointer_cast<KestoTagLeftCell>(left->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(selected);
    selected->layoutSubviews();
    EXPECT_EQ(selected->titleLabel()->textColor(), platform::Color::fromRGB(0xE63B53));
}

TEST_F(KestoTagVCLTest, PicksOpenTheirScreens)
{
    auto& store = KestoCatVoSingleton::sharedInstance();
    const auto all = store.bigCat[0];
    ASSERT_EQ(all->categoryName, "全部");
    // The picks' routing, with categories made here rather than drawn from the tags reply.
    // "全部" logs allc and opens the list in the menu.
    tab->handleTagRight(all);
    clock.advance(0.5);
    ASSERT_TRUE(list);
    auto menu = std::dynamic_pointer_cast<QKVMenuController>(navigation->topViewController());
    ASSERT_TRUE(menu);
    EXPECT_EQ(list->menu.lock(), menu);
    // Compares object identity: the list gets the picked category itself, not a copy.
    EXPECT_EQ(list->paramDict()["catVo"].object(), all);
    EXPECT_FALSE(list->paramDict()["bigName"]);
    EXPECT_TRUE(menu->leftViewController() && menu->rightViewController());
    // Unanimated, so the tab is on top again at once and the next pick starts from the same state.
    navigation->popToRootViewControllerAnimated(false);

    // The whole mother-and-baby channel, then one sub-category of it.
    const auto baby = leftCategory(1);
    // The reply says "kesmuying", yet the loaded category carries "muying". The hand-made
    // sub-category below has to name its parent in this loaded form to be routed to the channel.
    ASSERT_EQ(baby->urlName, "muying");
    tab->handleTagRight(baby);
    clock.advance(0.5);
    EXPECT_EQ(lastForward(), "KestoMuYing@KestoMuYingMainVCL");
    EXPECT_EQ(opened.back()->paramDict()["catVo"].object(), baby);
    navigation->popToRootViewControllerAnimated(false);
    auto sub = std::make_shared<KestoCategoryVo>();
    sub->urlName = "yingyoufushi";
    sub->categoryName = "婴幼服饰";
    sub->parentUrlName = "muying";
    tab->handleTagRight(sub);
    clock.advance(0.5);
    // The whole channel was opened with the category under catVo; a sub-category passes its url
    // name and its display name instead.
    EXPECT_EQ(opened.back()->paramDict()["urlName"].stringValue(), "yingyoufushi");
    EXPECT_EQ(opened.back()->paramDict()["catName"].stringValue(), "婴幼服饰");
    navigation->popToRootViewControllerAnimated(false);

    // A negative id takes the big name of its parent's left row, or none without a match.
    auto hot = std::make_shared<KestoCategoryVo>();
    // With id -3 and parent "kesjujia", the lookup finds the left row 居家 and passes that name as
    // bigName.
    hot->categoryId = -3;
    hot->urlName = "remai";
    hot->parentUrlName = "kesjujia";
    tab->handleTagRight(hot);
    clock.advance(0.5);
    EXPECT_EQ(list->paramDict()["bigName"].stringValue(), "居家");
    navigation->popToRootViewControllerAnimated(false);
    // The same category is reused with an unmatched parent. The new opening replaces list, so the
    // 居家 of the previous one cannot be what is read below.
    hot->parentUrlName = "nowhere";
    tab->handleTagRight(hot);
    clock.advance(0.5);
    EXPECT_FALSE(list->paramDict()["bigName"]);
    navigation->popToRootViewControllerAnimated(false);

    // The lottery page and the top-up screen from the special row's buttons.
    auto row
        = std::dynamic_pointer_cast<KestoTagHorizontalCell>(tab->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    EXPECT_TRUE(touch::tapButton(*row, "彩票"));
    clock.advance(0.5);
    EXPECT_EQ(lastForward(), "QKVWebViewCTL@KestoWebVCL");
    // The out-link host resolves to the loopback server here, under its own path prefix.
    EXPECT_EQ(opened.back()->paramDict()["url"].stringValue(), server.url("/OutLinkHost/m/caipiao/"));
    navigation->popToRootViewControllerAnimated(false);
    EXPECT_TRUE(touch::tapButton(*row, "充值"));
    clock.advance(0.5);
    EXPECT_EQ(lastForward(), "KestoMobileRecharge@KestoMobileRechargeVCL");
}

TEST_F(KestoTagVCLTest, ALeftRowWithoutSubCategoriesOpensItsListAtOnce)
{
    auto left = tab->leftListVCL()->tableView();
    // The saved path is {0, 0} after the load, so this tap repeats the current choice.
    EXPECT_TRUE(touch::tapRow(*left, {0, 0})); // the saved row: nothing
    clock.advance(0.5);
    EXPECT_FALSE(list);
    EXPECT_TRUE(touch::tapRow(*left, {0, 2}));
    clock.advance(0.5);
    EXPECT_EQ(tab->leftListVCL()->indexPathSave().row, 2);
    // 居家 has sub-categories: its rows show and nothing opens.
    EXPECT_FALSE(list);
    EXPECT_EQ(std::dynamic_pointer_cast<KestoTagRightItem>(tab->rightListVCL()->rightModel()->items()[0])
                  ->leftCatVo->categoryName,
        "全部居家");
    // 数码 has none: its one-button row shows and its list opens at once.
    EXPECT_TRUE(touch::tapRow(*left, {0, 3}));
    clock.advance(0.5);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->paramDict()["catVo"].object(), leftCategory(3));
    EXPECT_EQ(std::dynamic_pointer_cast<KestoTagRightItem>(tab->rightListVCL()->rightModel()->items()[0])
                  ->leftCatVo->categoryName,
        "全部数码");
}

TEST_F(KestoTagVCLTest, TheSearchOpensTheSearchPageWithTheTrimmedWord)
{
    EXPECT_TRUE(touch::tap(tab->searchButton()));
    clock.advance(0.5);
    auto bar = tab->qkSearchBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame().origin.x, 0);
    ASSERT_TRUE(tab->suggestionVCL());
    // The Return key below is sent to the window, not to the field, so the field must hold the
    // focus by then.
    EXPECT_TRUE(bar->searchTextField()->isFirstResponder());
    // Two spaces before the word and one after it; the keyword must arrive without them.
    EXPECT_TRUE(touch::typeInto(*bar->searchTextField(), "  连衣裙 "));
    EXPECT_TRUE(platform::passWindowKey(platform::WindowKey::Return, {})); // the keyboard's search key
    clock.advance(0.5);
    EXPECT_EQ(lastForward(), "KestoSearchHomeVCL@KestoSearchHomeVCLID");
    EXPECT_EQ(opened.back()->paramDict()["keyword"].stringValue(), "连衣裙");
    EXPECT_FALSE(tab->suggestionVCL());
    // The local bar still owns the search bar here, so a null result means the tab has let go of
    // its weak reference itself, not that the bar was destroyed.
    EXPECT_FALSE(tab->qkSearchBar());
}

} // namespace
