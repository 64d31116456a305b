// The lottery detail screen and the result page against a real HTTP server on the
// virtual clock: the model's sections and time left, the receiver step, the confirm
// action, the share's extra draw, the draws of the result page and the local logout.
#include "Source/Lottery/Detail/KestoLotteryDetailVCL.h"

#include <gtest/gtest.h>

#include "Source/Lottery/Detail/KestoLotteryDetailItems.h"
#include "Source/Lottery/Detail/KestoLotteryResultVCL.h"
#include "Source/Lottery/Detail/KestoTimeLabel.h"
#include "Source/Point/Detail/KestoPointDetailItems.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoRightArrowButton.h"
#include "models/KestoCore/KestoCore/Common/Components/EmbeddedWap/QKVEmbeddedWapItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBlankItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoLotteryService.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentCreateOrderItems.h"
#include "models/KestoCore/KestoCore/Payment/View/KestoPaymentCreateOrderCells.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TipText.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// Gives a moment relative to the present, in the text form used by the lottery replies. Fractions
// of a second are cut off, so checks on a time read back allow a tolerance of 1.
std::string at(double secondsFromNow)
{
    return DateFormatter("yyyy-MM-dd HH:mm:ss")
        .stringFromDate(Date::now().addingTimeInterval(secondsFromNow));
}

// Stands in for the real router: the overridden page requests are recorded by a short name and no
// page is shown. The close callbacks of the two address pages are kept, so that a test can play
// the user's answer later.
class Router : public KestoForwardController {
public:
    std::vector<std::string> opened;
    // Just the lucky-draw page's parameters are kept; those of the other pages are dropped.
    Value detailParams;
    CloseCallback addressClose;
    CloseCallback addClose;
    void openLoginPage(const Value&) override { opened.push_back("login"); }
    void openMyLuckyDrawDetailPage(const Value& params) override
    {
        opened.push_back("luckyDraw");
        detailParams = params;
    }
    void openAddressPage(const Value&, CloseCallback close) override
    {
        opened.push_back("addressList");
        addressClose = std::move(close);
    }
    void openAddressDetailPage(const Value&, CloseCallback close) override
    {
        opened.push_back("addressNew");
        addClose = std::move(close);
    }
};

// Builds a lottery reply whose server time is now. The extra text goes in before the closing brace
// and has to start with a comma; a key repeated there overrides the fixed one. Both times depend
// on the clock, so the reply is made right before it is used.
std::string detailReply(int status, const std::string& expire, const std::string& extra = "")
{
    return stringWithFormat(R"({"deal_id": "7101", "title": "耳机", "price": 990, "list_price": 12900,
        "draw_num": 12, "price_num": "3", "expire_time": "%@", "server_time": "%@", "lottery_status": %d,
        "pic": ["http://p/1.png", "http://p/2.png"], "lottery_info": "规则", "content": "<p>x</p>"%@})",
        Value(expire), Value(at(0)), status, Value(extra));
}

// The order matters: without a choice the screen takes the first entry, so tests expect id 11
// unless they pick 12.
constexpr const char* kAddresses = R"({"ret": 0, "data": [
    {"id": "11", "receiverName": "张三", "mobile": "13900000000", "provinceName": "北京", "cityName": "北京市",
     "countyName": "朝阳区", "address": "建国路8号", "isFar": 0},
    {"id": "12", "receiverName": "李四", "mobile": "13700000000", "provinceName": "浙江", "cityName": "杭州市",
     "countyName": "西湖区", "address": "文三路", "isFar": 0}]})";

