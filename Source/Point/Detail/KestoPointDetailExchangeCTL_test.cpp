// The zero-yuan exchange page against a real HTTP server on the virtual clock: its rows for
// delivered and undelivered gifts, the checks before the exchange, the request's form, every
// result and the address screens it opens through stand-ins.
#include "Source/Point/Detail/KestoPointDetailExchangeCTL.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "Source/Point/Detail/KestoPointDetailExchangeRows.h"
#include "Source/Point/Detail/KestoPointDetailItems.h"
#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoAddressScreens.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailExchangeDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentCreateOrderItems.h"
#include "models/KestoCore/KestoCore/Payment/View/OrderReceiverTitleBGView.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/AlertCardTouch.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/Touch.h"
#include "tests/support/TipText.h"

using namespace platform;

namespace {

// Records the name of each page that one of the four overridden calls asks for, in order, and
// opens nothing. Tests compare the whole list, so a page opened twice or an extra page fails as
// surely as a missing one.
class Router : public KestoForwardController {
public:
    std::vector<std::string> opened;
    void openAwakeAcountPage(const Value&) override { opened.push_back("awake"); }
    void openPointRulePage(const Value&) override { opened.push_back("rules"); }
    void openPublishPostsPage(const Value&) override { opened.push_back("post"); }
    void openMyRewardPage(const Value&) override { opened.push_back("rewards"); }
};

// The personal centre's address screens, standing in: they keep the callback they are handed.
class AddressList : public QKBaseViewCTL, public KestoAddressListCallBackTaker {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    // Nothing here calls the callback by itself. A test calls back() to play the person who picks
    // an address or leaves the list.
    void setAddressListCallBack(AddressListCallBack callback) override { back = std::move(callback); }
    void setParameters(const Value& params) override { given = params; }
    AddressListCallBack back;
    // Kept so that a test can read which address the page passed along under "addressVo".
    Value given;
};
class AddressEditor : public QKBaseViewCTL, public KestoAddressDetailCallBackTaker {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    void setAddAddressallBack(AddAddressCallBack callback) override { back = std::move(callback); }
    AddAddressCallBack back;
};

// Two addresses with the default one second, so a page that simply took the first entry would end
// up with id 7 instead of 8. The text is not valid JSON until addresses() has put a digit in place
// of %FAR%.
const char* kAddresses = R"({"ret": 0, "data": [
    {"id": "7", "receiverName": "王芳", "mobile": "13900000000", "provinceName": "浙江", "cityName": "杭州市",
     "countyName": "西湖区", "address": "文三路1号", "isDefault": 0, "isFar": 0},
    {"id": "8", "receiverName": "李雷", "mobile": "13800000000", "provinceName": "新疆", "cityName": "乌鲁木齐市",
     "countyName": "天山区", "address": "解放北路2号", "isDefault": 1, "isFar": %FAR%}]})";

