// The address list and edit screens against the loopback address API: the picker's
// hand-backs, the limit of twenty, the form's checks, saves on the wire, a second tap
// while saving, the error texts and the region picker over a small region file.
#include "Source/Personal/Address/KestoAddressListCell.h"
#include "Source/Personal/Address/KestoAddressListModel.h"
#include "Source/Personal/Address/KestoAddressListVCL.h"
#include "Source/Personal/Address/KestoPersonalAddressViewCTL.h"

#include <fstream>

#include "Source/Personal/Login/AccountScreenTest.h"
#include "framework/Core/QKCoreString.h"
#include "framework/Core/QKFileUtil.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/AlertCardView.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoAddressBVO.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toolbar.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/Quiet.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"

using platform::Value;

namespace {

// The path the list screen loads from: openList answers it at once, and the picker test also holds
// it back behind a gate.
constexpr const char* listPath = "/AddressApiHost/address";

// Builds one address as the list reply carries it. The id is repeated in the receiver and the
// street, so a row can be told by any of them: address(2, true) gives 收件人2, 文三路2号 and isDefault 1.
// The region and mobile are the same for all ids.
std::string address(int id, bool isDefault = false)
{
    return R"({"id":")" + std::to_string(id) + R"(","receiverName":"收件人)" + std::to_string(id)
        + R"(","mobile":"13800001111","postCode":"310012","provinceName":"浙江","provinceId":"330000",)"
        + R"("cityName":"杭州市","cityId":"330100","countyName":"西湖区","countyId":"330106",)"
        + R"("address":"文三路)" + std::to_string(id) + R"(号","isDefault":)" + (isDefault ? "1" : "0") + "}";
}

// Ids run from 1 to count, in that order, so the first listed address has id 1. The defaultId of 0
// matches no id and leaves the list without a default; listOf(2, 2) marks the second address.
std::string listOf(int count, int defaultId = 0)
{
    std::string items;
    for (int id = 1; id <= count; ++id) items += (items.empty() ? "" : ",") + address(id, id == defaultId);
    return R"({"ret":0,"data":[)" + items + "]}";
}

// Parent "1" marks a province. The gaps matter: 杭州市 has two counties, 宁波市 has none and 香港 has no
// cities, which gives the picker tests their blank rows. The order matters too, as a picker
// confirmed without turning a wheel takes the first entries, 浙江, 杭州市 and 西湖区.
const char* regionFile = R"([
 {"id":"330000","name":"浙江","parentid":"1","pinyin":"zhejiang"},
 {"id":"330100","name":"杭州市","parentid":"330000","pinyin":"hangzhou"},
 {"id":"330106","name":"西湖区","parentid":"330100","pinyin":"xihu"},
 {"id":"330108","name":"滨江区","parentid":"330100","pinyin":"binjiang"},
 {"id":"330200","name":"宁波市","parentid":"330000","pinyin":"ningbo"},
 {"id":"810000","name":"香港","parentid":"1","pinyin":"xianggang"}])";