// Runs the detail screen in a navigation controller against the loopback server. A test sets the
// login and special replies first and then calls open, since the screen starts its requests when
// it is shown. The address reply set here holds until a test replaces it.
class LotteryDetailTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoLotteryDetailVCL::registerClass();
        KestoLotteryResultVCL::registerClass();
        // Comes before a page is opened, so that its page requests reach the recording router.
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        server.reply("/AddressApiHost/address", LoopbackReply::json(kAddresses));
    }
    void TearDown() override
    {
        // The screen and its navigation controller go before the base fixture is torn down, so
        // they do not outlive what they were running on.
        page.reset();
        nav.reset();
        LoopbackScreenTest::TearDown();
    }
    // Replaces page and nav, so one test can run several cases, each from a screen without a
    // chosen address. The parameters go in before the screen is shown, because viewDidLoad and
    // viewWillAppear already use the model.
    void open(const std::string& reply)
    {
        server.reply("/UrlBase/lottery/v2", LoopbackReply::json(reply));
        page = KestoLotteryDetailVCL::make();
        page->setParameters(Value::dictionary({{"lotteryId", Value("1001")}}));
        nav = showNavigation<QKUINavigationController>(page);
        KestoForwardSingleton::sharedInstance().setNavigationController(nav);
        settle();
    }
    // Waits on both services, because the address request starts from the lottery's reply. The
    // check for rows covers the moment before the first request, when the request lists are empty
    // as well.
    void settle()
    {
        ASSERT_TRUE(waitFor([&] {
            auto m = page->detailModel();
            return m && m->lotteryService->requestArray().empty()
                && m->addressManageService->requestArray().empty() && !m->items().empty();
        }));
        // Lets work that follows the replies finish. The count-down moves on by this time too, so
        // checks on it have to allow for it.
        clock.advance(0.5);
    }
    // A button of the rows whose title reads so, scrolled into sight and touched.
    void tapRowButton(const std::string& title)
    {
        // A row out of sight may have no cell, so the rows are brought up one after another and
        // laid out before the button is looked for. The first match is tapped. No match marks the
        // test as failed but does not stop it.
        auto table = page->tableView();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            table->scrollToRowAtIndexPath({0, row}, TableViewScrollPosition::None, false);
            table->layoutIfNeeded();
            if (auto button = touch::findButton(*table, title)) {
                touch::scrollIntoView(*button);
                EXPECT_TRUE(touch::tap(*button)) << title;
                return;
            }
        }
        ADD_FAILURE() << "no button \"" << title << "\" in the rows";
    }
    // The confirm row's shown button (the entry, or the look at an entered draw), touched.
    testing::AssertionResult confirm()
    {
        // The tap's result is returned and not checked here, because for status -3 a tap that does
        // not get through is the expected outcome. A missing confirm row also gives a failure,
        // with its own message.
        auto table = page->tableView();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            table->scrollToRowAtIndexPath({0, row}, TableViewScrollPosition::None, false);
            table->layoutIfNeeded();
            auto cell = std::dynamic_pointer_cast<KestoLotteryDetailConfirmCell>(table->cellForRowAtIndexPath({0, row}));
            if (!cell) continue;
            // A hidden confirm button means that the view button has taken its place.
            auto button = !cell->confirmBtn()->isHidden() ? cell->confirmBtn() : cell->viewButton();
            touch::scrollIntoView(*button);
            return touch::tap(button);
        }
        return testing::AssertionFailure() << "no confirm row";
    }
    // Has to run before open if the screen is to fetch addresses, since needLogin looks for the
    // user id. The phone is what the draw request sends as mobile.
    static void logIn()
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "501";
        user->token = "t";
        user->phone = "13800000000";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // The receiver rows of the first section, as captions.
    std::vector<std::string> receiverRows() const
    {
        // Rows of other kinds, such as the confirm row, are left out. An address line adds its
        // text, so one comparison covers both the order and the content, and the two kinds of
        // closing row get different words.
        std::vector<std::string> rows;
        for (const auto& row : page->detailModel()->section(0)) {
            if (std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverTitleItem>(row)) rows.push_back("title");
            if (auto line = std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverItem>(row))
                rows.push_back(line->text.value_or(""));
            if (std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverSetItem>(row)) rows.push_back("set");
            if (auto bottom = std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverBottomItem>(row))
                rows.push_back(bottom->cellFor == 1 ? "bottom" : "form's bottom");
        }
        return rows;
    }

    // One router per test. Its opened list grows over several open calls until the test clears it.
    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::shared_ptr<KestoLotteryDetailVCL> page;
    std::shared_ptr<QKUINavigationController> nav;
};

TEST_F(LotteryDetailTest, TheSectionsByRulesAndDetails)
{
    struct Case {
        const char* extra;
        std::vector<int> sizes;
    };
    // The reply's own rules and details are overridden by the extra keys (the last wins).
    for (const Case& c :
        {Case {R"(, "lottery_info": "", "content": "")", {1}}, Case {R"(, "lottery_info": "")", {1, 3, 1}},
            Case {R"(, "content": "")", {1, 4}}, Case {"", {1, 5, 1}}}) {
        // Nobody is logged in, so no receiver rows are added and the first section keeps its one
        // row. Neither text gives 1; details alone give 1, 3, 1; rules alone give 1, 4; both give
        // 1, 5, 1.
        open(detailReply(-2, at(86400), c.extra));
        auto m = page->detailModel();
        std::vector<int> sizes;
        for (std::size_t i = 0; i < m->items().size(); ++i)
            sizes.push_back(static_cast<int>(m->section(i).size()));
        EXPECT_EQ(sizes, c.sizes) << c.extra;
        // A third section appears just with details, and it holds their web row.
        if (c.sizes.size() == 3)
            EXPECT_TRUE(std::dynamic_pointer_cast<QKVEmbeddedWapItem>(m->section(2).front()));
    }
}