// Runs the page in a navigation controller, with the server's replies, the router and the address
// screens under the test's control. A test first sets any special address reply, then calls
// open(), then taps through answer() and exchange(). The network is waited for with waitFor, while
// animations and timed tips move on by clock.advance.
class ExchangePageTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoPointDetailExchangeCTL::registerClass();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        // The factories store what they make in the fixture, so list or editor turning non-null
        // tells a test that the page really opened that screen.
        Storyboard::registerFactory("KestoAddress", "KestoAddressListVCL", [this] {
            list = makeShared<AddressList>();
            return list;
        });
        Storyboard::registerInitialViewController("KestoAddress", "KestoAddressListVCL");
        Storyboard::registerFactory("KestoAddress", "KestoAddressDetailCTL", [this] {
            editor = makeShared<AddressEditor>();
            return editor;
        });
        auto user = std::make_shared<QKUserVo>();
        user->userId = "10001";
        user->token = "t";
        user->userStatus = 2;
        // A bound phone lets the phone check pass by default; the test of that check takes the
        // number away again.
        user->phone = "13800000000";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    void TearDown() override
    {
        // The fixture's own hold on the page goes before the base class takes down what it set up.
        page.reset();
        LoopbackScreenTest::TearDown();
    }
    // A gift with two values, the first sold out. The page's chosen index starts at 0, so finding
    // 1 after opening shows that the row picked the value in stock and told the page.
    static std::shared_ptr<KestoPointDetailExchangeDealVo> gift(bool delivered)
    {
        auto deal = std::make_shared<KestoPointDetailExchangeDealVo>();
        deal->dealId = 12;
        deal->needScore = 300;
        deal->title = "帆布袋";
        deal->noAddr = !delivered;
        auto values = makeArray();
        values->addObject(JSONValue(R"({"id": 31, "name": "米白", "oos": true})"));
        values->addObject(JSONValue(R"({"id": 32, "name": "藏青", "oos": false})"));
        deal->dealProperty = makeDictionary({{"props", Value("颜色")}, {"items", Value(values)}});
        return deal;
    }
    // Shows the page for this deal and returns once its rows have settled. A failed ASSERT in here
    // leaves this helper but not the calling test, which goes on with its next line.
    void open(const std::shared_ptr<KestoPointDetailExchangeDealVo>& deal, bool far = false)
    {
        // The reply has to be in place before the page is shown, because the page asks for
        // addresses while it opens. A reply already set by replyAddresses() is kept.
        if (!addressesSet) server.reply("/AddressApiHost/address", LoopbackReply::json(addresses(far)));
        page = KestoPointDetailExchangeCTL::make();
        page->setParameters(Value::dictionary({{"dealVo", Value(std::static_pointer_cast<Object>(deal))}}));
        nav = showNavigation<QKUINavigationController>(page);
        KestoForwardSingleton::sharedInstance().setNavigationController(nav);
        // Loading can end in three ways: an address is chosen, the error row appears after a
        // failure, or the "set" row appears for an empty list. Waiting for the address alone would
        // time out in the last two. A gift without delivery shows none of them, so it is not
        // waited for.
        if (!deal->noAddr)
            ASSERT_TRUE(waitFor([&] {
                return page->addressVo() || rowOf<KestoPaymentCreateOrderReceiverErrorItem>() >= 0
                    || rowOf<KestoPaymentCreateOrderReceiverSetItem>() >= 0;
            }));
        clock.advance(0.5);
    }
    // Position of the first row of this kind, or -1 when there is none. Tests also use the result
    // as the table's row number in section 0.
    template <class Item> int rowOf() const
    {
        const auto& rows = page->exchangeModel()->items();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (std::dynamic_pointer_cast<Item>(rows[i])) return static_cast<int>(i);
        return -1;
    }
    // The rows as short words, so that one comparison checks both kind and order. A row of an
    // unlisted kind becomes "?" and makes the comparison fail instead of going unnoticed.
    std::vector<std::string> rowKinds() const
    {
        std::vector<std::string> kinds;
        for (const auto& row : page->exchangeModel()->items()) {
            if (std::dynamic_pointer_cast<KestoPointDetailDealExchangeItem>(row))
                kinds.push_back("gift");
            else if (std::dynamic_pointer_cast<KestoPointDetailDisclaimerItem>(row))
                kinds.push_back("disclaimer");
            else if (std::dynamic_pointer_cast<KestoPointDealExchangeSeperatorItem>(row))
                kinds.push_back("separator");
            else if (std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverTitleItem>(row))
                kinds.push_back("title");
            else if (std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverItem>(row))
                kinds.push_back("receiver");
            else if (std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverBottomItem>(row))
                kinds.push_back("bottom");
            else if (std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverSetItem>(row))
                kinds.push_back("set");
            else if (std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverErrorItem>(row))
                kinds.push_back("error");
            else if (std::dynamic_pointer_cast<KestoPointExchangeMemoItem>(row))
                kinds.push_back("memo");
            else if (std::dynamic_pointer_cast<KestoPointDetailDealTextItem>(row))
                kinds.push_back("notes");
            else
                kinds.push_back("?");
        }
        return kinds;
    }
    // Needs a page with a title row. Without one, rowOf gives -1, which the cast to size_t would
    // turn into a huge index.
    std::shared_ptr<KestoPaymentCreateOrderReceiverTitleItem> titleItem() const
    {
        return std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverTitleItem>(
            page->exchangeModel()
                ->items()[static_cast<std::size_t>(rowOf<KestoPaymentCreateOrderReceiverTitleItem>())]);
    }
    // No alert, no detail label and a label without text all give an empty string, so a comparison
    // fails with a readable difference instead of a crash.
    std::string tipDetail() const
    {
        auto label = page->tips() ? page->tips()->detailLabel() : nullptr;
        return label ? label->text().value_or("") : "";
    }
    // Confirms and sends; the form of the exchange request.
    std::map<std::string, std::string> exchange(const char* reply = R"({"status": 1})")
    {
        // The default reply is a success, which leaves the success alert open. A test has to
        // answer that alert before it can tap the exchange button again.
        server.reply("/UrlBaseNeedLogin/v2/welfare/exchange", LoopbackReply::json(reply));
        EXPECT_TRUE(touch::tap(page->exchangeButton()));
        EXPECT_EQ(page->tips()->tag(), KestoPointDetailExchangeCTL::tipConfirm);
        // Address requests are already in the server's record, so the wait below looks for growth
        // from this count and not for a fixed number.
        const std::size_t before = server.requests().size();
        answer(1);
        // Arrival at the server is not enough, because the reply may still be on its way. An empty
        // request list in the service shows that the exchange is over on the page's side too.
        EXPECT_TRUE(waitFor([&] {
            return server.requests().size() > before
                && page->exchangeModel()->pointService->requestArray().empty();
        }));
        clock.advance(0.5);
        // The exchange is the latest request to arrive, so the last entry is the one whose form is
        // returned.
        const auto& sent = server.requests().back();
        return {sent.form.begin(), sent.form.end()};
    }

    // A tap on a button of the page's alert, then the wait for the alert to close.
    void answer(int index)
    {
        ASSERT_TRUE(page->tips());
        EXPECT_TRUE(touch::tapCardButton(*page->tips(), index));
        clock.advance(0.5);
    }

    // Works before open(), where the flag stops open() from putting its default reply over this
    // one, and also on an open page, where it serves the next load.
    void replyAddresses(const std::string& json)
    {
        server.reply("/AddressApiHost/address", LoopbackReply::json(json));
        addressesSet = true;
    }
    // The 5 is the length of "%FAR%". With far set, the default address, id 8, ends in "isFar": 1;
    // the other address stays at 0 either way.
    static std::string addresses(bool far)
    {
        std::string text = kAddresses;
        text.replace(text.find("%FAR%"), 5, far ? "1" : "0");
        return text;
    }

    bool addressesSet = false;
    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::shared_ptr<KestoPointDetailExchangeCTL> page;
    std::shared_ptr<QKUINavigationController> nav;
    std::shared_ptr<AddressList> list;
    std::shared_ptr<AddressEditor> editor;
};

