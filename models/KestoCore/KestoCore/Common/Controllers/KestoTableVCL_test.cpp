/*
 * Drives a list screen through paging, load errors, refresh and scrolling, with a model whose
 * loads the test ends by hand. Showing the screen runs its viewDidLoad, which asks for page 1, so
 * a test starts with one load outstanding. answer or fail then runs the kept completion or
 * failure, the screen reacts, and the test reads the table's rows, the tagged views and the
 * model's page. Time moves only through clock.advance, and the network status and the forward
 * delegate are shared singletons that have to be set again for each screen.
 */
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoActivityLabel.h"
#include "models/KestoCore/KestoCore/Common/Components/RefreshHeader/KestoRefreshTableHeaderView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoNetworkNotReachableTipView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// Differs from a load-more item only by its type, which is what resetLoadMoreItem goes by.
class Row : public Object { };

// A model whose pages the test answers by hand.
class PageModel : public QKModel {
public:
    // The page number at each load, in order: {1, 2} means that page 2 was asked for exactly once.
    std::vector<int> asked;
    // The callbacks of the latest load only; a second load before an answer replaces them.
    Completion completion;
    Failure failure;

    void loadItems(const Dictionary&, Completion done, Failure failed) override
    {
        asked.push_back(pageNumber());
        completion = std::move(done);
        failure = std::move(failed);
    }
    // Ends the outstanding load with success. It needs a load to be outstanding, because the
    // completion is called unchecked. Page 1 replaces the list and later pages add to it.
    void answer(int rows, bool next)
    {
        auto& list = items();
        if (pageNumber() <= 1) list.clear();
        // The old load-more row goes before new rows are added, so that one at most stands, at the
        // end. Two pages of 10 with a next page give 10 + 10 + 1 = 21 items, not 22.
        if (!list.empty() && std::dynamic_pointer_cast<KestoLoadMoreItem>(list.back())) list.pop_back();
        for (int i = 0; i < rows; ++i)
            list.push_back(std::make_shared<Row>());
        setHasNext(next);
        if (next) {
            auto more = std::make_shared<KestoLoadMoreItem>();
            more->text = "努力加载中...";
            list.push_back(more);
        }
        // The rows, the next-page flag and the loading flag are all settled before the completion
        // runs, since the completion makes the screen rebuild its table from the model.
        setLoading(false);
        // Moved out before the call, so that a load started from inside the completion can store
        // its own callback without overwriting the one that is running.
        auto done = std::move(completion);
        done(nullptr);
    }
    // Ends the outstanding load with an error. It leaves the rows and the page number alone, so a
    // change in them afterwards is the screen's doing.
    void fail(int code, std::optional<std::string> message = std::nullopt)
    {
        auto error = std::make_shared<QKErrorDescription>();
        error->setErrorCode(code);
        error->setErrorMessage(std::move(message));
        auto failed = std::move(failure);
        failed(error);
    }
};

// A minimal list screen that follows the pattern expected of subclasses and records what the base
// asks of its bar.
class ListScreen : public KestoTableVCL {
public:
    using KestoTableVCL::KestoTableVCL;
    std::shared_ptr<PageModel> pages = std::make_shared<PageModel>();
    std::vector<bool> barShown;

    void viewDidLoad() override
    {
        // The table is set before the base's viewDidLoad runs, and the model before loadItems,
        // which does nothing without one.
        auto table = TableView::make(view()->bounds());
        table->setDelegate(weakAs<TableViewDelegate>());
        view()->addSubview(table);
        setTableView(table);
        KestoTableVCL::viewDidLoad();
        setModel(pages);
        addBackButton(*this);
        addHeaderRefreshView();
        loadItems();
    }
    // Starts below the 20-point status strip and the 44-point bar and ends at 64 + 603 = 667. Tips
    // and the page loader take this frame.
    Rect getLoadingRect() override { return Rect::make(0, 64, 375, 603); }
    void displayNavBar(bool show) override { barShown.push_back(show); }
};

class LoginRecorder : public KestoForwardDelegate {
public:
    int logins = 0;
    void openLoginPage(const Value&) override { ++logins; }
};