// Fixture that pushes the real screens onto a navigation controller and drives them by touch. The
// helpers that wait advance the test clock in small steps while replies come in, so both timed
// work and network replies can finish. Helpers using ASSERT return void, as GoogleTest requires,
// and a failure there ends the helper but not its caller.
class AddressScreensTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        KestoAddressListVCL::registerClass();
        KestoPersonalAddressViewCTL::registerClass();
        // This id and token come back as user_id and access_token in the form that a save sends.
        auto user = std::make_shared<QKUserVo>();
        user->userId = "8801";
        user->token = "t1";
        KestoDataModelSingleton::sharedInstance().setUser(user);
        // The directory has to exist before the file is opened, since an ofstream creates no
        // directories and reports nothing by itself when opening fails.
        QKFileUtil::createDir(QKFileUtil::getBaseDir());
        // Written before any edit screen is opened, as openEdit waits for the provinces read from
        // it. The temporary stream closes at the end of the statement, so the text is on disk by
        // then.
        std::ofstream(QKFileUtil::getBaseDir() + "/" + AddressCityFileName) << regionFile;
        // The root is a plain controller, so popping to the root takes all address screens off the
        // stack between cases.
        navigation = showNavigation(platform::makeShared<platform::ViewController>());
    }
    void TearDown() override
    {
        // Lets the screens on the stack go before the base class takes down what it set up.
        navigation.reset();
        AccountScreenTest::TearDown();
    }
    // Without chosenId the list opens as the address book, with one as a picker holding an address
    // of which just the id is set. The callback is in place before the push starts the first load,
    // so that load's hand-back is recorded too; a null address is recorded as "nothing".
    std::shared_ptr<KestoAddressListVCL> openList(const std::string& reply, std::optional<std::string> chosenId,
        bool web = false)
    {
        // The reply is set before the push, because showing the screen sends the request.
        server.reply(listPath, LoopbackReply::json(reply));
        auto list = platform::makeShared<KestoAddressListVCL>();
        Value params = Value::dictionary({});
        if (chosenId) {
            auto vo = std::make_shared<KestoAddressListVo>();
            vo->idStr = *chosenId;
            params = Value::dictionary({{"addressVo", Value(vo)}, {"isH5Page", Value(web)}});
            list->setAddressListCallBack([this](const std::shared_ptr<KestoAddressListVo>& vo) {
                handedBack.push_back(vo ? vo->idStr.value_or("") : "nothing");
            });
        }
        list->setParameters(params);
        navigation->pushViewController(list, false);
        settle(*list);
        return list;
    }
    // Waits until the model exists, has stopped loading and its service has no request left. The
    // null checks come first in the condition because it is evaluated from the first poll on, when
    // model or service may not be there yet.
    void settle(KestoAddressListVCL& list)
    {
        ASSERT_TRUE(waitUntil([&] {
            clock.advance(0.05);
            return list.addressModel() && !list.addressModel()->loading() && list.addressModel()->dealService()
                && list.addressModel()->dealService()->requestArray().empty();
        }));
        clock.advance(0.5);
    }
    // Pushes an edit screen and waits for the provinces, but not for requests the screen has sent;
    // a test that needs those finished calls waitForService next. The wait's result is not
    // checked, and without a region file it could not be met, so the test for that case pushes its
    // screen by hand.
    std::shared_ptr<KestoPersonalAddressViewCTL> openEdit(Value params)
    {
        auto edit = platform::makeShared<KestoPersonalAddressViewCTL>();
        edit->setParameters(params);
        navigation->pushViewController(edit, false);
        clock.advance(0.5);
        // The region list arrives from its queue.
        waitUntil([&] {
            clock.advance(0.05);
            return !edit->provinceList().empty();
        });
        return edit;
    }
    // Met as soon as no request is out, so it also serves where a save was refused and nothing was
    // sent. Call it after the tap that sends, or it may return before there is anything to wait
    // for.
    void waitForService(KestoPersonalAddressViewCTL& edit)
    {
        ASSERT_TRUE(waitUntil([&] {
            clock.advance(0.05);
            return edit.detailModel()->addressManageService()->requestArray().empty();
        }));
        clock.advance(0.5);
    }
    // Each field touched where it is drawn and typed into.
    void type(KestoPersonalAddressViewCTL& edit, const char* receiver, const char* mobile, const char* postCode,
        const char* street)
    {
        using Edit = KestoPersonalAddressViewCTL;
        // The region is left out: its row opens the picker and takes no typing.
        const std::pair<int, const char*> typed[] = {
            {Edit::receiverTag, receiver}, {Edit::mobileTag, mobile}, {Edit::postCodeTag, postCode}, {Edit::streetTag, street}};
        for (const auto& [tag, text] : typed) {
            auto field = edit.field(tag);
            ASSERT_TRUE(field) << tag;
            // A touch lands where the field is drawn, so a field outside the visible part of the
            // table has to be scrolled into it first.
            touch::scrollIntoView(*field);
            EXPECT_TRUE(touch::typeInto(*field, text)) << text;
        }
    }
    // The region row touched where it is drawn, which opens the picker.
    void openRegion(KestoPersonalAddressViewCTL& edit)
    {
        auto field = edit.field(KestoPersonalAddressViewCTL::regionTag);
        ASSERT_TRUE(field);
        touch::scrollIntoView(*field);
        EXPECT_TRUE(touch::tap(*field));
    }
    // 确定 or 取消 on the picker's bar, where it is drawn.
    void answerRegion(KestoPersonalAddressViewCTL& edit, const std::string& title)
    {
        auto bar = std::dynamic_pointer_cast<platform::Toolbar>(edit.pickerBar());
        ASSERT_TRUE(bar);
        // Items and frames are matched by index, and the loop stops at the shorter of the two, so
        // neither is read past its end.
        const auto items = bar->items();
        const auto frames = bar->itemFrames();
        for (std::size_t i = 0; i < items.size() && i < frames.size(); ++i)
            if (items[i]->title == title) {
                // The middle of the item's frame, in the bar's own coordinates.
                EXPECT_TRUE(touch::tap(*bar, {frames[i].midX(), frames[i].midY()})) << title;
                return;
            }
        // Reached just when no item matched, as a match returns from the loop.
        ADD_FAILURE() << "no " << title << " on the picker's bar";
    }
    // The button under the form titled so (保  存, 设为默认收货地址), where it is drawn.
    void tapFooter(KestoPersonalAddressViewCTL& edit, const std::string& title)
    {
        // The title is compared exactly, spaces included: "保  存" has two in the middle, and the
        // default button's title starts with five.
        for (const auto& button : edit.footerButtons())
            if (button->titleForState(platform::ControlStateNormal) == title) {
                touch::scrollIntoView(*button);
                EXPECT_TRUE(touch::tap(*button)) << title;
                return;
            }
        ADD_FAILURE() << "no " << title << " under the form";
    }
    // Gives "" when there is no alert, no label or no text, so an expected "" in a case table
    // stands for no alert text.
    static std::string alertText(const KestoPersonalAddressViewCTL& edit)
    {
        auto alert = edit.tips();
        auto label = alert ? alert->detailLabel() : nullptr;
        return label ? label->text().value_or("") : "";
    }

    std::shared_ptr<platform::NavigationController> navigation;
    // Ids in the order the callback received them. Entries pile up, so it is cleared before each
    // case.
    std::vector<std::string> handedBack;
};

} // namespace

