// A list screen of the app against a real HTTP server: pages, a failed page and its retry,
// a pull to refresh, a swipe row, and the rendered list.
#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoActivityLabel.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoListDataSource.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoMenuCell.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TestImages.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

constexpr int kPageRows = 8;

// A deal row on the swipe base: the deal's picture and title.
class DealRow : public KestoMenuCell {
public:
    DealRow(MakeKey key, TableViewCellStyle style, std::string id)
        : KestoMenuCell(key, style, std::move(id))
    {
        picture = QKImageView::make(Rect::make(10, 10, 79, 79));
        contentView()->addSubview(picture);
        title = Label::make(Rect::make(100, 10, 200, 20));
        contentView()->addSubview(title);
    }
    void prepareForReuse() override
    {
        KestoMenuCell::prepareForReuse();
        picture->unsetImage();
    }
    void setObject(std::shared_ptr<Object> object) override
    {
        KestoMenuCell::setObject(object);
        auto deal = std::dynamic_pointer_cast<KestoDealVo>(object);
        if (!deal) return;
        title->setText(deal->title);
        picture->setUrlPath(deal->normalImageUrl);
    }
    std::shared_ptr<QKImageView> picture;
    std::shared_ptr<Label> title;
};

class DealSource : public KestoListDataSource {
public:
    using KestoListDataSource::KestoListDataSource;
    std::weak_ptr<KestoMenuCellDelegate> rowDelegate;
    QKCellClass cellClassForObject(TableView& table, const std::shared_ptr<Object>& object) override
    {
        if (std::dynamic_pointer_cast<KestoDealVo>(object)) return QKCellClass::of<DealRow>("DealRow");
        return KestoListDataSource::cellClassForObject(table, object);
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath path) override
    {
        auto cell = KestoListDataSource::cellForRowAtIndexPath(table, path);
        if (auto row = std::dynamic_pointer_cast<DealRow>(cell)) row->setDelegate(rowDelegate);
        return cell;
    }
};

// Pages of deals from the deal service; the load-more item waits for its row to show.
class DealsModel : public QKModel {
public:
    std::shared_ptr<KestoDealService> service = std::make_shared<KestoDealService>();
    void loadItems(const Dictionary&, Completion completion, Failure failure) override
    {
        auto self = std::static_pointer_cast<DealsModel>(shared_from_this());
        std::weak_ptr<DealsModel> weakSelf = self;
        service->getDeals(
            makeDictionary({{"page", Value(pageNumber())}, {"per_page", Value(kPageRows)}}),
            [weakSelf, completion](const Value& reply) {
                auto model = weakSelf.lock();
                if (!model) return;
                auto& list = model->items();
                if (model->pageNumber() <= 1) list.clear();
                if (!list.empty() && std::dynamic_pointer_cast<KestoLoadMoreItem>(list.back()))
                    list.pop_back();
                const Value items = reply["items"];
                for (std::size_t i = 0; items.isArray() && i < items.arrayPtr()->count(); ++i)
                    list.push_back(items.arrayPtr()->objectAtIndex(i).object());
                const bool next = reply["meta"]["has_next"].boolValue();
                model->setHasNext(next);
                if (next) {
                    auto more = std::make_shared<KestoLoadMoreItem>();
                    more->text = "努力加载中...";
                    list.push_back(more);
                }
                completion(nullptr);
            },
            [failure](const QKErrorDescriptionPtr& error) { failure(error); });
    }
};

class DealListScreen : public KestoTableVCL, public KestoMenuCellDelegate {
public:
    using KestoTableVCL::KestoTableVCL;
    std::vector<std::string> heard;

    void viewDidLoad() override
    {
        auto table = TableView::make(view()->bounds());
        table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        table->setDelegate(weakAs<TableViewDelegate>());
        view()->addSubview(table);
        setTableView(table);
        KestoTableVCL::viewDidLoad();
        setModel(std::make_shared<DealsModel>());
        addBackButton(*this);
        addHeaderRefreshView();
        loadItems();
    }
    std::shared_ptr<QKTableViewDataSourceInterface> makeDataSource(const QKItems& items) override
    {
        auto source = std::make_shared<DealSource>(items);
        source->rowDelegate = weakAs<KestoMenuCellDelegate>();
        return source;
    }
    void cell(KestoMenuCell&, bool didShowMenu) override { heard.push_back(didShowMenu ? "open" : "closed"); }
    void cellDidSelectFavorite(KestoMenuCell&) override { heard.push_back("favourite"); }
    void cellDidSelect(KestoMenuCell&) override { heard.push_back("select"); }
};