// A reload of the lottery (the screen shown again) keeps the details row, and its web
// view with the page loaded and measured, while the markup stays; new markup gets a new row.
TEST_F(LotteryDetailTest, AReloadKeepsTheDetailsRowWhileItsMarkupStays)
{
    struct Case {
        const char* extra;
        const char* html;
        bool kept;
    };
    // Relies on the reply having details, which puts the web row into the third section.
    const auto details = [&] {
        return std::dynamic_pointer_cast<QKVEmbeddedWapItem>(page->detailModel()->section(2).front());
    };
    for (const Case& c :
        {Case {"", "<p>x</p>", true}, Case {R"(, "content": "<p>y</p>")", "<p>y</p>", false}}) {
        open(detailReply(-2, at(86400)));
        // Held across the reload, so the old row stays alive and a new one cannot be made at the
        // same address. Comparing the pointers below is therefore a sure test of identity.
        const auto shown = details();
        ASSERT_TRUE(shown);
        server.reply("/UrlBase/lottery/v2", LoopbackReply::json(detailReply(-2, at(86400), c.extra)));
        page->loadItems();
        settle();
        const auto now = details();
        ASSERT_TRUE(now) << c.html;
        EXPECT_EQ(now == shown, c.kept) << c.html;
        EXPECT_EQ(now->htmlText(), c.html);
    }
}

TEST_F(LotteryDetailTest, TimeLeftBannerAndHeader)
{
    open(detailReply(-2, at(3600)));
    auto m = page->detailModel();
    EXPECT_NEAR(m->totalSeconds, 3600, 1);
    EXPECT_EQ(m->headerItem->bannerItems.size(), 2u);
    EXPECT_EQ(m->dealId, "7101");
    auto header = page->headerView();
    ASSERT_TRUE(header);
    // The reply's 990 is in hundredths: 990 / 100 = 9.9, shown without a trailing zero.
    EXPECT_EQ(header->dealPriceLabel()->text(), "￥9.9");
    // The old price starts 10 points after the right edge of the price label, so its place moves
    // with the width of that label.
    EXPECT_NEAR(header->originalPriceLabel()->frame().origin.x,
        header->dealPriceLabel()->frame().origin.x + header->dealPriceLabel()->frame().size.width + 10, 0.01);
    EXPECT_EQ(header->salesVolumeLabel()->text(), "共0件");
    EXPECT_NEAR(header->frame().size.height, 272.5, 0.01);

    // An end before the server time leaves nothing; an empty server time counts from now.
    EXPECT_EQ(KestoLotteryDetailModel::secondsLeft(
                  Value::dictionary({{"expire_time", Value(at(-5))}, {"server_time", Value(at(0))}})),
        0);
    EXPECT_NEAR(KestoLotteryDetailModel::secondsLeft(
                    Value::dictionary({{"expire_time", Value(at(100))}, {"server_time", Value("")}})),
        100, 1);
    // Before the first load the banner holds one empty page.
    EXPECT_EQ(KestoLotteryDetailModel().headerItem->bannerItems.size(), 1u);
}

TEST_F(LotteryDetailTest, TheReceiverStep)
{
    // Not entered, logged in: all addresses asked for, the first taken.
    logIn();
    open(detailReply(-2, at(86400)));
    const auto asked = server.lastRequest("/AddressApiHost/address");
    ASSERT_TRUE(asked);
    // The value may travel in the query or in the form body, so both are looked at.
    EXPECT_EQ(asked->queryValue("default").value_or(asked->formValue("default").value_or("")), "0");
    EXPECT_EQ(receiverRows(),
        (std::vector<std::string> {"title", "张三", "北京北京市朝阳区建国路8号", "13900000000", "bottom"}));
    EXPECT_EQ(page->addressVo()->idStr, "11");

    // A chosen address stays over reloads.
    tapRowButton("修改");
    // The stored callback proves that the edit button opened the address page. Calling it further
    // down plays the user's choice of id 12.
    ASSERT_TRUE(router->addressClose);
    auto chosen = std::make_shared<KestoAddressListVo>();
    chosen->idStr = "12";
    chosen->receiverName = "李四";
    router->addressClose(Value::dictionary({{"addressListVo", Value(chosen)}}));
    // The reload fetches the list again and finds the held id 12 there, so the second entry is
    // shown and not the first. Index 1 below is the name line, after the title.
    page->loadItems();
    settle();
    EXPECT_EQ(page->addressVo()->receiverName, "李四");
    EXPECT_EQ(receiverRows()[1], "李四");

    // No address at all: the set row; a saved one is fetched and shown.
    server.reply("/AddressApiHost/address", LoopbackReply::json(R"({"ret": 0, "data": []})"));
    // Needs a new screen, because the old one still holds the chosen address and would go on
    // showing it.
    open(detailReply(-2, at(86400)));
    EXPECT_EQ(receiverRows(), (std::vector<std::string> {"title", "set", "bottom"}));
    tapRowButton("设置地址");
    ASSERT_TRUE(router->addClose);
    // Exchanged before the callback runs, since closing the page starts the next address request.
    // The count then goes from three rows to five: title, three lines and closing row.
    server.reply("/AddressApiHost/address", LoopbackReply::json(kAddresses));
    router->addClose(Value());
    ASSERT_TRUE(waitFor([&] { return receiverRows().size() == 5; }));

    // Entered: the receiver stored with the entry, without the edit button.
    open(detailReply(-1, at(86400),
        R"(, "orders": [{"lottery_code": "80231"}], "lottery_address": {"linkman": "王五", "tel": "13600000000", "area": "上海市浦东新区", "address": "世纪大道1号"})"));
    // With -1 no list is fetched, although a user is logged in. The receiver comes from
    // lottery_address, whose area already joins the province, city and county parts.
    EXPECT_EQ(receiverRows(),
        (std::vector<std::string> {"title", "王五", "上海市浦东新区世纪大道1号", "13600000000", "bottom"}));
    // The confirm row comes first in the section, so the title is at index 1.
    auto title
        = std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverTitleItem>(page->detailModel()->section(0)[1]);
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->editButtonEnabled);

    // Entries closed before entering: no receiver block.
    const auto before = server.requestCount("/AddressApiHost/address");
    // The end lies 60 seconds back, so no time is left, and -2 with no time left stops before the
    // address request. The unchanged request count proves that, as the logged-in user would
    // otherwise cause one.
    open(detailReply(-2, at(-60)));
    EXPECT_TRUE(receiverRows().empty());
    EXPECT_EQ(server.requestCount("/AddressApiHost/address"), before);
}