TEST_F(ExchangePageTest, DeliveredGiftWithItsAddressRendersAndSends)
{
    open(gift(true));
    // Counting from 0, the title is row 3 and the receiver lines are rows 4 to 6. Other tests rely
    // on that 4 as the first receiver row.
    EXPECT_EQ(rowKinds(),
        (std::vector<std::string> {"gift", "disclaimer", "separator", "title", "receiver", "receiver",
            "receiver", "bottom", "notes"}));
    ASSERT_TRUE(page->addressVo());
    EXPECT_EQ(page->addressVo()->idStr, std::optional<std::string>("8")); // the default one
    EXPECT_TRUE(titleItem()->editButtonEnabled);
    EXPECT_EQ(page->scoreLabel()->text(), std::optional<std::string>("本商品需要消耗300积分"));
    EXPECT_EQ(page->currentPropertyIndex(), 1); // the first value in stock, announced by the row
    window->layoutIfNeeded();
    // Drawn at two pixels to the point, which is why rgbAt doubles its coordinates before reading
    // a pixel.
    auto picture = renderWindow(*window, 2);
    keepRender("point-exchange-delivered-375x667", picture);
    ASSERT_TRUE(picture);
    const auto rgbAt = [&](double x, double y) {
        const auto p = picture->pixel(int(x * 2), int(y * 2));
        return std::array<int, 3> {p.r, p.g, p.b};
    };
    auto button = page->exchangeButton();
    // Converting to a null view gives window coordinates, the same space as the picture. The
    // sample lies 4 points in from the corner, away from the button's text.
    const Rect at = button->convertRectToView(button->bounds(), nullptr);
    EXPECT_EQ(rgbAt(at.origin.x + 4, at.origin.y + 4), (std::array<int, 3> {0xE6, 0x39, 0x55}));
    // The receiver block: the title over its outlined #F9F9F9 background, the lines of the box
    // in #D3D3D3 10 points in from each side, the rows outside the box in #F6F6F6.
    const auto colourNear = [&](double x, double y, std::uint32_t rgb) {
        // Each channel may be off by 8, which leaves room for blending at edges. 0xD3 is 211, so
        // 203 to 219 passes as a line, while the lighter fills start at 238 and cannot be taken
        // for one.
        const auto p = rgbAt(x, y);
        const std::array<int, 3> want {int(rgb >> 16), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
        for (int i = 0; i < 3; ++i)
            if (std::abs(p[i] - want[i]) > 8) return false;
        return true;
    };
    // The table has no cell for a row that is off screen. The frame is then an empty rectangle,
    // and the colour checks would read from the picture's corner.
    const auto rowFrame = [&](int row) {
        auto cell = page->tableView()->cellForRowAtIndexPath(IndexPath::make(row, 0));
        return cell ? cell->convertRectToView(cell->bounds(), nullptr) : Rect {};
    };
    auto titleCell = page->tableView()->cellForRowAtIndexPath(
        IndexPath::make(rowOf<KestoPaymentCreateOrderReceiverTitleItem>(), 0));
    ASSERT_TRUE(std::dynamic_pointer_cast<KestoPointDealExchangeAddressTitleCell>(titleCell));
    EXPECT_TRUE(std::dynamic_pointer_cast<OrderReceiverTitleBGView>(titleCell->backgroundView()));
    const Rect title = rowFrame(rowOf<KestoPaymentCreateOrderReceiverTitleItem>());
    const double mid = title.origin.y + title.size.height / 2;
    EXPECT_TRUE(colourNear(title.origin.x + 5, mid, 0xF9F9F9));
    EXPECT_TRUE(colourNear(title.origin.x + 200, mid, 0xF9F9F9));
    // The quarter point aims inside a line half a point wide. With the row at x 0, 10.25 doubles
    // to 20.5 and is cut to pixel 20, which covers 10 to 10.5 points.
    EXPECT_TRUE(colourNear(title.origin.x + 10.25, mid, 0xD3D3D3));
    EXPECT_TRUE(colourNear(title.maxX() - 10.25, mid, 0xD3D3D3));
    EXPECT_TRUE(colourNear(title.origin.x + 200, title.origin.y + 0.25, 0xD3D3D3));
    const Rect name = rowFrame(rowOf<KestoPaymentCreateOrderReceiverItem>());
    const double nameMid = name.origin.y + name.size.height / 2;
    EXPECT_TRUE(colourNear(name.origin.x + 5, nameMid, 0xF6F6F6));
    EXPECT_TRUE(colourNear(name.origin.x + 10.25, nameMid, 0xD3D3D3));
    EXPECT_TRUE(colourNear(name.maxX() - 10.25, nameMid, 0xD3D3D3));
    // This gift has no memo row, yet the form still carries a memo, the fixed word "memo". The
    // join_id of 32 is the id of the value at index 1, not the index itself.
    auto form = exchange();
    EXPECT_EQ(form["id"], "12");
    EXPECT_EQ(form["memo"], "memo");
    EXPECT_EQ(form["join_id"], "32");
    EXPECT_EQ(form["addr_id"], "8");
    ASSERT_TRUE(page->tips());
    EXPECT_EQ(page->tips()->tag(), KestoPointDetailExchangeCTL::tipSuccess);
    answer(1);
    EXPECT_EQ(router->opened, (std::vector<std::string> {"rewards"}));
}

TEST_F(ExchangePageTest, AGiftOfAHundredThousandValues)
{
    // The gift's property lists 100,000 values, the first sold out. The row makes the
    // buttons a person can scroll to, as they come near; the rows made again when the
    // addresses come keep them, the first in stock chosen again; a value tapped where it is
    // drawn is the one sent.
    std::string json = R"({"id": 12, "required_jifen": 300, "title": "帆布袋", "sku": {"props": "颜色", "items": [)";
    // Ids count from 1 and indexes from 0, so the value at index n has id n + 1. The last check of
    // this test depends on that.
    for (int i = 1; i <= 100000; ++i)
        json += std::string(i > 1 ? "," : "") + R"({"id": )" + std::to_string(i) + R"(, "name": "色)" + std::to_string(i)
            + R"(", "oos": )" + (i == 1 ? "true" : "false") + "}";
    json += "]}}";
    auto deal = std::make_shared<KestoPointDetailExchangeDealVo>();
    // The deal goes through the service's own conversion here, so the reply's field names and the
    // long list are read as they would be from the server.
    KestoPointService::convertToExchangeDeal(JSONValue(json), *deal);
    // The gate holds back the address reply, so the row can be looked at before the addresses come
    // and again after. open() would not do, as it waits for them.
    auto gate = std::make_shared<ReplyGate>();
    server.handle("/AddressApiHost/address", gate->hold([] { return LoopbackReply::json(addresses(false)); }));
    page = KestoPointDetailExchangeCTL::make();
    page->setParameters(Value::dictionary({{"dealVo", Value(std::static_pointer_cast<Object>(deal))}}));
    nav = showNavigation<QKUINavigationController>(page);
    KestoForwardSingleton::sharedInstance().setNavigationController(nav);
    ASSERT_TRUE(gate->waitForArrivals(1));
    clock.advance(0.5);
    window->layoutIfNeeded();
    const auto giftRow = [&] {
        return std::dynamic_pointer_cast<KestoPointDetailDealExchangeCell>(
            page->tableView()->cellForRowAtIndexPath(IndexPath::make(0, 0)));
    };
    // The list has an entry for each value, but an entry stays empty until its button is made.
    // Counting the entries that still point to a button gives the real number of views.
    const auto made = [&] {
        const auto& buttons = giftRow()->propertyButtons();
        return std::count_if(buttons.begin(), buttons.end(), [](const auto& b) { return !b.expired(); });
    };
    ASSERT_TRUE(giftRow());
    ASSERT_EQ(giftRow()->propertyButtons().size(), 100000u);
    EXPECT_EQ(page->currentPropertyIndex(), 1);
    // Lines of three, 34 points apart: a few screens' worth at most.
    EXPECT_GT(made(), 30);
    // 600 buttons are 200 lines of three, or 6800 points of height. The lower bound of 30 is ten
    // lines, about 340 points.
    EXPECT_LT(made(), 600) << "only the values near the screen are made";
    // Index 4 is the middle value of the second line. Holding the button strongly keeps its
    // address from being reused, so the later comparison cannot match a new button by chance.
    const auto fifth = giftRow()->propertyButtons()[4].lock();
    ASSERT_TRUE(fifth);
    gate->release();
    ASSERT_TRUE(waitFor([&] { return page->addressVo() != nullptr; }));
    clock.advance(0.5);
    window->layoutIfNeeded();
    auto row = giftRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->propertyButtons()[4].lock(), fifth) << "the row is not made again";
    EXPECT_EQ(row->selectedProperty(), row->propertyButtons()[1].lock());
    EXPECT_EQ(page->currentPropertyIndex(), 1);
    EXPECT_TRUE(touch::tap(*fifth));
    EXPECT_EQ(page->currentPropertyIndex(), 4);
    EXPECT_EQ(row->selectedProperty(), fifth);

    // A person scrolls down the values: those coming into sight are there to be tapped.
    auto table = page->tableView();
    // Six drags of 400 points come to about 2400 points, more than the 2000 asked for below. The
    // three seconds after the loop let the list come to rest before its offset is read.
    for (int i = 0; i < 6; ++i) {
        const double top = table->bounds().origin.y; // the drag's points are where the list stands
        ASSERT_TRUE(touch::drag(*table, Point {200, top + 450}, Point {200, top + 50}, [&](double s) { clock.advance(s); }));
    }
    clock.advance(3);
    window->layoutIfNeeded();
    const double shownFrom = table->contentOffset().y;
    ASSERT_GT(shownFrom, 2000);
    const auto line = static_cast<std::size_t>((shownFrom + 200 - 168) / 34);
    const std::size_t far = line * 3 + 1;
    auto reached = row->propertyButtons()[far].lock();
    ASSERT_TRUE(reached) << far;
    EXPECT_TRUE(touch::tap(*reached));
    EXPECT_EQ(page->currentPropertyIndex(), int(far));
    // The limit is higher than before because scrolling brings in more buttons, but it is still a
    // small part of the 100,000 values.
    EXPECT_LT(made(), 2000);
    EXPECT_EQ(exchange()["join_id"], std::to_string(far + 1));
}

