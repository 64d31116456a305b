// The home list model against a real HTTP server: the head rows over the pages, the
// banner request, the fitting-room entrance, the deal positions and the rule on becoming
// active.
#include "models/KestoHome/Home/KestoHomeModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "models/KestoCore/KestoCore/Banner/KestoBannerModel.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBlankItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItem.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItem.h"
#include "models/KestoHome/Home/KestoHomeCategoryModel.h"
#include "models/KestoHome/Home/KestoHomeDataSource.h"
#include "models/KestoHome/Home/KestoHomeOperationModel.h"
#include "models/KestoHome/Home/KestoVirtualFittingEntranceItem.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// For id 101 this gives the title "好物101" and the price 990; the id alone tells the deals apart.
std::string dealJson(int id)
{
    return R"({"id":)" + std::to_string(id) + R"(,"short_title":"好物)" + std::to_string(id)
        + R"(","price":990})";
}

// Page p holds deals p01..p0n; "has_next" while p < pages.
std::string pageJson(int page, int count, bool hasNext)
{
    // Ids are page * 100 + i, so the third deal of page 2 is 203 and pages do not share ids as
    // long as they hold fewer than 100 deals.
    std::string objects;
    for (int i = 1; i <= count; ++i)
        objects += (i > 1 ? "," : "") + dealJson(page * 100 + i);
    return R"({"meta":{"has_next":)" + std::string(hasNext ? "1" : "0") + R"(},"objects":[)" + objects + "]}";
}