// Walks the view tree depth first. Only a label's own hidden flag counts: labels inside a hidden
// parent are still collected.
void collectTexts(View& view, std::vector<std::string>& out)
{
    if (auto label = dynamic_cast<Label*>(&view); label && label->hasText() && !label->isHidden())
        out.push_back(*label->text());
    for (const auto& sub : view.subviews())
        collectTexts(*sub, out);
}

class KestoTableVCLTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The status lives in a shared singleton, so it is set before the screen loads; otherwise
        // a 0 left by another test would carry over.
        QKNetworkApiAdapter::sharedInstance().setNetworkStatus(2);
        screen = makeShared<ListScreen>();
        showNavigation<QKUINavigationController>(screen);
        table = screen->tableView();
    }
    void TearDown() override
    {
        // The table and the screen are let go before the window they were shown in is torn down.
        table.reset();
        screen.reset();
        WindowTest::TearDown();
    }
    // Null when the last item is of another type. The list must not be empty, since back() has no
    // meaning then.
    std::shared_ptr<KestoLoadMoreItem> loadMoreRow() const
    {
        return std::dynamic_pointer_cast<KestoLoadMoreItem>(screen->pages->items().back());
    }
    // Needs at least one row. Both layouts are forced because the last row's cell has to be
    // displayed for the screen to ask for the next page.
    void scrollToEnd()
    {
        const int rows = table->numberOfRowsInSection(0);
        table->scrollToRowAtIndexPath(IndexPath::make(rows - 1, 0), TableViewScrollPosition::Bottom, false);
        window->layoutIfNeeded();
        table->layoutIfNeeded();
    }
    std::vector<std::string> toastTexts()
    {
        std::vector<std::string> texts;
        if (auto toast = window->viewWithTag(kQKTipTag)) collectTexts(*toast, texts);
        return texts;
    }
    // Null both without a tip and for a tip without a picture, so a test for a missing tip looks
    // for the tag instead.
    ImagePtr tipPicture(int tag)
    {
        auto tip = std::dynamic_pointer_cast<KestoScreenTipBaseView>(screen->view()->viewWithTag(tag));
        return tip ? tip->centerImageView()->image() : nullptr;
    }

    std::shared_ptr<ListScreen> screen;
    std::shared_ptr<TableView> table;
};

TEST_F(KestoTableVCLTest, PagesAsTheLoadMoreRowAppearsAndRetriesAFailedPageOnATap)
{
    EXPECT_EQ(screen->pages->asked, std::vector<int> {1});
    EXPECT_TRUE(screen->view()->viewWithTag(kKestoPageLoadingViewTag))
        << "the page loader while the list is empty";
    EXPECT_EQ(table->separatorStyle(), TableViewCellSeparatorStyle::None);
    EXPECT_TRUE(screen->view()->viewWithTag(kKestoStatusStripTag));

    screen->pages->answer(10, true);
    EXPECT_FALSE(screen->view()->viewWithTag(kKestoPageLoadingViewTag));
    ASSERT_EQ(table->numberOfRowsInSection(0), 11);
    // Brings row 10, the load-more row after the 10 data rows, into view, which by itself must ask
    // for page 2.
    scrollToEnd();
    EXPECT_EQ(screen->pages->asked, (std::vector<int> {1, 2}));
    EXPECT_TRUE(loadMoreRow()->loading);
    auto row
        = std::dynamic_pointer_cast<KestoLoadMoreCell>(table->cellForRowAtIndexPath(IndexPath::make(10, 0)));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->activityLabel()->isAnimating());
    EXPECT_FALSE(row->lineLayer()) << "the load-more row has no bottom line";
    scrollToEnd(); // the row shows again while the page loads: nothing more is asked
    EXPECT_EQ(screen->pages->asked.size(), 2u);

    screen->pages->answer(10, true);
    ASSERT_EQ(table->numberOfRowsInSection(0), 21);
    scrollToEnd();
    EXPECT_EQ(screen->pages->asked.back(), 3);

    // Page 3 fails with 500: the row waits for a tap, the page steps back, nothing else shows.
    screen->pages->fail(500);
    // The same item is held across the tap below, so the later checks prove that it was changed in
    // place and not replaced.
    auto more = loadMoreRow();
    EXPECT_FALSE(more->loading);
    EXPECT_TRUE(more->waitForLoading);
    EXPECT_EQ(more->text, "加载失败，点击重新加载");
    // Asking for page 3 had already moved the number to 3. The failure steps it back to 2, so that
    // the tap asks for 3 again instead of skipping to 4.
    EXPECT_EQ(screen->pages->pageNumber(), 2);
    EXPECT_FALSE(screen->view()->viewWithTag(kKestoPageTipTag));
    EXPECT_TRUE(toastTexts().empty());
    EXPECT_EQ(table->numberOfRowsInSection(0), 21) << "no row already shown is lost";
    scrollToEnd();
    EXPECT_EQ(screen->pages->asked.size(), 3u) << "a waiting row does not page by itself";

    // Row 20 is the load-more row that follows the 20 data rows.
    EXPECT_TRUE(touch::tapRow(*table, IndexPath::make(20, 0)));
    EXPECT_EQ(screen->pages->asked.back(), 3);
    EXPECT_EQ(more->text, "努力加载中...");
    EXPECT_FALSE(more->waitForLoading);
    // The last page brings no load-more row: 20 rows and 5 more make 25.
    screen->pages->answer(5, false);
    EXPECT_EQ(table->numberOfRowsInSection(0), 25);
}