TEST_F(ExchangePageTest, RemoteRegionAlertsOnLoadAndOnExchange)
{
    open(gift(true), true);
    ASSERT_TRUE(page->tips());
    EXPECT_EQ(page->tips()->tag(), KestoPointDetailExchangeCTL::tipReceiver);
    EXPECT_NE(tipDetail().find("偏远地区"), std::string::npos);
    EXPECT_EQ(rowOf<KestoPaymentCreateOrderReceiverItem>(), 4); // the rows show below the alert
    // The first alert is held so that the tap on the exchange button can be shown to raise a new
    // one, not to leave the old one in place.
    const auto first = page->tips();
    answer(0); // "取消": the page under it is reached again
    EXPECT_TRUE(touch::tap(page->exchangeButton()));
    EXPECT_NE(page->tips(), first);
    EXPECT_EQ(page->tips()->tag(), KestoPointDetailExchangeCTL::tipReceiver);
    answer(1); // "修改地址": the list
    ASSERT_TRUE(waitFor([&] { return list != nullptr; }));
    EXPECT_EQ(
        list->given["addressVo"].objectAs<KestoAddressListVo>()->idStr, std::optional<std::string>("8"));
    // Marked remote on purpose: the same mark on a freshly loaded address raised an alert, while a
    // choice made in the list must not.
    auto picked = KestoAddressListVo::emptyRecord();
    picked->idStr = "9";
    picked->address = "新地址";
    picked->isRemote = true;
    const auto held = page->tips();
    list->back(picked); // a remote pick raises nothing on return
    EXPECT_EQ(page->tips(), held);
    // Compares pointers, so the page has to keep the very record it was handed, not a copy.
    EXPECT_EQ(page->addressVo(), picked);
}