// One slot for each homekey from 1 to 7, enough to fill both operation rows.
std::string sevenSlots()
{
    std::string out = "[";
    for (int key = 1; key <= 7; ++key)
        out += (key > 1 ? "," : "") + std::string(R"({"title":"位)") + std::to_string(key) + R"(","homekey":)"
            + std::to_string(key) + "}";
    return out + "]";
}

// A recording delegate.
class Listener : public KestoHomeModelDelegate {
public:
    // Counts banner arrivals since the fixture was set up; it is not reset between loads.
    int bannerLoads = 0;
    std::size_t lastCount = 0;
    void homeModel(KestoHomeModel&, const std::vector<std::shared_ptr<KestoBannerVo>>& banners) override
    {
        ++bannerLoads;
        lastCount = banners.size();
    }
};

// Runs the model against a local server whose paging the tests steer through a few counters. Rows
// are compared as a string of letters, so one check covers kind, number and order together.
class KestoHomeModelTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        // Pages before the last are full with 20 deals and the last has lastPageDeals, so the
        // defaults give 20 + 20 + 5. The page named by failingPage answers 500 instead; 0 matches
        // no page the tests load.
        server.handle("/UrlBase/v4/deals", [this](const LoopbackRequest& request) {
            const int page = std::stoi(request.queryValue("page").value_or("1"));
            if (page == failingPage) return LoopbackReply::text("down", 500);
            return LoopbackReply::json(
                pageJson(page, page < pages ? 20 : lastPageDeals.load(), page < pages));
        });
        server.handle("/UrlBase/kesto/bannerv2.json", [this](const LoopbackRequest&) {
            ++bannerReplies;
            // Two banners, the second without a picture; both are expected to reach the model.
            return LoopbackReply::json(R"([{"id":5,"image_big_ios_url":"http://p/5.jpg"},{"id":6}])");
        });
        model = std::make_shared<KestoHomeModel>();
        listener = std::make_shared<Listener>();
        model->setDelegate(listener);
    }

    void storeSlots(const std::string& json) { KestoConfigManage().saveOperationModel(jsonDecode(json)); }

    // One page load; true when it completed.
    bool load(int page)
    {
        // The page is a property of the model, not an argument of the load, so it has to be set
        // before the request is built.
        model->setPageNumber(page);
        Awaited<std::shared_ptr<platform::Object>, QKErrorDescriptionPtr> answer;
        model->loadItems(Dictionary(), answer.completion(), answer.failure());
        EXPECT_TRUE(answer.wait());
        // One load must answer once, be it with completion or with failure.
        EXPECT_EQ(answer.calls(), 1);
        return answer.completed();
    }
    LoopbackRequest lastDealsRequest() const
    {
        const auto all = server.requests();
        // Searched from the newest back, since earlier loads leave requests to the same path.
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->path == "/UrlBase/v4/deals") return *it;
        ADD_FAILURE() << "no deals request";
        // The failure is already recorded; an empty request lets the caller's remaining checks
        // run.
        return {};
    }
    // Until the banner request's reply has been taken.
    void awaitBanners(int loads)
    {
        // Banners come by a request of their own and may arrive after the page load has completed,
        // so tests wait for them. The number is a total: 2 means the second arrival since the
        // set-up.
        EXPECT_TRUE(waitUntil([&] { return listener->bannerLoads >= loads; }));
    }
    bool entrance(const std::string& reply, int status = 200)
    {
        // The reply is set before the request goes out, and a later call replaces it for the same
        // path.
        server.reply("/UrlBase/dressroom/banner", LoopbackReply::json(reply, status));
        Awaited<std::shared_ptr<platform::Object>, QKErrorDescriptionPtr> answer;
        model->loadVirtualFittingEntranceItem(nullptr, answer.completion(), answer.failure());
        EXPECT_TRUE(answer.wait());
        // True says that the reply was taken, not that an entrance is shown: a reply without a
        // picture completes as well.
        return answer.completed();
    }
    // The rows as letters: B banner, C category, - separator, = entrance separator,
    // 1 and 2 the operation rows, E entrance, D deal, G grid, M load-more.
    std::string shape() const
    {
        // A row of an unknown kind becomes "?", so it breaks the comparison instead of going
        // unnoticed.
        std::string out;
        for (const auto& row : model->items()) {
            if (std::dynamic_pointer_cast<KestoBannerItem>(row))
                out += 'B';
            else if (std::dynamic_pointer_cast<KestoHomeCategoryItem>(row))
                out += 'C';
            else if (auto line = std::dynamic_pointer_cast<KestoBlankItem>(row))
                out += line->blankItemType == KestoHomeModel::entranceSeparatorType ? '=' : '-';
            else if (std::dynamic_pointer_cast<KestoHomeOperation1Item>(row))
                out += '1';
            else if (std::dynamic_pointer_cast<KestoHomeOperation2Item>(row))
                out += '2';
            else if (std::dynamic_pointer_cast<KestoVirtualFittingEntranceItem>(row))
                out += 'E';
            else if (std::dynamic_pointer_cast<KestoDealListItem>(row))
                out += 'D';
            else if (std::dynamic_pointer_cast<KestoDealListGridItem>(row))
                out += 'G';
            else if (std::dynamic_pointer_cast<KestoLoadMoreItem>(row))
                out += 'M';
            else
                out += '?';
        }
        return out;
    }
    // Repeats one letter, so twenty deal rows can be written as deals(20).
    static std::string deals(int n, char c = 'D') { return std::string(static_cast<std::size_t>(n), c); }

    // The handlers and the test body share these and may run on different threads, hence the
    // atomics.
    std::atomic<int> failingPage {0};
    std::atomic<int> pages {3};
    std::atomic<int> lastPageDeals {5};
    std::atomic<int> bannerReplies {0};
    std::shared_ptr<KestoHomeModel> model;
    std::shared_ptr<Listener> listener;
};