TEST_F(LotteryDetailTest, TheReceiverBlockIsTheFormsReceiverRows)
{
    logIn();
    // Collects the cells of one type together with their row heights. The argument is a null
    // pointer that just carries the type into the lambda; it is not followed.
    const auto shown = [&](auto* kind) {
        using Cell = std::remove_pointer_t<decltype(kind)>;
        std::vector<std::pair<std::shared_ptr<Cell>, double>> found;
        auto table = page->tableView();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row)
            if (auto cell = std::dynamic_pointer_cast<Cell>(table->cellForRowAtIndexPath({0, row})))
                found.emplace_back(cell, table->rectForRowAtIndexPath({0, row}).size.height);
        return found;
    };
    // The closing row's line, 20 points above its lower edge, as drawn.
    const auto closingLine = [&] {
        auto bottoms = shown(static_cast<KestoPaymentCreateOrderReceiverBottomCell*>(nullptr));
        EXPECT_EQ(bottoms.size(), 1u);
        // 0 is black and fails the colour checks below, so a missing row is reported without
        // reading from an empty list. The unsigned literal matches the type of the other return.
        if (bottoms.empty()) return 0u;
        EXPECT_EQ(bottoms[0].second, 30);
        auto picture = renderWindow(*window, 2);
        const Rect row = bottoms[0].first->convertRectToView(bottoms[0].first->bounds(), nullptr);
        // The picture has two pixels per point, and the quarter point aims at the middle of a
        // pixel row: with the lower edge at 130, (130 - 20.25) * 2 = 219.5, cut to pixel 219.
        const auto p = picture->pixel(int((row.origin.x + 30) * 2), int((row.origin.y + row.size.height - 20.25) * 2));
        // Packed as 0xRRGGBB, so one comparison checks the three channels.
        return unsigned(p.r) << 16 | unsigned(p.g) << 8 | p.b;
    };

    // No address: the title, the lottery's set-address row and the closing row.
    server.reply("/AddressApiHost/address", LoopbackReply::json(R"({"ret": 0, "data": []})"));
    open(detailReply(-2, at(86400)));
    auto titles = shown(static_cast<KestoPaymentCreateOrderReceiverTitleCell*>(nullptr));
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].second, 30);
    // The block for a missing address does not enable the edit button, as there is nothing to edit
    // yet; the set row is the way in.
    EXPECT_TRUE(titles[0].first->editButton()->isHidden());
    auto sets = shown(static_cast<KestoPaymentCreateOrderReceiverSetCell*>(nullptr));
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].second, 83);
    auto set = sets[0].first;
    EXPECT_FALSE(set->tipLabel()->isHidden());
    EXPECT_EQ(set->setButton()->titleForState(ControlStateNormal), "设置地址");
    EXPECT_TRUE(set->setButton()->backgroundImageForState(ControlStateNormal));
    EXPECT_EQ(closingLine(), 0xD3D3D3u);
    keepRender("lottery-detail-set-address-375x667", renderWindow(*window, 2));
    // One recorded entry means that the tap opened the page for a new address and nothing else.
    ASSERT_TRUE(touch::tap(set->setButton()));
    EXPECT_EQ(router->opened, (std::vector<std::string> {"addressNew"}));

    // An address: its three lines in the small font, one line high when the text fits.
    server.reply("/AddressApiHost/address", LoopbackReply::json(kAddresses));
    open(detailReply(-2, at(86400)));
    auto lines = shown(static_cast<KestoLotteryReceiverCell*>(nullptr));
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& [line, height] : lines) {
        SCOPED_TRACE(line->contentLabel()->text().value_or(""));
        EXPECT_EQ(height, 23);
        EXPECT_EQ(line->titleLabel()->font().pointSize, 12);
        EXPECT_EQ(line->contentLabel()->font().pointSize, 12);
    }
    // -2 is below -1, so a receiver that is shown can still be edited.
    EXPECT_FALSE(shown(static_cast<KestoPaymentCreateOrderReceiverTitleCell*>(nullptr))[0].first->editButton()->isHidden());
    EXPECT_EQ(closingLine(), 0xD3D3D3u);
}