TEST_F(KestoTableVCLTest, AFailedPageAtOneStaysOnOne)
{
    screen->pages->answer(3, true);
    auto more = loadMoreRow();
    // The step back stops at page 1, though the item is still reset and true returned. An item of
    // another type gives false.
    EXPECT_TRUE(screen->resetLoadMoreItem(more));
    EXPECT_EQ(screen->pages->pageNumber(), 1);
    EXPECT_FALSE(screen->resetLoadMoreItem(std::make_shared<Row>()));

    // Sectioned rows: the walk stops at the first reset item of a section and goes on.
    auto first = std::make_shared<KestoTableRows>();
    auto a = std::make_shared<KestoLoadMoreItem>();
    auto b = std::make_shared<KestoLoadMoreItem>();
    first->rows = {std::make_shared<Row>(), a, b};
    auto c = std::make_shared<KestoLoadMoreItem>();
    auto d = std::make_shared<KestoLoadMoreItem>();
    screen->pages->setItems({first, c, d});
    // Each reset item costs one page: a takes 5 to 4 and ends its section, so b is untouched; c
    // takes 4 to 3 and ends the walk, so d is untouched.
    screen->pages->setPageNumber(5);
    screen->resetLoadMoreState();
    EXPECT_TRUE(a->waitForLoading);
    EXPECT_FALSE(b->waitForLoading);
    EXPECT_TRUE(c->waitForLoading);
    EXPECT_FALSE(d->waitForLoading);
    EXPECT_EQ(screen->pages->pageNumber(), 3);
}

// One load failure and what has to show for it. The first fields set up the screen and the error,
// those from picture on are the expected outcome.
struct ErrorCase {
    const char* name;
    // The shared network status at the moment of failure; 0 means no network.
    int network;
    int code;
    int rowsShown; // 0: the first page fails on an empty list
    // The page that fails. Past page 1 the load-more row becomes the retry row; on page 1 that
    // happens only with needShowLoadMore.
    int page;
    bool needShowLoadMore;
    const char* picture; // the full-page tip's, or nullptr for none
    const char* toast; // or nullptr
    bool banner;
    bool login;
    bool retryRow;
};

