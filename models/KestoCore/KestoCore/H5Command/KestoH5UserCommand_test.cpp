#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManagerV2.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoAddressScreens.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressCityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5CommandPageTest.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5UserCommand.h"
#include "models/KestoCore/KestoCore/Web/KestoInteractionWapWebVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Storyboard.h"

using namespace platform;

namespace {

// Stand-ins for the personal centre's address screens: they keep what they were given.
template <typename Taker, typename CallBack> class StubAddressScreen : public QKBaseViewCTL, public Taker {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    static inline std::weak_ptr<StubAddressScreen> last;
    void setParameters(const Value& params) override
    {
        QKBaseViewCTL::setParameters(params);
        given = params;
    }
    CallBack callBack;
    Value given;
};

class StubAddressList : public StubAddressScreen<KestoAddressListCallBackTaker,
                            KestoAddressListCallBackTaker::AddressListCallBack> {
public:
    using StubAddressScreen::StubAddressScreen;
    void setAddressListCallBack(AddressListCallBack callback) override { callBack = std::move(callback); }
};

class StubAddressDetail : public StubAddressScreen<KestoAddressDetailCallBackTaker,
                              KestoAddressDetailCallBackTaker::AddAddressCallBack> {
public:
    using StubAddressScreen::StubAddressScreen;
    void setAddAddressallBack(AddAddressCallBack callback) override { callBack = std::move(callback); }
};

template <typename Stub> void registerStub(const char* identifier)
{
    Storyboard::registerFactory("KestoAddress", identifier, [] {
        auto screen = makeShared<Stub>();
        Stub::last = screen;
        return screen;
    });
}

class KestoH5UserCommandTest : public KestoH5CommandPageTest {
protected:
    void SetUp() override
    {
        KestoH5CommandPageTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerStub<StubAddressList>("KestoAddressListVCL");
        Storyboard::registerInitialViewController("KestoAddress", "KestoAddressListVCL");
        registerStub<StubAddressDetail>("KestoAddressDetailCTL");
        server.reply("/H5Host/page", html(bridgePage("页")));
    }
    // The reply text of the handler, the page's n-th reply (from 1).
    std::string replyText(const KestoBaseWebVCL& page, std::size_t n)
    {
        replies(page, n);
        const std::string entry = evaluate(page, "window.replies[" + std::to_string(n - 1) + "]");
        return jsonDecode(entry.substr(entry.find('=') + 1)).stringValue();
    }
    bool waitForAddress(const KestoBaseWebVCL& page, const std::string& address)
    {
        return waitFor([&] { return page.webView()->request().url == address; }, 10);
    }
};

} // namespace

TEST_F(KestoH5UserCommandTest, UserRankIsTheGradeLessOne)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    for (auto [grade, rank] : std::vector<std::pair<int, std::string>> {
             {1, "{\"rank\":0}"}, {5, "{\"rank\":4}"}, {0, "{\"rank\":0}"}, {-3, "{\"rank\":-3}"}}) {
        auto record = std::make_shared<KestoMyGradeVo>();
        record->grade = grade;
        model.setMyGradeVo(Value(record));
        EXPECT_EQ(KestoH5UserCommand::userRank(), rank) << grade;
    }
    model.setMyGradeVo(Value());
    EXPECT_EQ(KestoH5UserCommand::userRank(), "{\"rank\":0}");

    auto record = std::make_shared<KestoMyGradeVo>();
    record->grade = 3;
    model.setMyGradeVo(Value(record));
    auto page = pushPage();
    call(*page, "user_rank", "");
    EXPECT_EQ(replyText(*page, 1), "{\"rank\":2}");
}