TEST_F(LotteryDetailTest, TheConfirmAction)
{
    // Logged out: the login page, once.
    open(detailReply(-2, at(86400)));
    // The first tap opens the login page and sets loginSwitch_, the second just clears it. The
    // recording router shows no page, so the screen does not appear again in between and reset the
    // flag.
    EXPECT_TRUE(confirm());
    EXPECT_TRUE(confirm());
    EXPECT_EQ(router->opened, (std::vector<std::string> {"login"}));

    // -2 with a chosen address: the result page with the address and the header.
    logIn();
    // Answers the draw that the result page asks for by itself, so it has to be in place before
    // the tap.
    server.reply(
        "/UrlBase/lottery/draw/v2", LoopbackReply::json(R"({"lottery_status": 0, "lottery_code": "80231",
        "prize_time": "2015-03-02 10:00:00", "user_status": {"meta": 0}})"));
    // Opened again after logIn so that the address list is fetched. Without an address the tap
    // would bring the tip and no page.
    open(detailReply(-2, at(86400)));
    EXPECT_TRUE(confirm());
    // The result page comes through KestoForwardSegue and not through the router, so it is looked
    // for on the navigation stack.
    ASSERT_TRUE(waitFor([&] {
        return std::dynamic_pointer_cast<KestoLotteryResultVCL>(nav->topViewController()) != nullptr;
    }));
    auto result = std::dynamic_pointer_cast<KestoLotteryResultVCL>(nav->topViewController());
    // Id 11 is the first entry of the list. It shows that the model's copy of the address, which
    // is the one passed on, was kept in step with the screen's.
    EXPECT_EQ(result->resultModel()->addressVo->idStr, "11");
    EXPECT_EQ(result->resultModel()->headerItem->vo->dealId, "7101");

    // -1: the lucky-draw page with the header's values.
    router->opened.clear();
    open(detailReply(-1, at(86400), R"(, "orders": [{"lottery_code": "80231"}])"));
    EXPECT_TRUE(confirm());
    ASSERT_EQ(router->opened, (std::vector<std::string> {"luckyDraw"}));
    // price_num arrives as the text "3" and leaves as the number 3, while draw_num arrives as the
    // number 12 and leaves as text.
    EXPECT_EQ(router->detailParams["prizeNumber"].intValue(), 3);
    EXPECT_EQ(router->detailParams["status"].intValue(), 0);
    EXPECT_EQ(router->detailParams["dealId"].stringValue(), "7101");
    EXPECT_EQ(router->detailParams["price"].intValue(), 990);
    EXPECT_EQ(router->detailParams["canyuConut"].stringValue(), "12");

    // -3: the button takes no touch, so nothing opens with a chosen address.
    router->opened.clear();
    open(detailReply(-3, at(86400)));
    // A failed tap shows that the button took no touch. The empty list alone would not, because
    // the confirm action opens nothing for -3 even when it runs.
    EXPECT_FALSE(confirm());
    EXPECT_TRUE(router->opened.empty());

    // -2 without any address: the tip, nothing, the tip again.
    server.reply("/AddressApiHost/address", LoopbackReply::json(R"({"ret": 0, "data": []})"));
    open(detailReply(-2, at(86400)));
    std::vector<std::string> tips;
    // addressSwitch_ goes true, false, true over the three taps, and the tip comes with each true.
    // The tip is taken after each tap, so that the first one is not mistaken for an answer to the
    // second.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(confirm());
        tips.push_back(takeTipText(*window));
    }
    EXPECT_EQ(tips, (std::vector<std::string> {"请设置收货人信息", "", "请设置收货人信息"}));
}