TEST_F(ExchangePageTest, NoAddressOpensTheEditorAndSavingReloads)
{
    replyAddresses(R"({"ret": 0, "data": []})");
    open(gift(true));
    EXPECT_EQ(rowKinds(), (std::vector<std::string> {"gift", "disclaimer", "title", "set", "notes"}));
    EXPECT_FALSE(titleItem()->editButtonEnabled);
    EXPECT_TRUE(touch::tap(page->exchangeButton()));
    EXPECT_EQ(page->tips()->tag(), KestoPointDetailExchangeCTL::tipReceiver);
    EXPECT_EQ(tipDetail(), "请设置收货人信息，以便将商品邮寄给你");
    answer(1);
    ASSERT_TRUE(waitFor([&] { return editor != nullptr; }));
    // The new reply must be set before the callback runs, because the callback starts the next
    // load. The editor hands back an empty value, so the address that then appears can only come
    // from the server.
    replyAddresses(addresses(false));
    editor->back(Value());
    ASSERT_TRUE(waitFor([&] { return page->addressVo() != nullptr; }));
    EXPECT_EQ(rowOf<KestoPaymentCreateOrderReceiverSetItem>(), -1);
}

TEST_F(ExchangePageTest, AddressFailureShowsTheErrorRowAndTheListWithThePlaceholder)
{
    // The failure is told by ret in the body of the reply, not by a broken connection.
    replyAddresses(R"({"ret": 500, "msg": "维护中"})");
    open(gift(true));
    EXPECT_TRUE(page->getAddressError());
    EXPECT_EQ(rowOf<KestoPaymentCreateOrderReceiverErrorItem>(),
        rowOf<KestoPaymentCreateOrderReceiverTitleItem>() + 1);
    EXPECT_FALSE(titleItem()->editButtonEnabled);
    clock.advance(3); // the failure's tip goes
    auto errorCell = page->tableView()->cellForRowAtIndexPath(
        IndexPath::make(rowOf<KestoPaymentCreateOrderReceiverErrorItem>(), 0));
    ASSERT_TRUE(errorCell);
    EXPECT_TRUE(touch::tapButton(*errorCell, "选择收货地址"));
    ASSERT_TRUE(waitFor([&] { return list != nullptr; }));
    // With no address loaded, the list still receives a record, one whose id is "-1".
    EXPECT_EQ(
        list->given["addressVo"].objectAs<KestoAddressListVo>()->idStr, std::optional<std::string>("-1"));
    list->back(KestoAddressListVo::emptyRecord()); // left without choosing: the placeholder
    nav->popViewControllerAnimated(true); // as the list leaves once it has handed back
    clock.advance(0.5);
    // The placeholder fills the receiver rows like a real address, but it does not pass the check:
    // the exchange still asks for a receiver.
    EXPECT_EQ(rowOf<KestoPaymentCreateOrderReceiverItem>(), 4);
    EXPECT_TRUE(touch::tap(page->exchangeButton()));
    EXPECT_EQ(tipDetail(), "请设置收货人信息，以便将商品邮寄给你");
}