// Each case lists three addresses or none and names the one chosen earlier. An id that is listed
// stays chosen; "-1" and "9" are not listed, so the first address takes their place; an empty list
// hands back null. The web page gets its tick but no hand-back from loading.
TEST_F(AddressScreensTest, APickerHandsBackTheChosenAddressOnEveryLoad)
{
    struct Case {
        const char* name;
        std::string reply;
        std::string chosen;
        bool web;
        std::vector<std::string> handedBack;
        const char* ticked; // the ticked row's id, "" for none
    } cases[] = {
        {"placeholder", listOf(3), "-1", false, {"1"}, "1"},
        {"still listed", listOf(3), "2", false, {"2"}, "2"},
        {"no longer listed", listOf(3), "9", false, {"1"}, "1"},
        {"emptied", R"({"ret":0,"data":[]})", "2", false, {"nothing"}, ""},
        {"web page", listOf(3), "2", true, {}, "2"},
    };
    for (const auto& c : cases) {
        handedBack.clear();
        auto list = openList(c.reply, c.chosen, c.web);
        EXPECT_EQ(handedBack, c.handedBack) << c.name;
        std::string ticked;
        // Items of other types are passed over. Were several rows ticked, the last would be the
        // one compared.
        for (const auto& item : list->addressModel()->items())
            if (auto row = std::dynamic_pointer_cast<KestoAddressListItems>(item); row && row->vo->isSelected)
                ticked = row->vo->idStr.value_or("");
        EXPECT_EQ(ticked, c.ticked) << c.name;
        EXPECT_EQ(list->actionButton()->titleForState(platform::ControlStateNormal), "管理地址") << c.name;
        EXPECT_EQ(list->actionButton()->tag(), KestoAddressListVCL::manageTag);
        // True for an empty id alone, so the empty view is expected in the "emptied" case and must
        // be absent wherever a row is ticked. The double negation turns the pointer into a bool
        // for the comparison.
        EXPECT_EQ(!!list->view()->viewWithTag(KestoAddressListVCL::emptyViewTag), c.ticked[0] == 0) << c.name;
        navigation->popToRootViewControllerAnimated(false);
        clock.advance(0.5);
    }
    // A web page with nothing chosen gets the placeholder on the way back.
    handedBack.clear();
    auto web = openList(R"({"ret":0,"data":[]})", "5", true);
    // Loading alone must leave a web caller without an answer, even when the list came back empty.
    EXPECT_TRUE(handedBack.empty());
    web->goBack(false);
    EXPECT_EQ(handedBack, (std::vector<std::string> {"-1"}));
    navigation->popToRootViewControllerAnimated(false);
    clock.advance(0.5);
    // A native caller that leaves before the list has come, opened with the placeholder,
    // hears of no address: the placeholder is no receiver.
    auto gate = std::make_shared<ReplyGate>();
    // The reply is held so that the screen can be left while its first load is still out.
    server.handle(listPath, gate->hold([] { return LoopbackReply::json(listOf(2)); }));
    handedBack.clear();
    // Built by hand, since openList would wait for a load that cannot finish while the gate holds
    // it.
    auto native = platform::makeShared<KestoAddressListVCL>();
    auto placeholder = std::make_shared<KestoAddressListVo>();
    placeholder->idStr = "-1";
    native->setParameters(Value::dictionary({{"addressVo", Value(placeholder)}, {"isH5Page", Value(false)}}));
    native->setAddressListCallBack([this](const std::shared_ptr<KestoAddressListVo>& vo) {
        handedBack.push_back(vo ? vo->idStr.value_or("") : "nothing");
    });
    navigation->pushViewController(native, false);
    // Makes sure the request has reached the server before the screen is left; otherwise the test
    // might leave before loading began.
    ASSERT_TRUE(gate->waitForArrivals(1));
    native->goBack(false);
    // The native caller gets null here, where the web caller above got an address with id "-1".
    EXPECT_EQ(handedBack, (std::vector<std::string> {"nothing"}));
    gate->release();
    // The late reply is let through and dealt with before the test ends, so that it does not run
    // into the teardown.
    ASSERT_TRUE(waitForClientQuiet());
}

TEST_F(AddressScreensTest, TheAddressBookHoldsAtMostTwentyAndTapsShowTheAddress)
{
    // The limit from both sides: with 20 addresses the button gives a toast and opens nothing,
    // with 19 it opens the form for the twentieth.
    for (int count : {20, 19}) {
        auto list = openList(listOf(count, 2), std::nullopt);
        EXPECT_EQ(list->actionButton()->titleForState(platform::ControlStateNormal), "添加地址");
        EXPECT_TRUE(touch::tap(*list->actionButton()));
        clock.advance(0.5);
        // Null when the cast fails, which is the case while the list itself is still on top.
        auto top = std::dynamic_pointer_cast<KestoPersonalAddressViewCTL>(navigation->topViewController());
        if (count == 20) {
            EXPECT_EQ(takeToast(), "最多只能设置20个地址哦");
            EXPECT_FALSE(top);
        } else {
            ASSERT_TRUE(top);
            // Style 2 is the form for a new address; a tapped row opens style 1, which cannot be
            // edited.
            EXPECT_EQ(top->addressStyle(), 2);
        }
        navigation->popToRootViewControllerAnimated(false);
        clock.advance(0.5);
    }
    auto list = openList(listOf(2, 2), std::nullopt);
    // Section 0, row 1: the second address, with id 2, which listOf(2, 2) marks as the default.
    auto cell = std::dynamic_pointer_cast<KestoAddressListCell>(list->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->addressArea()->text(), "浙江杭州市西湖区");
    EXPECT_EQ(cell->addressDetail()->text(), "文三路2号");
    EXPECT_FALSE(cell->isDefaultTip()->isHidden());
    // Opened without an address, the list is no picker, so even the default row carries no tick.
    EXPECT_TRUE(cell->isSelectedTip()->isHidden());
    EXPECT_LE(cell->name()->frame().size.width, KestoAddressListCell::nameWidthLimit);
    // The mobile number starts 5 points after the end of the name, whose width is capped, so a
    // long name cannot push it further than that cap allows.
    EXPECT_DOUBLE_EQ(cell->mobile()->frame().origin.x,
        cell->name()->frame().origin.x + cell->name()->frame().size.width + 5);
    keepRender("address-list.png", platform::renderWindow(*window));
    EXPECT_TRUE(touch::tapRow(*list->tableView(), {0, 1}));
    clock.advance(0.5);
    auto shown = std::dynamic_pointer_cast<KestoPersonalAddressViewCTL>(navigation->topViewController());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->addressStyle(), 1);
    EXPECT_FALSE(shown->editable());
    EXPECT_EQ(shown->footerButtons().size(), 1u); // deleting only
}