// Follows one list through its life: head rows alone, three pages, a restart at page 1, then
// rebuilds with changed slots and layout.
TEST_F(KestoHomeModelTest, PagesComeUnderTheHeadRowsWithTheHomeParametersAndTheBanners)
{
    // The slots, the user type and the identity are stored first, because the rows and the
    // requests below are built from them.
    storeSlots(sevenSlots());
    KestoDataModelSingleton::sharedInstance().setUserType(1);
    KestoConfigManage().saveUserIdentity(std::string("4"));
    model->wrapperTagItems(); // what the screen shows before any reply
    // The seven slots make two rows, one small and one large, with one separator after them.
    EXPECT_EQ(shape(), "BC-12-");

    ASSERT_TRUE(load(1));
    // The head rows shown before the reply are not doubled: page 1 builds the list anew.
    EXPECT_EQ(shape(), "BC-12-" + deals(20) + "M");
    const auto page = lastDealsRequest();
    for (const auto& [key, value] :
        LoopbackRequest::Pairs {{"page", "1"}, {"per_page", "20"}, {"user_type", "1"}, {"user_role", "4"}})
        EXPECT_EQ(page.queryValue(key), value) << key;
    // The stored identity serves twice, as the user_role sent with the page and as the model's
    // cId.
    EXPECT_EQ(model->cId(), std::optional<std::string>("4"));
    EXPECT_EQ(model->dealDetailFrom(), 0);

    awaitBanners(1);
    EXPECT_EQ(listener->lastCount, 2u);
    EXPECT_EQ(model->bannerItem()->bannerArray.size(), 2u);
    // The wait above made sure that a banner request exists, so this loop cannot pass by finding
    // none.
    for (const auto& request : server.requests()) {
        if (request.path != "/UrlBase/kesto/bannerv2.json") continue;
        for (const auto& [key, value] :
            LoopbackRequest::Pairs {{"cityid", "1"}, {"userType", "1"}, {"userRole", "4"}, {"unlock", "1"}})
            EXPECT_EQ(request.queryValue(key), value) << key;
        // No student identity has been stored, and the parameter is then left out, not sent empty.
        EXPECT_FALSE(request.queryValue("student"));
    }

    // Page 2 appends; the last page ends without the load-more row and asks no banners.
    ASSERT_TRUE(load(2));
    ASSERT_TRUE(load(3));
    // 20 + 20 + 5 deals under one set of head rows; the load-more row of the earlier pages is
    // gone.
    EXPECT_EQ(shape(), "BC-12-" + deals(45));
    // Still the one reply from page 1, so pages 2 and 3 asked for none.
    EXPECT_EQ(bannerReplies.load(), 1);
    EXPECT_EQ(model->deals().size(), 45u);

    // Page 1 again starts the rows over.
    ASSERT_TRUE(load(1));
    // The 45 deals are replaced by the 20 of page 1, and the banners are asked for a second time.
    EXPECT_EQ(shape(), "BC-12-" + deals(20) + "M");
    awaitBanners(2);

    // The rebuild for changed settings keeps the deals: fewer slots, no operation rows.
    storeSlots("[]");
    model->reloadItems();
    // With no slots left, the separator of the operation rows goes as well.
    EXPECT_EQ(shape(), "BC-" + deals(20) + "M");
    // And in grid rows after the layout switch.
    model->setDisplayAsGrid(true);
    // The rows are emptied but the deals are kept elsewhere in the model, so the reload can build
    // the grid from them without a request.
    model->items().clear();
    model->reloadItems();
    // A grid row holds two deals, so 20 deals make 10 rows.
    EXPECT_EQ(shape(), "BC-" + deals(10, 'G') + "M");
}

// Fixes how a missing, an empty and a real identity differ in cId and in the requests.
TEST_F(KestoHomeModelTest, IdentityStudentAndEmptyReplies)
{
    struct Case {
        std::optional<std::string> identity;
        std::optional<std::string> cId;
        std::string userRole;
    };
    // A missing and an empty identity send the same empty user_role, but cId keeps them apart:
    // none for the first, "0" for the second.
    const Case cases[] = {
        {std::nullopt, std::nullopt, ""},
        {std::string(""), std::string("0"), ""},
        {std::string("6"), std::string("6"), "6"},
    };
    // One page that is also the last, with no deals: the reply has an empty list and has_next 0.
    pages = 1;
    lastPageDeals = 0;
    for (const auto& c : cases) {
        KestoConfigManage().saveUserIdentity(c.identity);
        ASSERT_TRUE(load(1));
        EXPECT_EQ(model->cId(), c.cId);
        EXPECT_EQ(lastDealsRequest().queryValue("user_role"), c.userRole);
        // A page 1 without deals: the head rows alone, no load-more row.
        EXPECT_EQ(shape(), "BC-");
    }
    EXPECT_FALSE(model->userIsStudent());
    // The student mark is stored apart from the identity, so clearing the identity below leaves it
    // in force.
    KestoConfigManage().saveUserStudentIdentity(std::string("YES"));
    EXPECT_TRUE(model->userIsStudent());
    KestoConfigManage().saveUserIdentity(std::nullopt);
    const auto banner = KestoBannerModel::userBannerParameters();
    EXPECT_EQ(banner->objectForKey("student"), Value("1"));
    // Without an identity the banner parameters leave userRole out, while the deals request above
    // sends user_role empty.
    EXPECT_TRUE(banner->objectForKey("userRole").isNil());
    EXPECT_EQ(banner->objectForKey("cityid"), Value("1"));
}