TEST_F(ExchangePageTest, UndeliveredGiftChecksMemoAndPhone)
{
    auto deal = gift(false);
    deal->mustMemo = true;
    deal->memoPlaceholder = "请写明颜色";
    open(deal);
    EXPECT_EQ(rowKinds(), (std::vector<std::string> {"gift", "disclaimer", "memo", "notes"}));
    EXPECT_TRUE(touch::tap(page->exchangeButton()));
    // Tag 0 is none of the page's own tags, so closing this alert has no follow-up.
    EXPECT_EQ(page->tips()->tag(), 0);
    // The 22 leading spaces are part of the text and are compared exactly.
    EXPECT_EQ(tipDetail(), std::string(22, ' ') + "请填写备注信息");
    answer(0); // only closes
    EXPECT_TRUE(router->opened.empty());

    auto memo = std::dynamic_pointer_cast<KestoPointExchangeMemoCell>(
        page->tableView()->cellForRowAtIndexPath(IndexPath::make(rowOf<KestoPointExchangeMemoItem>(), 0)));
    ASSERT_TRUE(memo);
    EXPECT_TRUE(touch::typeInto(*memo->memoContent(), std::string(4096, 'm'))); // a long memo is sent as typed
    EXPECT_TRUE(touch::hideKeyboard()); // the bar's button lies under the keyboard
    // The memo is filled in by now, so the missing phone is what stops this tap. The change
    // reaches an open page because the user is looked up at the time of the tap.
    KestoDataModelSingleton::sharedInstance().user()->phone = std::nullopt;
    EXPECT_TRUE(touch::tap(page->exchangeButton()));
    EXPECT_EQ(page->tips()->tag(), KestoPointDetailExchangeCTL::tipNoPhone);
    answer(1);
    EXPECT_EQ(router->opened, (std::vector<std::string> {"awake"}));

    KestoDataModelSingleton::sharedInstance().user()->phone = "13800000000";
    auto form = exchange();
    EXPECT_EQ(form["memo"].size(), 4096u);
    // For a gift without delivery the address field is left out of the form, not sent empty.
    EXPECT_EQ(form.count("addr_id"), 0u);
    answer(0); // "知道了" on the success
    EXPECT_TRUE(touch::typeInto(*memo->memoContent(), ""));
    EXPECT_TRUE(touch::hideKeyboard());
    // The page shares this deal object, so the change counts for the next exchange without opening
    // the page again. An empty memo that is not required goes out as the word "memo".
    deal->mustMemo = false;
    form = exchange();
    EXPECT_EQ(form["memo"], "memo");
}