TEST_F(LotteryDetailTest, TheShareFinish)
{
    logIn();
    struct Case {
        // How many codes the reply's orders hold; at 2 a share earns no further one.
        int codes;
        // False puts the end 60 seconds back, which leaves the time label empty when the confirm
        // row shows.
        bool running;
        bool success;
        const char* drawReply; // nullptr: no draw expected
        const char* tip;
        // Whether the confirm action follows the tip's draw, seen as the lucky-draw page being
        // opened.
        bool confirmRuns;
        bool json = true; // the draw reply's body is sent as JSON, else as an HTML page
    };
    // The first four cases reach the draw. A status of 0 and a missing status both count as
    // success; a status of 1 and a body that is not JSON both fail. The last four stop before it,
    // because the time is over, the share failed or two codes are held. A failed share has its own
    // text when two codes are held.
    const std::vector<Case> cases {
        {1, true, true, R"({"lottery_status": 0, "lottery_code": "80232"})", "分享成功，获赠一个抽奖码",
            true},
        {1, true, true, R"({"lottery_code": "80232"})", "分享成功，获赠一个抽奖码", true},
        {1, true, true, R"({"lottery_status": 1})", "啊O，出错了，再试一下", false},
        {1, true, true, "<html><body>502 Bad Gateway</body></html>", "啊O，出错了，再试一下", false, false},
        {1, false, true, nullptr, "分享成功", false},
        {1, true, false, nullptr, "啊O，出错了，再试一下", false},
        {2, true, true, nullptr, "分享成功", false},
        {2, true, false, nullptr, "分享失败", false},
    };
    for (const Case& c : cases) {
        const std::string orders = c.codes == 1
            ? R"(, "orders": [{"lottery_code": "80231"}])"
            : R"(, "orders": [{"lottery_code": "80231"}, {"lottery_code": "80232"}])";
        // Status -1 throughout: the lottery is already entered, so a confirm goes to the
        // lucky-draw page, which the router records.
        open(detailReply(-1, c.running ? at(86400) : at(-60), orders));
        if (c.drawReply)
            server.reply("/UrlBase/lottery/draw/v2",
                c.json ? LoopbackReply::json(c.drawReply) : LoopbackReply::text(c.drawReply));
        router->opened.clear();
        // The server counts over the whole test, so each case compares with the count before it.
        const auto draws = server.requestCount("/UrlBase/lottery/draw/v2");
        // Called directly, as the share sheet does at its end, so the sheet and the sharing
        // services stay out of the test.
        page->shareFinished(c.success);
        ASSERT_TRUE(waitFor([&] { return window->viewWithTag(kQKTipTag) != nullptr; })) << c.tip;
        EXPECT_EQ(takeTipText(*window), c.tip);
        // The tip ends the share: no draw is still out, so the count below is final.
        EXPECT_TRUE(page->detailModel()->lotteryService->requestArray().empty()) << c.tip;
        EXPECT_EQ(server.requestCount("/UrlBase/lottery/draw/v2"), draws + (c.drawReply ? 1 : 0)) << c.tip;
        EXPECT_EQ(router->opened.size(), c.confirmRuns ? 1u : 0u) << c.tip;
        if (c.drawReply) {
            const auto sent = server.lastRequest("/UrlBase/lottery/draw/v2");
            ASSERT_TRUE(sent) << c.tip;
            // The draw carries the deal's id and not the lottery id 1001 that the screen was
            // opened with. The mobile is the phone set by logIn.
            EXPECT_EQ(sent->queryValue("deal_id"), "7101");
            EXPECT_EQ(sent->queryValue("mobile"), "13800000000");
        }
    }
}

TEST_F(LotteryDetailTest, RendersNotYetEnteredWithItsReceiverAndCountDown)
{
    logIn();
    // 90061 = 86400 + 3600 + 60 + 1, that is one day, one hour, one minute and one second. More
    // than a second passes before the check, so just the days and hours are compared.
    open(detailReply(-2, at(90061)));
    clock.advance(1);
    auto table = page->tableView();
    std::shared_ptr<KestoPaymentCreateOrderReceiverTitleCell> title;
    std::shared_ptr<KestoLotteryDetailConfirmCell> confirm;
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
        auto cell = table->cellForRowAtIndexPath({0, row});
        if (auto t = std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverTitleCell>(cell)) title = t;
        if (auto c = std::dynamic_pointer_cast<KestoLotteryDetailConfirmCell>(cell)) confirm = c;
    }
    ASSERT_TRUE(title && confirm);
    EXPECT_TRUE(confirm->timeLabel()->text().value_or("").starts_with("剩1天1时"));
    EXPECT_FALSE(confirm->confirmBtn()->isHidden());
    // Sharing is not offered before the entry: with -2 the confirm button shows and the share
    // button is hidden.
    EXPECT_TRUE(confirm->shareButton()->isHidden());
    EXPECT_EQ(page->headerView()->dealTitleLabel()->textColor(), Color::fromRGB(0x3E4346));
    auto picture = renderWindow(*window, 2);
    keepRender("lottery-detail-375x667", picture);
    // The null target gives window coordinates, which match the picture because the whole window
    // is rendered. At two pixels per point, the 20 added below is 10 points in from the line's
    // left end.
    const Rect line = title->contentView()->convertRectToView(title->bottomLine()->frame(), nullptr);
    const auto grey = picture->pixel(int(line.origin.x * 2 + 20), int(line.origin.y * 2));
    EXPECT_EQ(grey.r, 0xD3);
    EXPECT_EQ(grey.g, 0xD3);
}