// A page above 1 does not ask for banners when it succeeds, but does when it fails; the rows and
// the deals must stay as they were.
TEST_F(KestoHomeModelTest, AFailedPageStillAsksForTheBanners)
{
    ASSERT_TRUE(load(1));
    // The first arrival is awaited here so that the second one counted below comes from the failed
    // page.
    awaitBanners(1);
    ASSERT_TRUE(load(2));
    const auto rows = shape();
    failingPage = 3;
    EXPECT_FALSE(load(3));
    awaitBanners(2);
    EXPECT_EQ(shape(), rows);
    // Pages 1 and 2 remain, 20 deals each; nothing of page 3 is added.
    EXPECT_EQ(model->deals().size(), 40u);
}

// Takes the entrance through being held, shown, replaced, kept after a failure and removed, and
// checks the deal positions on the way.
TEST_F(KestoHomeModelTest, TheEntranceSitsUnderTheLargeSlotRowAndShiftsTheDealPositions)
{
    // The image address becomes the entrance's imageBigUrl and the name its title, as the checks
    // below show. Without the address no row would appear.
    const std::string picture = R"({"id":9,"name":"试衣间","image_ios_url":"http://p/room.png"})";
    // Without operation rows an entrance is held but not shown.
    ASSERT_TRUE(load(1));
    ASSERT_TRUE(entrance(picture));
    EXPECT_TRUE(model->virtualFittingEntranceItem());
    EXPECT_EQ(shape(), "BC-" + deals(20) + "M");

    // The rebuild that brings the operation rows shows it.
    storeSlots(sevenSlots());
    model->reloadItems();
    EXPECT_EQ(shape(), "BC-12=E-" + deals(20) + "M");
    EXPECT_EQ(model->virtualFittingEntranceItem()->dealVo->title, std::optional<std::string>("试衣间"));
    // Four head rows count here: category, small, large and entrance. Compare the 4 further down,
    // when the entrance is gone.
    EXPECT_EQ(model->productsSortId(9), 5); // first deal at row 8

    // A second entrance replaces the first in place.
    ASSERT_TRUE(entrance(R"({"id":10,"image_ios_url":"http://p/room2.png"})"));
    EXPECT_EQ(shape(), "BC-12=E-" + deals(20) + "M");
    EXPECT_EQ(*model->virtualFittingEntranceItem()->dealVo->imageBigUrl, "http://p/room2.png");
    EXPECT_EQ(model->findL<KestoVirtualFittingEntranceItem>(), 6);

    // A failure changes nothing; a reply without a picture removes the row and its line.
    EXPECT_FALSE(entrance("{}", 500));
    EXPECT_EQ(shape(), "BC-12=E-" + deals(20) + "M");
    // This reply succeeds and has an entry, but no picture, which is enough to take the entrance
    // away.
    ASSERT_TRUE(entrance(R"({"id":11,"name":"空"})"));
    EXPECT_FALSE(model->virtualFittingEntranceItem());
    EXPECT_EQ(shape(), "BC-12-" + deals(20) + "M");
    // The entrance and its line took two rows from the list, so row 7 stands where row 9 stood;
    // the result falls by one, as the line was not counted.
    EXPECT_EQ(model->productsSortId(7), 4); // first deal at row 6
    EXPECT_EQ(model->findL<KestoVirtualFittingEntranceItem>(), -1);

    model->items().clear();
    // A row index past the end of the list gives 0.
    EXPECT_EQ(model->productsSortId(7), 0);
}

// needReloadItems gives two answers, whether to reload and whether to load right now, and may
// change the model before it does. The table checks both.
TEST_F(KestoHomeModelTest, BecomingActiveReloadsAfterTwoHoursOrOnAnotherDay)
{
    enum class Rows { None, Some, SomeLoading };
    // The last three flags describe the model afterwards. emptied just means that it has no rows,
    // so it is also true for a case that began without them.
    struct Case {
        const char* name;
        std::optional<double> lastActiveAgo; // seconds before now; none: never in background
        double sinceRefresh; // seconds
        Rows rows;
        bool reload, loadNow;
        bool emptied, loading, pageOne;
    };
    const double day = 86400;
    // The two-hour limit includes its end: 7140 seconds do nothing, 7200 reload. With rows on
    // screen that reload is not immediate and keeps them, whereas another day empties the list and
    // loads at once. A load under way blocks the reload, and so does an empty list on another day
    // after just 60 seconds.
    const Case cases[] = {
        {"never in the background", std::nullopt, 3 * 3600, Rows::Some, false, false, false, false, false},
        {"1 h 59 min", 0, 2 * 3600 - 60, Rows::Some, false, false, false, false, false},
        {"2 h with rows", 0, 2 * 3600, Rows::Some, true, false, false, false, true},
        {"2 h without rows", 0, 2 * 3600, Rows::None, true, true, true, true, false},
        {"another day", day, 60, Rows::Some, true, true, true, true, true},
        {"another day while loading", day, 60, Rows::SomeLoading, false, false, false, true, false},
        {"another day without rows", day, 60, Rows::None, false, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A clock of its own for each case, set before the model is made, so the time advanced in
        // one case does not carry into the next.
        VirtualClockScope clock(virtualClockDefaultStart + 12 * 3600);
        auto home = std::make_shared<KestoHomeModel>();
        // Starting from page 3 lets the pageOne column show whether the page was set back to 1.
        home->setPageNumber(3);
        if (c.rows != Rows::None) home->wrapperTagItems();
        home->setLoading(c.rows == Rows::SomeLoading);
        clock.advance(c.sinceRefresh);
        // Saved after the clock has advanced, because lastActiveAgo counts back from the moment of
        // the check; saved earlier, 0 would mean sinceRefresh seconds ago.
        KestoConfigManage().saveAppLastActiveTime(c.lastActiveAgo
                ? std::optional<Date>(Date::now().addingTimeInterval(-*c.lastActiveAgo))
                : std::nullopt);
        int calls = 0;
        bool reload = false, loadNow = false;
        home->needReloadItems([&](bool r, bool n) {
            ++calls;
            reload = r;
            loadNow = n;
        });
        // Checked without waiting, so the answer has to come during the call, and once, even when
        // nothing is to be done.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(reload, c.reload);
        EXPECT_EQ(loadNow, c.loadNow);
        EXPECT_EQ(home->items().empty(), c.emptied);
        EXPECT_EQ(home->loading(), c.loading);
        EXPECT_EQ(home->pageNumber() == 1, c.pageOne);
    }
}

// Checks that the data source finds a cell class for each kind of row. The rows are put together
// by hand, so no page is loaded.
TEST_F(KestoHomeModelTest, HeadRowsHaveTheirOwnCells)
{
    storeSlots(sevenSlots());
    model->wrapperTagItems();
    // Pushed straight onto the end, so the entrance comes without the separator line that
    // wrapperVirtualFittingEntrance would add.
    model->items().push_back(std::make_shared<KestoVirtualFittingEntranceItem>());
    model->items().push_back(std::make_shared<KestoDealListItem>());
    model->items().push_back(std::make_shared<KestoLoadMoreItem>());
    // Made after the last row was added, so the source is given the finished list.
    auto source = std::make_shared<KestoHomeDataSource>(model->items());
    auto table = TableView::make(Rect::make(0, 0, 375, 667));
    std::string names;
    for (const auto& row : model->items())
        names += source->cellClassForObject(*table, row).name + " ";
    // The names follow the row order, and both separators share one cell class.
    EXPECT_EQ(names,
        "KestoBannerCell KestoHomeCategoryCell KestoBlankCell KestoHomeOperation1Cell "
        "KestoHomeOperation2Cell "
        "KestoBlankCell KestoVirtualFittingEntranceItemCell KestoDealListCell KestoLoadMoreCell ");
    // Six head rows, banner, category, line, small, large and line, and the three added by hand.
    EXPECT_EQ(source->numberOfRowsInSection(*table, 0), 9);
    // Goes one step beyond the class names: a cell for the banner row can really be built.
    EXPECT_TRUE(source->cellForRowAtIndexPath(*table, IndexPath {0, 0}));
}

} // namespace