// Feeds the replies straight to startExchangeFinish, so no request is sent. Each alert is answered
// before the next case, which keeps the cases apart on one page.
TEST_F(ExchangePageTest, EveryResultWithItsFollowUp)
{
    open(gift(false));
    const struct {
        const char* reply;
        // A case with -1 is finished after its text tip; the others go on to tap index 1 and check
        // the page it opens.
        int tag; // -1: no alert of the page
        const char* tip; // the text tip, or nullptr
        const char* opens; // what index 1 opens
    } cases[] = {
        {R"({"status": 0})", -1, "亲，您还没有登录哦", nullptr},
        {R"({"status": 1})", KestoPointDetailExchangeCTL::tipSuccess, nullptr, "rewards"},
        {R"({"status": 3})", -1, "抱歉，您已经兑换过该商品！", nullptr},
        {R"({"status": 4})", -1, "抱歉，该商品未找到", nullptr},
        {R"({"status": "5"})", KestoPointDetailExchangeCTL::tipNoScore, nullptr, "rules"},
        {R"({"status": 6})", -1, "抱歉，达到每月兑换上限10", nullptr},
        {R"({"status": 7})", KestoPointDetailExchangeCTL::tipShowOrder, nullptr, "post"},
        {R"({"status": 9})", -1, "该活动已结束或者还未开始", nullptr},
        {R"({"status": 42})", -1, "兑换失败！", nullptr},
        {R"({"status": 42, "message": ""})", -1, "兑换失败！", nullptr},
    };
    for (const auto& c : cases) {
        router->opened.clear();
        page->startExchangeFinish(JSONValue(c.reply));
        if (c.tip) EXPECT_EQ(takeTipText(*window), c.tip) << c.reply;
        if (c.tag < 0) continue;
        ASSERT_TRUE(page->tips()) << c.reply;
        EXPECT_EQ(page->tips()->tag(), c.tag) << c.reply;
        answer(1);
        EXPECT_EQ(router->opened, std::vector<std::string> {c.opens}) << c.reply;
    }
    // Status 2 and a message: system alerts; no status: nothing at all.
    const std::size_t alerts = AlertView::visibleAlerts().size();
    page->startExchangeFinish(JSONValue(R"({"status": 2})"));
    page->startExchangeFinish(JSONValue(R"({"status": 11, "message": "稍后再试"})"));
    EXPECT_EQ(AlertView::visibleAlerts().size(), alerts + 2);
    // Neither a reply without a status nor one that is a list may replace the page's alert or show
    // a tip.
    const auto held = page->tips();
    page->startExchangeFinish(JSONValue(R"({"other": 1})"));
    page->startExchangeFinish(JSONValue("[]"));
    EXPECT_EQ(page->tips(), held);
    EXPECT_EQ(takeTipText(*window), "");
    // A tap on an alert the page no longer holds does nothing.
    auto stale = EFAlertView::make(std::string("x"), std::string("y"), page, 0, {"a", "b"});
    stale->setTag(KestoPointDetailExchangeCTL::tipSuccess);
    stale->show();
    clock.advance(0.5);
    router->opened.clear();
    EXPECT_TRUE(touch::tapCardButton(*stale, 1));
    EXPECT_TRUE(router->opened.empty());
}