std::string dealsJson(int page, int count, bool next, const std::string& pictureBase)
{
    std::string objects;
    for (int i = 0; i < count; ++i) {
        const int id = page * 100 + i;
        // Every third row shows a picture of the application bundle.
        const std::string picture = i % 3 == 2 ? std::string("bundle://message_nodata@2x.png")
                                               : pictureBase + "/pic/" + std::to_string(id) + ".jpg";
        if (!objects.empty()) objects += ",";
        objects += R"({"id":)" + std::to_string(id) + R"(,"title":"好物)" + std::to_string(id)
            + R"(","image_url":{"normal":")" + picture + R"("}})";
    }
    return R"({"objects":[)" + objects + R"(],"meta":{"has_next":)" + (next ? "1" : "0") + "}}";
}

class KestoListScreenLoopbackTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        const auto jpeg = encodeJPEG(*makeTestImage(60, 60, 1, Color::fromRGB(0x2060C0)), 0.9);
        server.reply(
            "/pic/*", LoopbackReply {200, {}, std::string(jpeg->begin(), jpeg->end()), "image/jpeg"});
        server.handle("/UrlBase/v4/deals", [this](const LoopbackRequest& request) {
            const int page = std::stoi(request.queryValue("page").value_or("1"));
            if (page == 3 && failPageThree) {
                failPageThree = false;
                return LoopbackReply::text("busy", 500);
            }
            return LoopbackReply::json(dealsJson(page, page == 3 ? 2 : kPageRows, page < 3, server.url("")));
        });
    }
    void open()
    {
        screen = makeShared<DealListScreen>();
        showNavigation<QKUINavigationController>(screen);
        table = screen->tableView();
    }
    void TearDown() override
    {
        table.reset();
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    // Pictures load beside the pages, so the last request may be one of them.
    std::optional<std::string> lastPageAsked()
    {
        const auto all = server.requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->path == "/UrlBase/v4/deals") return it->queryValue("page");
        return std::nullopt;
    }
    int rows() { return table->dataSource() ? table->numberOfRowsInSection(0) : 0; }
    std::shared_ptr<KestoLoadMoreItem> loadMore()
    {
        return std::dynamic_pointer_cast<KestoLoadMoreItem>(screen->model()->items().back());
    }
    void scrollToEnd()
    {
        table->scrollToRowAtIndexPath(IndexPath::make(rows() - 1, 0), TableViewScrollPosition::Bottom, false);
        window->layoutIfNeeded();
    }
    Point centreOfRow(int row)
    {
        const Rect r = table->rectForRowAtIndexPath(IndexPath::make(row, 0));
        return table->convertPointToView(
            {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}, nullptr);
    }

    // A finger down mid-screen drags the list until its offset passes y, and stays down.
    Point pullDownTo(double y)
    {
        clock.advance(1);
        Point finger {187, 300};
        window->sendTouch(TouchPhase::Began, finger);
        for (int i = 0; i < 2000 && table->contentOffset().y > y; ++i) {
            finger.y += 2;
            clock.advance(0.02);
            window->sendTouch(TouchPhase::Moved, finger);
        }
        clock.advance(0.5);
        return finger;
    }

    bool failPageThree = true;
    std::shared_ptr<DealListScreen> screen;
    std::shared_ptr<TableView> table;
};