// The clock stays just before the centred count while the count's width changes.
TEST_F(LotteryDetailTest, TheClockStaysBeforeTheCountAsItNarrows)
{
    logIn();
    open(detailReply(-2, at(90061)));
    auto table = page->tableView();
    std::shared_ptr<KestoLotteryDetailConfirmCell> confirm;
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row)
        if (auto c = std::dynamic_pointer_cast<KestoLotteryDetailConfirmCell>(table->cellForRowAtIndexPath({0, row})))
            confirm = c;
    ASSERT_TRUE(confirm);
    auto time = confirm->timeLabel();
    auto clockView = confirm->t1ImageView();
    confirm->layoutIfNeeded();
    // Shown as the ticks show them, widest first: the row was laid out for the first.
    for (const auto& [seconds, text] : {std::pair {90061, "剩1天1时1分1秒"}, {89999, "剩1天59分59秒"}, {59, "剩59秒"}}) {
        // The time is set and displayed by hand, so the clock need not run. Zero parts are left
        // out: 89999 = 86400 + 59 * 60 + 59 has one day and no hours, so the text goes from days
        // to minutes, and 59 shows seconds alone.
        time->setTotalSeconds(seconds);
        time->timeDisplay();
        ASSERT_EQ(time->text(), text);
        confirm->layoutIfNeeded();
        const double textWidth = platform::sizeWithFont(text, time->font()).width;
        const Rect label = time->frame();
        // The text is centred, so it starts half the spare width into the label. A label at 50
        // that is 200 wide, with a text of 80, starts its text at 110, and the icon has to end 1
        // point before that, at 109.
        const double textStart = label.origin.x + (label.size.width - textWidth) / 2;
        const Rect icon = clockView->frame();
        EXPECT_NEAR(icon.origin.x + icon.size.width + 1, textStart, 0.5) << text;
    }
}

// The result page ---------------------------------------------------------------------------

class LotteryResultTest : public LotteryDetailTest {
protected:
    // Opens the result page with a header and an address made by hand in place of the detail
    // screen. The plain root page below it lets a test see the result page being popped. The reply
    // is set first, because the page asks for its draw on opening.
    void openResult(const std::string& reply)
    {
        server.reply("/UrlBase/lottery/draw/v2", LoopbackReply::json(reply));
        auto header = std::make_shared<KestoLotteryDetailHeaderItem>();
        header->vo->dealId = "7101";
        header->vo->title = "耳机";
        header->vo->drawNum = "12";
        auto address = std::make_shared<KestoAddressListVo>();
        address->receiverName = "张三";
        // & and # have a meaning of their own in a URL, so this address shows whether the draw
        // request encodes its query values.
        address->address = "A&B#1";
        root = ViewController::make();
        nav = showNavigation<QKUINavigationController>(root);
        result = KestoLotteryResultVCL::make();
        result->setParameters(
            Value::dictionary({{"headerItem", Value(header)}, {"addressVo", Value(address)}}));
        nav->pushViewController(result, false);
        // The request list is also empty when no draw is sent, as without a login. isViewLoaded
        // makes sure that the page has at least been shown by then.
        ASSERT_TRUE(waitFor([&] {
            return result->resultModel()->lotteryService->requestArray().empty() && result->isViewLoaded();
        }));
        clock.advance(0.5);
    }
    // Names the rows in their order. A single code comes in a share row and two codes in a plain
    // code row; the prefixes keep the two apart.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        for (const auto& row : result->resultModel()->rows()) {
            if (std::dynamic_pointer_cast<KestoLotteryDetailHeaderItem>(row)) out.push_back("header");
            if (auto code = std::dynamic_pointer_cast<KestoLotteryResultShareVerifyCodeItem>(row))
                out.push_back("share " + code->verifyCode.value_or(""));
            if (auto code = std::dynamic_pointer_cast<KestoLotteryResultVerifCodeItem>(row))
                out.push_back("code " + code->verifyCode.value_or(""));
            if (auto time = std::dynamic_pointer_cast<KestoLotteryResultTimeItem>(row))
                out.push_back("time " + time->lotteryTime.value_or(""));
        }
        return out;
    }
    // The tip may carry either of two tags, and both count as shown.
    bool pageTipShown() const
    {
        return result->view()->viewWithTag(kKestoPageTipTag)
            || result->view()->viewWithTag(kKestoNewPageTipTag);
    }
    std::shared_ptr<ViewController> root;
    std::shared_ptr<KestoLotteryResultVCL> result;
};