// checkForm is static and gets all its input as arguments, so the cases need no screen. Missing
// values are reported first, in the order receiver, mobile, post code, region, street; lengths are
// looked at after that. A form with several faults thus gets the text of the first.
TEST_F(AddressScreensTest, TheFormIsCheckedInItsOrder)
{
    const KestoAddressRegion full {"330000", "浙江", "330100", "杭州市", "330106", "西湖区"};
    // Just the id is cleared and the name 西湖区 stays, which shows that the id decides whether a
    // county is there.
    KestoAddressRegion noCounty = full;
    noCounty.countyId.clear();
    struct Case {
        const char* receiver;
        const char* mobile;
        const char* postCode;
        KestoAddressRegion region;
        // Whether the city has counties to choose from. With false, an empty county id passes.
        bool counties;
        const char* street;
        const char* expected;
    } cases[] = {
        {"", "", "", {}, true, "", "收货人不能为空"},
        {"王小", "", "", {}, true, "", "手机号码不能为空"},
        {"王小", "13800001111", "", {}, true, "", "邮政编码不能为空"},
        {"王小", "13800001111", "310012", {}, true, "x", "所在地区不能为空"},
        {"王小", "13800001111", "310012", noCounty, true, "x", "所在地区不能为空"},
        {"王小", "13800001111", "310012", noCounty, false, "x", nullptr},
        {"王小", "13800001111", "310012", full, true, "", "街道地址不能为空"},
        {"王", "13800001111", "310012", full, true, "x", "收货人长度2-16字符"},
        {"一二三四五六七八九十一二三四五六", "13800001111", "310012", full, true, "x", nullptr},
        {"一二三四五六七八九十一二三四五六七", "13800001111", "310012", full, true, "x", "收货人长度2-16字符"},
        {"王小", "1380000111", "310012", full, true, "x", "请填写11位有效手机号"},
        {"王小", "138000011112", "310012", full, true, "x", "请填写11位有效手机号"},
        {"王小", "13800001111", "31001", full, true, "x", "填写6位有效邮政编码"},
        {"😀😀", "13800001111", "310012", full, true, "x", nullptr},
    };
    for (const auto& c : cases) {
        // The receiver's length is counted in characters, not bytes: 王 takes three bytes in UTF-8
        // and is still too short, and sixteen Chinese characters, 48 bytes, pass while seventeen
        // do not.
        const auto got = KestoPersonalAddressViewCTL::checkForm(
            c.receiver, c.mobile, c.postCode, c.region, c.counties, c.street);
        // No value means the form passes. A null expected text is turned into nullopt here because
        // a std::string must not be built from a null pointer.
        EXPECT_EQ(got, c.expected ? std::optional<std::string>(c.expected) : std::nullopt) << c.receiver;
    }
}

// Both addresses lack a county. 宁波市 has none in the region file, so its column holds a single
// blank row and the save goes out; 杭州市 has two, so the same gap is refused.
TEST_F(AddressScreensTest, AnEmptyCountyPassesOnlyWhenTheCountyColumnHoldsJustItsBlankRow)
{
    struct Case {
        const char* cityId;
        const char* cityName;
        const char* alert; // "" when the address is sent
    } cases[] = {
        {"330200", "宁波市", ""},
        {"330100", "杭州市", "所在地区不能为空"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cityName);
        server.reply("/AddressApiHost/address/edit", LoopbackReply::json(R"({"ret":0})"));
        // An address kept without its county, opened for editing.
        auto vo = KestoAddressBVO::wrapperAddressVo(JSONValue(std::string(R"({"id":"7","receiverName":"王小明",)")
            + R"("mobile":"13800001111","postCode":"315000","provinceName":"浙江","provinceId":"330000","cityName":")"
            + c.cityName + R"(","cityId":")" + c.cityId + R"(","countyName":"","countyId":"","address":"中山路1号"})"));
        auto edit = openEdit(Value::dictionary({{"addressVo", Value(vo)}, {"addressStyle", Value(3)}}));
        waitForService(*edit);
        // Preconditions: the screen took over the city but no county, so the outcome below depends
        // on the county column alone.
        ASSERT_EQ(edit->confirmedRegion().cityId, c.cityId);
        ASSERT_TRUE(edit->confirmedRegion().countyId.empty());
        // The picker shows the address's city and is put away: its county column stays.
        openRegion(*edit);
        answerRegion(*edit, "取消");
        // The server's count runs on over the cases, so each case compares with the count just
        // before its own save.
        const std::size_t before = server.requestCount("/AddressApiHost/address/edit");
        tapFooter(*edit, "保  存");
        waitForService(*edit);
        EXPECT_EQ(alertText(*edit), c.alert);
        if (c.alert[0]) {
            EXPECT_EQ(server.requestCount("/AddressApiHost/address/edit"), before);
            // The alert has to be closed first; the refused form is still open and is then popped
            // by hand.
            ASSERT_TRUE(touch::tapButton(*edit->tips(), "确认"));
            clock.advance(0.5);
            navigation->popViewControllerAnimated(false);
        } else {
            ASSERT_EQ(server.requestCount("/AddressApiHost/address/edit"), before + 1);
            const auto sent = lastRequestTo("/AddressApiHost/address/edit");
            ASSERT_TRUE(sent);
            // The picker was cancelled, so the county goes out as empty as it came, not as the
            // "-1" that confirming the blank row would set.
            EXPECT_EQ(sent->formValue("county_id"), "");
            EXPECT_EQ(sent->formValue("city_id"), c.cityId);
        }
        clock.advance(0.5);
    }
}