TEST_F(KestoListScreenLoopbackTest, PagesFailsRetriesRefreshesSwipesAndRenders)
{
    open();
    ASSERT_TRUE(waitFor([&] { return rows() == kPageRows + 1; })) << "page 1 and its load-more row";
    EXPECT_FALSE(screen->view()->viewWithTag(kKestoPageLoadingViewTag));
    auto first = std::dynamic_pointer_cast<DealRow>(table->cellForRowAtIndexPath(IndexPath::make(0, 0)));
    auto fromBundle = std::dynamic_pointer_cast<DealRow>(table->cellForRowAtIndexPath(IndexPath::make(2, 0)));
    ASSERT_TRUE(first && fromBundle);
    ASSERT_TRUE(waitFor([&] { return first->picture->image() != nullptr; })) << "a picture from the server";
    const auto blue = first->picture->image()->pixel(30, 30); // JPEG: within a step or two
    EXPECT_NEAR(blue.r, 0x20, 3);
    EXPECT_NEAR(blue.g, 0x60, 3);
    EXPECT_NEAR(blue.b, 0xC0, 3);
    EXPECT_EQ(fromBundle->picture->image(),
        QKURLCache::sharedCache()->imageForURL("bundle://message_nodata@2x.png"));

    // Scrolling to the load-more row asks for page 2.
    scrollToEnd();
    ASSERT_TRUE(waitFor([&] { return rows() == 2 * kPageRows + 1; }));
    EXPECT_EQ(lastPageAsked(), "2");

    // Page 3 answers 500: the row waits for a tap, nothing shown is lost.
    scrollToEnd();
    ASSERT_TRUE(waitFor([&] { return loadMore()->waitForLoading; }));
    EXPECT_EQ(loadMore()->text, "加载失败，点击重新加载");
    EXPECT_EQ(rows(), 2 * kPageRows + 1);
    EXPECT_EQ(screen->model()->pageNumber(), 2);
    auto row = std::dynamic_pointer_cast<KestoLoadMoreCell>(
        table->cellForRowAtIndexPath(IndexPath::make(rows() - 1, 0)));
    ASSERT_TRUE(row);
    window->layoutIfNeeded();
    EXPECT_FALSE(row->activityLabel()->isAnimating());

    // A tap on the row loads page 3 again, the last one.
    scrollToEnd();
    EXPECT_TRUE(touch::tapRow(*table, IndexPath::make(rows() - 1, 0)));
    ASSERT_TRUE(waitFor([&] { return rows() == 2 * kPageRows + 2; }));
    EXPECT_FALSE(std::dynamic_pointer_cast<KestoLoadMoreItem>(screen->model()->items().back()));
    EXPECT_EQ(server.requestCount("/UrlBase/v4/deals"), 4u);

    // A pull past the header's threshold refreshes page 1.
    table->setContentOffset({0, 0});
    const Point finger = pullDownTo(-70);
    window->sendTouch(TouchPhase::Ended, finger);
    auto header = screen->refreshHeaderView();
    EXPECT_EQ(header->state(), RefreshTableLoading);
    ASSERT_TRUE(waitFor([&] { return rows() == kPageRows + 1; }));
    EXPECT_EQ(lastPageAsked(), "1");
    EXPECT_EQ(header->state(), RefreshTableFinished);
    clock.advance(1.5);
    EXPECT_EQ(header->state(), RefreshTableNormal);
    clock.advance(1);

    // A leftward swipe opens the second row's menu (the first lies under the bar) past 74
    // points; the notice closes it.
    window->layoutIfNeeded();
    auto swiped = std::dynamic_pointer_cast<DealRow>(table->cellForRowAtIndexPath(IndexPath::make(1, 0)));
    ASSERT_TRUE(swiped);
    const Point start = centreOfRow(1);
    dragHorizontally({start.x + 100, start.y}, -120);
    clock.advance(1);
    EXPECT_DOUBLE_EQ(swiped->scrollView()->contentOffset().x, 74);
    EXPECT_TRUE(swiped->isShowingMenu());
    EXPECT_FALSE(swiped->menuButton1()->isHidden());

    // The rendered list: the red strip, the row's hairline and the uncovered option column.
    auto image = renderWindow(*window, 2);
    ASSERT_TRUE(image);
    keepRender("kesto_list_screen.png", image);
    EXPECT_EQ(image->pixel(20, 10), (Image::Pixel {0xE6, 0x39, 0x55, 0xFF}));
    const Rect firstRow
        = table->convertRectToView(table->rectForRowAtIndexPath(IndexPath::make(1, 0)), nullptr);
    const auto column
        = image->pixel(static_cast<int>((firstRow.maxX() - 10) * 2), static_cast<int>((start.y) * 2));
    EXPECT_EQ(column, (Image::Pixel {0xF6, 0xF6, 0xF6, 0xFF})) << "the uncovered column of the open row";
    const auto line
        = image->pixel(static_cast<int>(firstRow.midX() * 2), static_cast<int>(firstRow.maxY() * 2) - 1);
    EXPECT_EQ(line, (Image::Pixel {0xE5, 0xE5, 0xE5, 0xFF})) << "a row's bottom hairline";

    NotificationCenter::defaultCenter().postNotificationName(KestoMenuCellShouldHideMenuNotification);
    clock.advance(1);
    EXPECT_DOUBLE_EQ(swiped->scrollView()->contentOffset().x, 0);
    EXPECT_FALSE(swiped->isShowingMenu());
    EXPECT_EQ(screen->heard, (std::vector<std::string> {"open", "closed"}));
}

