#include "models/KestoCore/KestoCore/H5Command/KestoH5UserCommand.h"

#include <algorithm>
#include <cctype>

#include "models/KestoCore/KestoCore/Common/Forward/KestoAddressScreens.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressCityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Web/KestoBaseWebVCL.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/ui/WebView.h"

using namespace platform;

namespace {

constexpr const char* defaultId = "110000";
constexpr const char* defaultName = "北京";

bool allDigits(const std::string& text)
{
    return !text.empty()
        && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The id as a JSON number when the digits make one the writer keeps exactly.
Value idValue(const std::string& id)
{
    if (allDigits(id) && id.size() <= 18 && (id.size() == 1 || id[0] != '0'))
        return Value(static_cast<long long>(std::stoll(id)));
    return Value(id);
}

} // namespace

std::shared_ptr<KestoH5UserCommand> KestoH5UserCommand::make(
    const std::shared_ptr<ScriptBridge>& bridge, std::weak_ptr<KestoBaseWebVCL> sourceCtl)
{
    auto command = std::make_shared<KestoH5UserCommand>(bridge);
    command->sourceCtl_ = std::move(sourceCtl);
    std::weak_ptr<KestoH5UserCommand> weak = command;
    NotificationCenter::defaultCenter().addObserver(
        command, KestoPersonalAddressViewCTLWillListTipNotification, nullptr, [weak](const Notification& n) {
            if (auto self = weak.lock()) self->receiveWebAddressTip(n);
        });
    return command;
}

KestoH5UserCommand::~KestoH5UserCommand()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void KestoH5UserCommand::registerHandler()
{
    auto bridge = javascriptBridge();
    if (!bridge) return;
    bridge->registerHandler("user_rank", [](const auto&, ResponseCallback reply) {
        if (reply) reply(Value(userRank()));
    });
    registerOwnHandler<KestoH5UserCommand>(
        "set_useraddress", [](KestoH5UserCommand& self, const auto& data, ResponseCallback reply) {
            self.userAddressRegister(data, std::move(reply));
        });
    bridge->registerHandler("get_location", [](const auto&, ResponseCallback reply) {
        KestoAddressManageService::make()->getLocationProvince([reply](const Value& location) {
            if (reply) reply(Value(locationReply(location)));
        });
    });
    bridge->registerHandler("get_locationv2", [](const auto&, ResponseCallback reply) {
        KestoAddressManageService::make()->getLocationProvince([reply](const Value& location) {
            if (reply) reply(Value(locationReplyV2(location)));
        });
    });
}

std::string KestoH5UserCommand::userRank()
{
    const auto grade = KestoDataModelSingleton::sharedInstance().myGradeVo().objectAs<KestoMyGradeVo>();
    const int g = grade ? grade->grade : 0;
    return stringWithFormat("{\"rank\":%i}", g > 0 ? g - 1 : g);
}

std::string KestoH5UserCommand::locationReply(const Value& location)
{
    const auto province = location["locationProvince"].objectAs<KestoAddressCityVo>();
    const std::string id = province ? province->cityId.value_or("") : defaultId;
    const std::string name = province ? province->name.value_or("") : defaultName;
    return jsonEncode(Value::dictionary({{"pvcid", idValue(id)}, {"pvcname", Value(name)}})).value_or("{}");
}

std::string KestoH5UserCommand::locationReplyV2(const Value& location)
{
    auto province = location["locationProvince"].objectAs<KestoAddressCityVo>();
    auto city = location["locationCity"].objectAs<KestoAddressCityVo>();
    if (!province || !city) {
        province = std::make_shared<KestoAddressCityVo>(defaultId, defaultName);
        city = province;
    }
    return jsonEncode(Value::dictionary({
                          {"pvcid", Value(province->cityId.value_or(""))},
                          {"pvcname", Value(province->name.value_or(""))},
                          {"cityid", Value(city->cityId.value_or(""))},
                          {"cityname", Value(city->name.value_or(""))},
                      }))
        .value_or("{}");
}

void KestoH5UserCommand::userAddressRegister(const std::optional<std::string>& data, ResponseCallback reply)
{
    const Value argument = KestoUtil::jsonDict(data.value_or(""));
    reloadUrl_ = argument["reload_url"].optionalString();
    auto address = std::make_shared<KestoAddressListVo>();
    address->idStr = argument["address_id"].optionalString();
    if (!address->idStr && argument["address_id"].isNumber())
        address->idStr = argument["address_id"].stringValue();
    auto& forward = KestoForwardSingleton::sharedInstance().forward();
    if (address->idStr == "-1" || address->idStr == "0") {
        Value params = Value::dictionary({{"addressStyle", Value(2)}});
        if (auto host = sourceCtl()) params.dictionaryPtr()->setObject("addressListVCL", Value(host));
        forward.openAddressDetailPage(params, [](const Value&) {});
    } else {
        std::weak_ptr<KestoH5UserCommand> weak
            = std::static_pointer_cast<KestoH5UserCommand>(shared_from_this());
        forward.openAddressPage(Value::dictionary({{"addressVo", Value(address)}, {"isH5Page", Value(true)}}),
            [weak](const Value& result) {
                auto self = weak.lock();
                auto chosen = result["addressListVo"].objectAs<KestoAddressListVo>();
                // Without a reload address or a chosen address there is nothing to load.
                if (!self || !chosen || !self->reloadUrl_) return;
                self->reloadHost(stringWithFormat("%@&address_id=%@", *self->reloadUrl_, chosen->idStr));
            });
    }
    if (reply) reply(Value(""));
}

void KestoH5UserCommand::receiveWebAddressTip(const Notification& notification)
{
    const auto number = std::dynamic_pointer_cast<KestoAddressTipNumber>(notification.object);
    if (!number || number->value != KestoAddressTipCreated || !reloadUrl_) return;
    reloadHost(*reloadUrl_);
}

void KestoH5UserCommand::reloadHost(const std::string& address)
{
    auto host = sourceCtl();
    if (!host) return;
    host->setOriginalURL(address);
    host->setUrl(address);
    if (host->webView()) host->webView()->loadRequest(URLRequest(address));
}