TEST_F(AddressScreensTest, ASaveSendsEveryKeyOnceAndReturnsToTheList)
{
    // The list lies under the form, so the test can see the save return to it and the tip appear
    // there.
    auto list = openList(listOf(1), std::nullopt);
    auto edit = openEdit(Value::dictionary({{"addressStyle", Value(2)}, {"addressListVCL", Value(list)}}));
    EXPECT_EQ(edit->footerButtons().size(), 1u);
    EXPECT_EQ(edit->footerButtons()[0]->titleForState(platform::ControlStateNormal), "保  存");
    // The region from the picker: Hangzhou has counties, the first is taken.
    openRegion(*edit);
    ASSERT_EQ(edit->phase(), KestoPersonalAddressViewCTL::Phase::browsing);
    const auto drawn = platform::renderWindow(*window);
    keepRender("address-edit-picker.png", drawn);
    // The rows are parted by hairlines of 0xD3D3D3 (the first row's lies at y 20 + 46).
    const double scale = drawn->width() / window->bounds().size.width;
    // Turns points into pixels and samples a quarter point above the row's lower edge at 66. At a
    // scale of 2 that is column 500, row 131.
    const auto line = drawn->pixel(int(250 * scale), int((20 + 46 - 0.25) * scale));
    // The line's grey is 211 in each channel; the bounds of 190 and 235 leave room for blending
    // with its surroundings. The middle of the row, at y 43, must be plain white.
    EXPECT_LT(line.r, 235);
    EXPECT_GT(line.r, 190);
    EXPECT_EQ(drawn->pixel(int(250 * scale), int((20 + 23) * scale)).r, 255);
    EXPECT_TRUE(viewFillNear(*drawn, *window, *edit->footerButtons()[0], 0xE63955));
    answerRegion(*edit, "确定");
    EXPECT_EQ(edit->field(KestoPersonalAddressViewCTL::regionTag)->text(), "浙江杭州市西湖区");
    // The spaces around the name are typed on purpose: the request below must carry it without
    // them.
    type(*edit, "  王小明 ", "13800001111", "310012", "文三路1号");

    auto gate = std::make_shared<ReplyGate>();
    // The reply is held back so that the second save is tried while the first is certain to be
    // out.
    server.handle("/AddressApiHost/address/add", gate->hold([] { return LoopbackReply::json(R"({"ret":0})"); }));
    std::vector<int> tips;
    auto observer = std::make_shared<int>(0);
    // The shared pointer serves as the observer's identity, and its raw address removes it at the
    // end. The block refers to the local vector of tips, so the observer must be gone before the
    // test returns.
    platform::NotificationCenter::defaultCenter().addObserver(observer,
        KestoPersonalAddressViewCTLWillListTipNotification, nullptr, [&](const platform::Notification& n) {
            if (auto code = std::dynamic_pointer_cast<KestoAddressTipNumber>(n.object)) tips.push_back(code->value);
        });
    tapFooter(*edit, "保  存");
    ASSERT_TRUE(gate->waitForArrivals(1));
    // A second save while the first is out sends nothing: the loading view covers 保存, out
    // of a finger's reach, so its action is then sent by hand to see it guarded as well.
    EXPECT_FALSE(touch::tap(edit->footerButtons()[0]));
    edit->footerButtons()[0]->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_TRUE(edit->requestUnderWay());
    gate->release();
    waitForService(*edit);
    EXPECT_EQ(server.requestCount("/AddressApiHost/address/add"), 1u);
    const auto sent = lastRequestTo("/AddressApiHost/address/add");
    ASSERT_TRUE(sent);
    // The whole form is compared, so a missing, additional or repeated key fails. A new address
    // has an empty Id and isDefault "0".
    EXPECT_EQ(sent->form, (LoopbackRequest::Pairs {{"receiver_name", "王小明"}, {"province_id", "330000"},
                              {"province_name", "浙江"}, {"city_id", "330100"}, {"city_name", "杭州市"},
                              {"county_id", "330106"}, {"county_name", "西湖区"}, {"address", "文三路1号"},
                              {"mobile", "13800001111"}, {"post_code", "310012"}, {"Id", ""}, {"isDefault", "0"},
                              {"user_id", "8801"}, {"access_token", "t1"}}));
    // Posted once, although the save was triggered twice.
    EXPECT_EQ(tips, (std::vector<int> {2268}));
    clock.advance(0.5);
    EXPECT_EQ(navigation->topViewController(), std::static_pointer_cast<platform::ViewController>(list));
    settle(*list);
    // The list keeps the tip's number until it has shown the text and then sets it back to 0, so
    // that later loads do not show it again.
    EXPECT_EQ(list->pendingTip(), 0);
    EXPECT_EQ(takeToast(), "新建用户地址成功");
    platform::NotificationCenter::defaultCenter().removeObserver(observer.get());
}