// A short first page with its pictures from the server, the next page refused under the
// load-more row, and a finger pulling the refresh header down past its threshold: the list
// as a reader sees it (the README's screen picture).
TEST_F(KestoListScreenLoopbackTest, RendersPicturesThePulledHeaderAndTheLoadMoreRow)
{
    const std::vector<std::pair<std::string, std::uint32_t>> deals = {
        {"轻量缓震跑步鞋 男款", 0xE8684A},
        {"无线降噪耳机 限时直降", 0x3F7FBF},
        {"每日坚果礼盒 1.5kg", 0xC89B3C},
        {"摇粒绒外套 男女同款", 0x5DA37A},
    };
    for (std::size_t i = 0; i < deals.size(); ++i) {
        const auto jpeg = encodeJPEG(*makeTestImage(158, 158, 1, Color::fromRGB(deals[i].second)), 0.9);
        server.reply("/pic/" + std::to_string(i) + ".jpg",
            LoopbackReply {200, {}, std::string(jpeg->begin(), jpeg->end()), "image/jpeg"});
    }
    server.handle("/UrlBase/v4/deals", [this, deals](const LoopbackRequest& request) {
        if (request.queryValue("page") != "1") return LoopbackReply::text("busy", 503);
        std::string objects;
        for (std::size_t i = 0; i < deals.size(); ++i) {
            if (!objects.empty()) objects += ",";
            objects += R"({"id":)" + std::to_string(i + 1) + R"(,"title":")" + deals[i].first
                + R"(","image_url":{"normal":")" + server.url("/pic/" + std::to_string(i) + ".jpg")
                + R"("}})";
        }
        return LoopbackReply::json(R"({"objects":[)" + objects + R"(],"meta":{"has_next":1}})");
    });
    open();
    table->setAlwaysBounceVertical(true); // a short list can be pulled too
    ASSERT_TRUE(waitFor([&] { return rows() == int(deals.size()) + 1; }));
    ASSERT_TRUE(waitFor([&] {
        for (int i = 0; i < int(deals.size()); ++i) {
            auto row
                = std::dynamic_pointer_cast<DealRow>(table->cellForRowAtIndexPath(IndexPath::make(i, 0)));
            const std::string address = server.url("/pic/" + std::to_string(i) + ".jpg");
            if (!row || row->picture->urlPath() != address || !row->picture->isLoaded()) return false;
        }
        return true;
    })) << "every row's own picture";
    // The load-more row shows at once, asks for page 2 and keeps the refusal for a tap.
    ASSERT_TRUE(waitFor([&] { return loadMore()->waitForLoading; }));

    // Pulled down far enough to show the header under the bar, past its threshold.
    const Point finger = pullDownTo(-130);
    EXPECT_EQ(screen->refreshHeaderView()->state(), RefreshTablePulling);
    // A picture that came in late fades in over a second: let every fade end.
    clock.advance(1);
    window->layoutIfNeeded();

    auto image = renderWindow(*window, 2);
    ASSERT_TRUE(image);
    keepRender("screen-list.png", image);
    EXPECT_EQ(image->pixel(20, 10), (Image::Pixel {0xE6, 0x39, 0x55, 0xFF})) << "the bar's red";
    for (int i = 0; i < int(deals.size()); ++i) {
        auto row = std::dynamic_pointer_cast<DealRow>(table->cellForRowAtIndexPath(IndexPath::make(i, 0)));
        ASSERT_TRUE(row);
        const Rect frame = row->picture->convertRectToView(row->picture->bounds(), nullptr);
        const auto pixel = image->pixel(int(frame.midX() * 2), int(frame.midY() * 2));
        const Color want = Color::fromRGB(deals[i].second);
        EXPECT_NEAR(pixel.r, want.r * 255, 4) << deals[i].first;
        EXPECT_NEAR(pixel.g, want.g * 255, 4) << deals[i].first;
        EXPECT_NEAR(pixel.b, want.b * 255, 4) << deals[i].first;
    }

    // Let go: page 1 again, the header back at rest.
    window->sendTouch(TouchPhase::Ended, finger);
    EXPECT_EQ(screen->refreshHeaderView()->state(), RefreshTableLoading);
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/UrlBase/v4/deals") == 3; }));
}

} // namespace