TEST_F(ExchangePageTest, KeyboardMovesTheTableAndIgnoresANoticeWithoutFrame)
{
    open(gift(false));
    auto table = page->tableView();
    const double height = table->frame().size.height;
    auto& center = NotificationCenter::defaultCenter();
    // Posted as the system would post it, but without a keyboard frame. The height must stay as it
    // was, not be worked out from an empty rectangle.
    center.postNotificationName(KeyboardWillShowNotification, nullptr, Value::dictionary({}));
    EXPECT_EQ(table->frame().size.height, height);
    const Value info
        = Value::dictionary({{KeyboardFrameEndUserInfoKey, RectValue::make(Rect::make(0, 400, 375, 267))},
            {KeyboardAnimationDurationUserInfoKey, Value(0.25)}});
    center.postNotificationName(KeyboardWillShowNotification, nullptr, info);
    // Half a second outlasts the 0.25 second animation named in the notice, so the final height is
    // read.
    clock.advance(0.5);
    EXPECT_EQ(table->frame().size.height, 380);
    center.postNotificationName(KeyboardWillHideNotification, nullptr, info);
    clock.advance(0.5);
    // The expected height is 380 + 267 - 44 = 603: the keyboard's height is given back to the
    // shortened table, less 44.
    EXPECT_EQ(table->frame().size.height, 380 + 267 - 44);
}

} // namespace