// All failures are replies to setting the default address. A ret of 1 shows a general network text
// and not the server's msg, 10002 shows the msg itself as a toast, 401 opens the login without any
// text, and HTTP 404 and 500 share one alert.
TEST_F(AddressScreensTest, FailuresShowTheirTexts)
{
    struct Case {
        LoopbackReply reply;
        const char* alert;
        const char* toast;
        const char* opened;
    } cases[] = {
        {LoopbackReply::json(R"({"ret":1,"msg":"x"})"), "网络不稳定，请检查网络配置", "", ""},
        {LoopbackReply::json(R"({"ret":10002,"msg":"该邮编暂不支持配送"})"), "", "该邮编暂不支持配送", ""},
        {LoopbackReply::json(R"({"ret":401})"), "", "", "login"},
        {LoopbackReply::text("no", 404), "工程师们正在抢修，请稍后再试", "", ""},
        {LoopbackReply::text("no", 500), "工程师们正在抢修，请稍后再试", "", ""},
    };
    auto vo = std::make_shared<KestoAddressListVo>();
    vo->idStr = "7";
    // The address is there, so no alert of a failed look-up lies over the screen.
    server.reply("/AddressApiHost/address/queryAddressById",
        LoopbackReply::json(R"({"ret":0,"data":{"id":"7","receiver_name":"王小明"}})"));
    auto edit = openEdit(Value::dictionary({{"addressVo", Value(vo)}}));
    waitForService(*edit);
    // With no addressStyle among the parameters the style is 0, which has two buttons under the
    // form.
    EXPECT_EQ(edit->addressStyle(), 0);
    EXPECT_EQ(edit->footerButtons().size(), 2u);
    for (const auto& c : cases) {
        // The router's record piles up, so it is emptied for each case.
        router->opened.clear();
        server.reply("/AddressApiHost/address/default", c.reply);
        tapFooter(*edit, "     设为默认收货地址");
        waitForService(*edit);
        // A failure must free the guard as well, or the next case's tap would send nothing.
        EXPECT_FALSE(edit->requestUnderWay());
        EXPECT_EQ(alertText(*edit), c.alert) << c.reply.body;
        EXPECT_EQ(takeToast(), c.toast) << c.reply.body;
        EXPECT_EQ(router->opened, c.opened[0] ? std::vector<std::string> {c.opened} : std::vector<std::string> {});
        // An alert left open would lie over the form and catch the next case's tap.
        if (auto alert = edit->tips()) {
            EXPECT_TRUE(touch::tapButton(*alert, "确认"));
            clock.advance(0.5);
        }
    }
    // An address the server no longer has: the tip, then the screen leaves 2 s later.
    server.reply("/AddressApiHost/address/queryAddressById", LoopbackReply::json(R"({"ret":0,"data":{"id":"0"}})"));
    // Showing the screen again looks the address up again; this time the reply's id "0" stands for
    // an address that is gone.
    edit->viewWillAppear(false);
    waitForService(*edit);
    EXPECT_EQ(takeToast(), "地址不存在或已删除");
    EXPECT_EQ(navigation->topViewController(), std::static_pointer_cast<platform::ViewController>(edit));
    // The screen is still on top just after the toast; 2.1 seconds more take the clock past the
    // delay of 2.
    clock.advance(2.1);
    EXPECT_NE(navigation->topViewController(), std::static_pointer_cast<platform::ViewController>(edit));
}

TEST_F(AddressScreensTest, TheRegionPickerKeepsItsColumnsConsistent)
{
    auto edit = openEdit(Value::dictionary({{"addressStyle", Value(2)}}));
    // The picker and its bar open at the foot of the view as it is then, also after it grew
    // from the size it was loaded at.
    const platform::Rect loaded = edit->view()->frame();
    // The height grows by 64 after loading, so a position worked out at load time would put the
    // picker 64 points too high.
    edit->view()->setFrame({loaded.origin.x, loaded.origin.y, loaded.size.width, loaded.size.height + 64});
    openRegion(*edit);
    const double foot = edit->view()->bounds().size.height;
    EXPECT_DOUBLE_EQ(edit->picker()->frame().origin.y + edit->picker()->frame().size.height, foot);
    EXPECT_DOUBLE_EQ(edit->picker()->frame().size.height, 216);
    answerRegion(*edit, "取消");
    // Cancel on a new address leaves the region empty.
    openRegion(*edit);
    answerRegion(*edit, "取消");
    EXPECT_EQ(edit->phase(), KestoPersonalAddressViewCTL::Phase::closed);
    // The wheels stood on 浙江, 杭州市 and 西湖区, but a row shown is not a row confirmed.
    EXPECT_TRUE(edit->confirmedRegion().provinceId.empty());
    // The other fields are filled in, so the region is the first thing the check finds missing.
    type(*edit, "王小明", "13800001111", "310012", "x");
    tapFooter(*edit, "保  存");
    EXPECT_EQ(alertText(*edit), "所在地区不能为空");
    ASSERT_TRUE(touch::tapButton(*edit->tips(), "确认"));
    clock.advance(0.5);

    // Ningbo has no counties: the blank entry is confirmed and sent. The wheels turn under
    // a finger's drag, up to their last row.
    openRegion(*edit);
    auto picker = edit->picker();
    const auto advance = [this](double seconds) { clock.advance(seconds); };
    // The middle of a wheel, with the width split into three: on a picker 320 points wide, wheel 1
    // lies at x 160.
    const auto wheel = [&](int component) {
        return platform::Point {picker->bounds().size.width / 3 * (component + 0.5), picker->bounds().size.height / 2};
    };
    // Dragging up by 110 points turns towards later rows. The province has two cities, so the
    // wheel stops at row 1, 宁波市, and the county column is rebuilt for it.
    ASSERT_TRUE(touch::drag(*picker, wheel(1), {wheel(1).x, wheel(1).y - 110}, advance));
    EXPECT_EQ(picker->selectedRowInComponent(1), 1);
    ASSERT_EQ(edit->areaList().size(), 1u);
    // A row beyond the list: no wheel shows one, so only a call can choose it; ignored.
    edit->pickerViewDidSelectRow(*picker, 7, 2);
    answerRegion(*edit, "确定");
    // The blank row is a real entry with the id "-1" and a single space as its name, which is why
    // the region counts as complete.
    EXPECT_EQ(edit->confirmedRegion().countyId, "-1");
    EXPECT_EQ(edit->confirmedRegion().countyName, " ");
    EXPECT_EQ(edit->confirmedRegion().cityName, "宁波市");

    // A province without cities; turning it and cancelling keeps the confirmed region.
    openRegion(*edit);
    ASSERT_TRUE(touch::drag(*picker, wheel(0), {wheel(0).x, wheel(0).y - 110}, advance));
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    ASSERT_EQ(edit->cityList().size(), 1u);
    // A province without cities gets a blank entry as well, so the city column is never left
    // without a row here.
    EXPECT_EQ(edit->cityList()[0]->cityId, "-1");
    answerRegion(*edit, "取消");
    // Turning the wheels changes the lists and the selection, while the confirmed region changes
    // on 确定. The space at the end of the field's text is the blank county's name.
    EXPECT_EQ(edit->confirmedRegion().cityName, "宁波市");
    EXPECT_EQ(edit->field(KestoPersonalAddressViewCTL::regionTag)->text(), "浙江宁波市 ");
}