TEST_F(KestoTableVCLTest, LoadErrorsChooseTipTextRowBannerOrLogin)
{
    // An empty list gets a full-page tip, while a list with rows keeps them and gets a text, a
    // banner or a retry row. Codes from 500 up count as server errors, so 10001 gets the same
    // picture and text as 500, whereas 0 and 200 count as network trouble.
    const ErrorCase cases[] = {
        {"server error on an empty list", 2, 500, 0, 1, false, "bundle://message_server_error@2x.png",
            nullptr, false, false, false},
        {"not found on an empty list", 2, 404, 0, 1, false, "bundle://message_server_error@2x.png", nullptr,
            false, false, false},
        {"time-out on an empty list", 1, 0, 0, 1, false, "bundle://message_network_error@2x.png", nullptr,
            false, false, false},
        {"no network on an empty list", 0, 0, 0, 1, false, "bundle://message_network_not_reachable@2x.png",
            nullptr, false, false, false},
        {"no network with rows", 0, 0, 3, 1, false, nullptr, nullptr, true, false, false},
        {"server error on a refresh with rows", 2, 502, 3, 1, false, nullptr, "工程师们正在抢修，请稍后再试",
            false, false, false},
        {"bad reply on a refresh with rows", 2, 200, 3, 1, false, nullptr, "当前网络不稳定，请稍后再试",
            false, false, false},
        {"not found on page 2", 2, 404, 3, 2, false, nullptr, nullptr, false, false, true},
        {"page 1 with a retry row", 2, 500, 3, 1, true, nullptr, nullptr, false, false, true},
        {"login needed", 2, 401, 0, 1, false, nullptr, nullptr, false, true, false},
        {"a message from the service", 2, 10001, 0, 1, false, "bundle://message_server_error@2x.png",
            "库存不足", false, false, false},
        // The text tip already stands, so the service's message is dropped.
        {"a message under a text", 2, 10001, 3, 1, false, nullptr, "工程师们正在抢修，请稍后再试", false,
            false, false},
        {"no message at 10000", 2, 10000, 0, 1, false, "bundle://message_server_error@2x.png", nullptr, false,
            false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so that no tip, row or page number is left from the case
        // before.
        screen = makeShared<ListScreen>();
        showNavigation<QKUINavigationController>(screen);
        table = screen->tableView();
        auto logins = std::make_shared<LoginRecorder>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(logins);
        // Connected again, because the case before may have left the status at 0.
        QKNetworkApiAdapter::sharedInstance().setNetworkStatus(2);
        if (c.rowsShown) screen->pages->answer(c.rowsShown, true);
        screen->pages->setPageNumber(c.page);
        screen->setNeedShowLoadMore(c.needShowLoadMore);
        // Changed only once the rows are in, so that the list is filled as usual and just the
        // failure meets the new status.
        QKNetworkApiAdapter::sharedInstance().setNetworkStatus(c.network);
        // answer has used up the first load, so a second one is needed for fail to end. An
        // empty-list case fails the first load itself.
        if (c.rowsShown) screen->loadItems();
        screen->pages->fail(c.code, c.code == 10001 ? std::optional<std::string>("库存不足") : std::nullopt);

        if (c.picture) {
            EXPECT_EQ(tipPicture(kKestoPageTipTag), QKURLCache::sharedCache()->imageForURL(c.picture));
            // Without this check, two null pictures would compare equal above and a missing
            // picture would pass.
            EXPECT_TRUE(tipPicture(kKestoPageTipTag));
        } else {
            EXPECT_FALSE(screen->view()->viewWithTag(kKestoPageTipTag));
        }
        const auto texts = toastTexts();
        if (c.toast) {
            EXPECT_EQ(texts, std::vector<std::string> {c.toast});
        } else {
            // The streamed front() is evaluated only when the check fails, that is, when there is
            // a text to print.
            EXPECT_TRUE(texts.empty()) << texts.front();
        }
        EXPECT_EQ(static_cast<bool>(window->viewWithTag(KestoNetworkNotReachableTipViewTag)), c.banner);
        EXPECT_EQ(logins->logins, c.login ? 1 : 0);
        // With no rows the item list is empty and loadMoreRow must not be called.
        if (c.rowsShown) {
            EXPECT_EQ(loadMoreRow()->waitForLoading, c.retryRow);
        }
        EXPECT_TRUE(screen->netErrorDescription()) << "kept, also when the login opens";
        EXPECT_FALSE(screen->view()->viewWithTag(kKestoPageLoadingViewTag));
        clock.advance(3); // the toast and the banner go
        // The cases share one window, so a banner still standing here would be counted in the next
        // case.
        if (auto banner = window->viewWithTag(KestoNetworkNotReachableTipViewTag))
            banner->removeFromSuperview();
    }
}

TEST_F(KestoTableVCLTest, TheSearchPageLoadingRecommendationsShowsNoEmptyListTip)
{
    // The model finds the search page through its controller. With request type 3 the error must
    // show as a short text although the list is empty; with type 1 the full-page tip is back.
    auto search = std::make_shared<KestoSearchHomeModel>();
    auto page = makeShared<KestoSearchHomeVCL>();
    search->setController(page);
    page->setRequestType(3);
    screen->setModel(search);
    auto error = std::make_shared<QKErrorDescription>();
    error->setErrorCode(500);
    screen->dealError(error);
    EXPECT_FALSE(screen->view()->viewWithTag(kKestoPageTipTag));
    EXPECT_EQ(toastTexts(), std::vector<std::string> {"工程师们正在抢修，请稍后再试"});

    page->setRequestType(1);
    // Lets the first text go before the second error is dealt with.
    clock.advance(3);
    screen->dealError(error);
    EXPECT_TRUE(screen->view()->viewWithTag(kKestoPageTipTag));
}

TEST_F(KestoTableVCLTest, TheRefreshEndsWithItsMessageOrQuietlyAfterAnError)
{
    screen->pages->answer(3, true);
    auto header = screen->refreshHeaderView();
    ASSERT_TRUE(header);
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoRefreshTableHeaderView>(header)) << "the app's header";
    screen->doneLoadingHeaderRefresh();
    EXPECT_EQ(header->state(), RefreshTableFinished);
    EXPECT_EQ(header->finishMessage(), "刷新成功!");
    // The two steps bracket how long the success message stays: still there at 1.1 seconds, gone
    // by 1.3.
    clock.advance(1.1);
    EXPECT_EQ(header->state(), RefreshTableFinished);
    clock.advance(0.2);
    EXPECT_EQ(header->state(), RefreshTableNormal);

    // Only the presence of an error counts here: a description without code or message still ends
    // the refresh as failed.
    screen->setNetErrorDescription(std::make_shared<QKErrorDescription>());
    // Set by hand, as no refresh was started. After an error the header keeps this state, with the
    // failure message, and goes back to normal within 0.25 seconds.
    header->setState(RefreshTableLoading);
    screen->doneLoadingHeaderRefresh();
    EXPECT_EQ(header->state(), RefreshTableLoading);
    EXPECT_EQ(header->finishMessage(), "刷新失败!");
    clock.advance(0.25);
    EXPECT_EQ(header->state(), RefreshTableNormal);

    screen->startRefreshHeaderLoading();
    EXPECT_FALSE(screen->netErrorDescription()) << "a refresh forgets the last error";
}