TEST_F(LotteryResultTest, FirstAndSecondDraw)
{
    logIn();
    // The code comes as a number here and as text in other replies; both end up as the same text.
    // The time row keeps the date and drops the hour.
    openResult(
        R"({"lottery_status": 0, "lottery_code": 80231, "prize_time": "2015-03-02 10:00:00", "user_status": {"meta": 0}})");
    EXPECT_EQ(rows(), (std::vector<std::string> {"header", "share 80231", "time 2015年03月02日"}));
    const auto draw = server.lastRequest("/UrlBase/lottery/draw/v2");
    ASSERT_TRUE(draw);
    // An unencoded & would have ended the value after the A, and an unencoded # would have cut off
    // the rest of the query.
    EXPECT_EQ(draw->queryValue("address"), "A&B#1");
    EXPECT_FALSE(pageTipShown());

    // A failed second draw keeps the share row.
    server.reply("/UrlBase/lottery/draw/v2", LoopbackReply::json(R"({"lottery_status": 1})"));
    // Plays the end of a successful share, which asks for a second draw without opening the page
    // again.
    result->shareFinished(true);
    ASSERT_TRUE(waitFor([&] { return window->viewWithTag(kQKTipTag) != nullptr; }));
    EXPECT_EQ(takeTipText(*window), "啊O，出错了，再试一下");
    EXPECT_EQ(rows()[1], "share 80231");

    // The second code joins the first with two spaces between, and the share row turns into a code
    // row. A prize time that cannot be parsed leaves an empty time row and does not make the draw
    // fail.
    server.reply("/UrlBase/lottery/draw/v2",
        LoopbackReply::json(R"({"lottery_status": 0, "lottery_code": "80232", "prize_time": "bad"})"));
    result->shareFinished(true);
    ASSERT_TRUE(waitFor([&] { return window->viewWithTag(kQKTipTag) != nullptr; }));
    EXPECT_EQ(takeTipText(*window), "分享成功，获赠一个抽奖码");
    EXPECT_EQ(rows(), (std::vector<std::string> {"header", "code 80231  80232", "time "}));
}

TEST_F(LotteryResultTest, RendersWithOneCode)
{
    logIn();
    openResult(
        R"({"lottery_status": 0, "lottery_code": "80231", "prize_time": "2015-03-02 10:00:00", "user_status": {"meta": 0}})");
    auto picture = renderWindow(*window, 2);
    keepRender("lottery-result-375x667", picture);
    // The list price's strike-through ends with its text.
    auto header = std::dynamic_pointer_cast<KestoLotteryResultHeaderCell>(
        result->tableView()->cellForRowAtIndexPath(IndexPath {0, 0}));
    ASSERT_TRUE(header);
    auto list = header->listPriceLabel();
    // The one point allows for rounding of the measured text width.
    EXPECT_LE(list->frame().size.width, sizeWithFont(list->text().value_or(""), list->font()).width + 1);
    auto footer = result->viewForFooterInSection(*result->tableView(), 0);
    EXPECT_EQ(footer->backgroundColor(), Color::fromRGB(0xF5F5F5));
    const Rect section = result->tableView()->rectForFooterInSection(0);
    // The view's background colour alone does not prove that the footer is drawn in its place, so
    // a pixel is read as well. The 10 pixels added each way are 5 points inside the footer.
    const Rect onScreen = result->tableView()->convertRectToView(section, nullptr);
    const auto band = picture->pixel(int(onScreen.origin.x * 2 + 10), int(onScreen.origin.y * 2 + 10));
    EXPECT_EQ(band.r, 0xF5);
}

TEST_F(LotteryResultTest, ARefusedDrawShowsTheTipAndNoRows)
{
    logIn();
    // meta 0 accepts the login while status 1 refuses the draw. The header row remains, and the
    // page tip takes the place of the code and time rows.
    openResult(R"({"lottery_status": 1, "user_status": {"meta": 0}})");
    EXPECT_EQ(rows(), (std::vector<std::string> {"header"}));
    EXPECT_TRUE(pageTipShown());
}

TEST_F(LotteryResultTest, NobodyLoggedInShowsTheTipInsteadOfWaiting)
{
    openResult(R"({"lottery_status": 0, "lottery_code": "1"})");
    // Without a user no request goes out, although the server has a good reply ready, and the tip
    // has to come without waiting for one.
    EXPECT_EQ(server.requestCount("/UrlBase/lottery/draw/v2"), 0u);
    EXPECT_TRUE(pageTipShown());
}

TEST_F(LotteryResultTest, ARefusedLoginLogsOutLocally)
{
    logIn();
    // Stored first, so that its removal by the logout can be seen below.
    KestoDataModelSingleton::sharedInstance().setUserPassword(std::string("secret"));
    // meta -1 refuses the login although the draw itself succeeds. The three rows are still built,
    // the user and the password are cleared, and the page leaves for the root.
    openResult(
        R"({"lottery_status": 0, "lottery_code": "80231", "prize_time": "2015-03-02 10:00:00", "user_status": {"meta": -1}})");
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_FALSE(KestoDataModelSingleton::sharedInstance().user());
    EXPECT_FALSE(KestoDataModelSingleton::sharedInstance().userPassword());
    // The return to the root may come after the reply has been handled, so it is waited for.
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() == root; }));
}

TEST_F(LotteryResultTest, BadDrawRepliesDoNotCrash)
{
    logIn();
    // Covers fields of the wrong type, an array in place of the object, a body that is not JSON,
    // and text where numbers belong. The header row comes from the parameters and not from the
    // reply, so at least one row has to remain each time.
    for (const char* reply : {R"({"user_status": "x", "lottery_code": [1]})", R"([1, 2])", "not json",
             R"({"user_status": {"meta": "abc"}, "lottery_status": "0", "prize_time": 5})"}) {
        openResult(reply);
        EXPECT_GE(rows().size(), 1u) << reply;
    }
}

} // namespace