TEST_F(AddressScreensTest, WithoutARegionFileThePickerDoesNotOpen)
{
    // Removed before the screen is made, so there is nothing to read. SetUp writes the file anew
    // for the next test.
    std::remove((QKFileUtil::getBaseDir() + "/" + AddressCityFileName).c_str());
    auto edit = platform::makeShared<KestoPersonalAddressViewCTL>();
    edit->setParameters(Value::dictionary({{"addressStyle", Value(2)}}));
    navigation->pushViewController(edit, false);
    clock.advance(0.5);
    // Called directly, so the refusal is seen in the method itself. The picker object exists even
    // so, but has not been added to a view.
    edit->openRegionPicker();
    EXPECT_EQ(edit->phase(), KestoPersonalAddressViewCTL::Phase::closed);
    EXPECT_FALSE(edit->picker()->superview());
}

TEST_F(AddressScreensTest, ASmallScreenMovesTheTableForTheFieldAndTheStreetStopsAtAHundred)
{
    // Under 500 points high the table rises for the lower fields; a taller view keeps it.
    const struct {
        double height;
        int tag;
        double top;
    } cases[] = {{480, KestoPersonalAddressViewCTL::receiverTag, 0}, {480, KestoPersonalAddressViewCTL::mobileTag, -20},
        {480, KestoPersonalAddressViewCTL::postCodeTag, -40}, {480, KestoPersonalAddressViewCTL::streetTag, -80},
        {667, KestoPersonalAddressViewCTL::streetTag, 20}};
    auto edit = openEdit(Value::dictionary({{"addressStyle", Value(2)}}));
    for (const auto& c : cases) {
        edit->view()->setFrame({0, 0, 320, c.height});
        // Puts the table back to its resting place, so a case does not start from the shift of the
        // one before.
        edit->hideKeyboard();
        // The delegate method is called directly, so the shift is tested without a real keyboard.
        EXPECT_TRUE(edit->textFieldShouldBeginEditing(*edit->field(c.tag)));
        EXPECT_DOUBLE_EQ(edit->tableView()->frame().origin.y, c.top) << c.height << " " << c.tag;
    }
    edit->hideKeyboard();
    EXPECT_DOUBLE_EQ(edit->tableView()->frame().origin.y, 20);

    // A change from the hundredth character of the street on is refused; other fields take it.
    auto& street = *edit->field(KestoPersonalAddressViewCTL::streetTag);
    // The position in the range decides, not the text, as the field is still empty. Positions
    // count from 0: a change at 99 concerns the hundredth character and is taken, one at 100 is
    // refused.
    EXPECT_TRUE(edit->textFieldShouldChangeCharactersInRange(street, {99, 0}, "路"));
    EXPECT_FALSE(edit->textFieldShouldChangeCharactersInRange(street, {100, 0}, "路"));
    EXPECT_FALSE(edit->textFieldShouldChangeCharactersInRange(street, {120, 0}, "路"));
    EXPECT_TRUE(edit->textFieldShouldChangeCharactersInRange(
        *edit->field(KestoPersonalAddressViewCTL::receiverTag), {120, 0}, "王"));
}