TEST_F(KestoH5UserCommandTest, SetUserAddressOpensTheEditScreenOrTheListAndReloads)
{
    auto page = pushPage();
    const std::string reload = server.url("/H5Host/page?from=app");
    for (const char* id : {"0", "-1"}) {
        call(*page, "set_useraddress",
            std::string("{\"reload_url\":\"") + reload + "\",\"address_id\":\"" + id + "\"}");
        EXPECT_EQ(replyText(*page, id[0] == '0' ? 1 : 2), "");
        auto detail = StubAddressDetail::last.lock();
        ASSERT_TRUE(detail) << id;
        EXPECT_EQ(detail->given["addressStyle"].intValue(), 2);
        EXPECT_EQ(detail->given["addressListVCL"].objectAs<KestoInteractionWapWebVCL>(), page);
        EXPECT_TRUE(detail->callBack);
        EXPECT_FALSE(StubAddressList::last.lock());
        navigation->popToViewController(page.get(), false);
        clock.advance(1);
    }

    // A new address saved: the page reloads its bare reload address.
    NotificationCenter::defaultCenter().postNotificationName(
        KestoPersonalAddressViewCTLWillListTipNotification, std::make_shared<KestoAddressTipNumber>(2272));
    NotificationCenter::defaultCenter().postNotificationName(
        KestoPersonalAddressViewCTLWillListTipNotification,
        std::make_shared<KestoAddressTipNumber>(KestoAddressTipCreated));
    EXPECT_TRUE(waitForAddress(*page, reload));
    EXPECT_EQ(page->url(), reload);
    EXPECT_EQ(page->originalURL(), reload);
    // The reloaded document, not the old one still shown while the new one loads.
    ASSERT_TRUE(waitFor([&] {
        return !page->loadingURL() && evaluate(*page, "document.title") == "页"
            && evaluate(*page, "typeof call") == "function";
    }));

    call(*page, "set_useraddress", std::string("{\"reload_url\":\"") + reload + "\",\"address_id\":\"77\"}");
    EXPECT_EQ(replyText(*page, 1), "");
    auto list = StubAddressList::last.lock();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->given["isH5Page"].boolValue());
    auto preselected = list->given["addressVo"].objectAs<KestoAddressListVo>();
    ASSERT_TRUE(preselected);
    EXPECT_EQ(preselected->idStr, "77");
    auto chosen = std::make_shared<KestoAddressListVo>();
    chosen->idStr = "81";
    list->callBack(chosen);
    EXPECT_TRUE(waitForAddress(*page, reload + "&address_id=81"));
    EXPECT_EQ(page->originalURL(), reload + "&address_id=81");

    // A screen whose page never asked reloads nothing.
    auto other = pushPage();
    NotificationCenter::defaultCenter().postNotificationName(
        KestoPersonalAddressViewCTLWillListTipNotification,
        std::make_shared<KestoAddressTipNumber>(KestoAddressTipCreated));
    clock.advance(0.5);
    EXPECT_EQ(other->originalURL(), server.url("/H5Host/bridge"));
}

TEST_F(KestoH5UserCommandTest, LocationRepliesAreJsonWithAndWithoutAPositionCity)
{
    auto page = pushPage();
    call(*page, "get_location", "");
    call(*page, "get_locationv2", "");
    const Value first = jsonDecode(replyText(*page, 1));
    EXPECT_TRUE(first["pvcid"].isNumber());
    EXPECT_EQ(first["pvcid"].intValue(), 110000);
    EXPECT_EQ(first["pvcname"].stringValue(), "北京");
    const Value second = jsonDecode(replyText(*page, 2));
    EXPECT_EQ(second["pvcid"].optionalString(), "110000");
    EXPECT_EQ(second["cityid"].optionalString(), "110000");
    EXPECT_EQ(second["cityname"].optionalString(), "北京");

    // A region id that is not all digits stays a text; a quote in a name stays one text.
    auto zhejiang = std::make_shared<KestoAddressCityVo>("33-00", "浙\"江");
    auto hangzhou = std::make_shared<KestoAddressCityVo>("330100", "杭州市");
    const Value located
        = Value::dictionary({{"locationProvince", Value(zhejiang)}, {"locationCity", Value(hangzhou)}});
    const Value text = jsonDecode(KestoH5UserCommand::locationReply(located));
    EXPECT_EQ(text["pvcid"].optionalString(), "33-00");
    EXPECT_EQ(text["pvcname"].stringValue(), "浙\"江");
    const Value v2 = jsonDecode(KestoH5UserCommand::locationReplyV2(located));
    EXPECT_EQ(v2["cityid"].optionalString(), "330100");
    EXPECT_EQ(v2["cityname"].stringValue(), "杭州市");
    const Value partial = jsonDecode(
        KestoH5UserCommand::locationReplyV2(Value::dictionary({{"locationProvince", Value(zhejiang)}})));
    EXPECT_EQ(partial["pvcid"].optionalString(), "110000");
    EXPECT_EQ(partial["cityname"].optionalString(), "北京");

    // With a position city the reply comes after the region file was searched.
    auto address = std::make_shared<QKGpsAddressVo>();
    address->cityName = "上海";
    QKGpsManagerV2::sharedInstance().setGpsAddress(address);
    call(*page, "get_location", "");
    const Value later = jsonDecode(replyText(*page, 3));
    EXPECT_TRUE(later.isDictionary());
    EXPECT_TRUE(later["pvcid"].isNumber() || later["pvcid"].optionalString());
}