TEST_F(KestoTableVCLTest, ScrollDirectionMovesInStepsOfSixAndTheBarFollowsTheDrag)
{
    screen->pages->answer(40, true);
    // Offsets a point apart, which no finger's drag lands on exactly: the scroll answers are told.
    screen->scrollViewWillBeginDragging(*table);
    // Moving the offset reaches scrollViewDidScroll because the screen is the table's delegate.
    // From 0, a move of 5 is too small to set a direction; 6 is enough.
    table->setContentOffset({0, 5});
    EXPECT_EQ(screen->directionCurrent(), 0u);
    table->setContentOffset({0, 6});
    EXPECT_EQ(screen->directionCurrent(), 1u);
    table->setContentOffset({0, 60});
    // Measured from the last position, 60: going back to 55 is a move of 5 and keeps direction 1,
    // while 54 is a move of 6 and turns it to 2.
    table->setContentOffset({0, 55});
    EXPECT_EQ(screen->directionCurrent(), 1u);
    table->setContentOffset({0, 54});
    EXPECT_EQ(screen->directionCurrent(), 2u);
    EXPECT_EQ(screen->lastPosition(), 54);
    // Shown again only above the drag's start; hidden only 44 points past it.
    screen->setPreviousContentOffset({0, 100});
    // Drops the calls made by the scrolling above.
    screen->barShown.clear();
    // With the start at 100, 120 is only 20 past it and changes nothing, 145 is 45 past it and
    // hides the bar, and 90 lies above it and shows the bar.
    table->setContentOffset({0, 120});
    table->setContentOffset({0, 145});
    table->setContentOffset({0, 90});
    EXPECT_EQ(screen->barShown, (std::vector<bool> {false, true}));
}

} // namespace