TEST_F(AddressScreensTest, ANewAddressIsLoggedOnlyWhenTheOpenerAsks)
{
    server.reply("/AddressApiHost/address/add", LoopbackReply::json(R"({"ret":0})"));
    // The case without logging comes first, so an event from the other case cannot be counted in
    // it.
    for (bool needLog : {false, true}) {
        auto edit = openEdit(Value::dictionary({{"addressStyle", Value(2)}, {"needLog", Value(needLog)}}));
        openRegion(*edit);
        answerRegion(*edit, "确定");
        type(*edit, "王小明", "13800001111", "310012", "文三路1号");
        tapFooter(*edit, "保  存");
        waitForService(*edit);
        EXPECT_EQ(loggedUsageEvents("t_saveadr").size(), needLog ? 1u : 0u) << needLog;
    }
    // Both addresses were sent, so the missing event of the first case does not come from a save
    // that never went out.
    EXPECT_EQ(server.requestCount("/AddressApiHost/address/add"), 2u);
}

TEST_F(AddressScreensTest, FieldsOfferTheClearButtonAndReturnOnlyWithText)
{
    auto edit = openEdit(Value::dictionary({{"addressStyle", Value(2)}}));
    for (int tag : {KestoPersonalAddressViewCTL::receiverTag, KestoPersonalAddressViewCTL::mobileTag,
             KestoPersonalAddressViewCTL::postCodeTag, KestoPersonalAddressViewCTL::streetTag}) {
        SCOPED_TRACE(tag);
        auto field = edit->field(tag);
        // The field's bounds in window coordinates, which a tap sent to the window needs.
        const platform::Rect frame = field->convertRectToView(field->bounds(), window.get());
        window->sendTap({frame.midX(), frame.midY()});
        clock.advance(0.5);
        ASSERT_TRUE(field->isFirstResponder());
        EXPECT_FALSE(field->showsClearButton()); // nothing to clear yet
        EXPECT_TRUE(touch::press(platform::WindowKey::Return));
        EXPECT_TRUE(field->isFirstResponder()) << "the return key waits for text";
        // A digit, which the mobile and post code fields take as well as the others.
        EXPECT_TRUE(touch::type("1"));
        EXPECT_TRUE(field->showsClearButton());
        EXPECT_TRUE(touch::press(platform::WindowKey::Return));
        EXPECT_FALSE(field->isFirstResponder());
        EXPECT_FALSE(field->showsClearButton()) << "only while editing";
    }
}

// Two requests overlap: the shown address's reload and the user's default or delete. The reload
// fails first, and its error handling must not clear the guard that belongs to the other request,
// or a second tap would send it again.
TEST_F(AddressScreensTest, AFailedReloadWhileADefaultOrDeleteIsOutKeepsTheGuard)
{
    // Sent through the window at the target's middle, so it reaches whatever lies on top there, as
    // a finger would.
    const auto tap = [&](platform::View& target) {
        const platform::Rect frame = target.convertRectToView(target.bounds(), window.get());
        window->sendTap({frame.midX(), frame.midY()});
        clock.advance(0.5);
    };
    const auto tapFirstButton = [&](const std::shared_ptr<EFAlertView>& alert) {
        ASSERT_TRUE(alert);
        // Taps the first button found among the alert's buttons and leaves the lambda; FAIL is
        // reached when there is none.
        for (const auto& view : alert->buttonContainer()->subviews())
            if (auto button = std::dynamic_pointer_cast<platform::Button>(view)) return tap(*button);
        FAIL() << "no button";
    };
    for (const bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "delete" : "default");
        const std::string path = deleting ? "/AddressApiHost/address/delete" : "/AddressApiHost/address/default";
        // The shown address's reload is still out when the user taps; it then fails.
        auto reload = std::make_shared<ReplyGate>();
        server.handle("/AddressApiHost/address/queryAddressById",
            reload->hold([] { return LoopbackReply::json("{}", 503); }));
        auto gate = std::make_shared<ReplyGate>();
        server.handle(path, gate->hold([] { return LoopbackReply::json(R"({"ret":0})"); }));
        auto shown = std::make_shared<KestoAddressListVo>();
        shown->idStr = std::string("7");
        // Not the default address, so the button for making it the default is offered along with
        // the one for deleting.
        shown->isDefault = 0;
        auto edit = openEdit(Value::dictionary({{"addressVo", Value(shown)}}));
        ASSERT_TRUE(reload->waitForArrivals(1));
        const auto buttons = edit->footerButtons();
        ASSERT_EQ(buttons.size(), 2u);
        const auto press = [&] {
            // Button 0 sets the default and sends at once; button 1 deletes and first asks, so its
            // alert has to be confirmed before anything is sent.
            tap(*buttons[deleting ? 1 : 0]);
            if (deleting) tapFirstButton(edit->tips()); // "确定"
        };
        press();
        ASSERT_TRUE(gate->waitForArrivals(1));
        reload->release();
        // waitForService cannot be used here: the held request keeps the service busy, so the test
        // waits for the reload's error instead.
        ASSERT_TRUE(waitUntil([&] {
            clock.advance(0.05);
            return edit->netErrorDescription() != nullptr;
        }));
        EXPECT_TRUE(edit->requestUnderWay());
        // Closed first, so that the next tap reaches the button and is stopped by the guard, not
        // by the alert.
        tapFirstButton(edit->tips()); // the failure's tip
        // Tapped again while the first request is out: nothing more is asked or sent.
        tap(*buttons[deleting ? 1 : 0]);
        // For deleting, a new question would show up here; its absence means the tap was stopped
        // before asking.
        EXPECT_FALSE(edit->tips());
        gate->release();
        waitForService(*edit);
        // Counted after the first request has finished. The two rounds use different paths, so
        // each count starts from zero.
        EXPECT_EQ(server.requestCount(path), 1u);
        navigation->popToRootViewControllerAnimated(false);
        clock.advance(1);
    }
}
