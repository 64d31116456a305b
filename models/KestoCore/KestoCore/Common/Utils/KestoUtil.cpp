#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "framework/Core/QKFileUtil.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoStartLogDao.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCurrentCity.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/device/Screen.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/WebView.h"

namespace {

constexpr const char* dealTimeFormat = "yyyy-MM-dd HH:mm:ss";

} // namespace

std::string KestoUtil::currentDateStr(const std::optional<std::string>& format)
{
    return platform::DateFormatter(format.value_or(dealTimeFormat)).stringFromDate(platform::Date::now());
}

std::optional<platform::Date> KestoUtil::dateFromString(std::string_view text, std::string_view dateFormat)
{
    return platform::DateFormatter(std::string(dateFormat)).dateFromString(text);
}

std::string KestoUtil::getHomeTodayState()
{
    return platform::DateFormatter("yyyyMMdd").stringFromDate(platform::Date::now());
}

bool KestoUtil::isDayuCurrentDate(std::string_view dateText, std::string_view format)
{
    const platform::DateFormatter formatter {std::string(format)};
    const auto today = formatter.dateFromString(formatter.stringFromDate(platform::Date::now()));
    const auto date = formatter.dateFromString(dateText);
    return today && date && *today > *date;
}

bool KestoUtil::time8(std::string_view dealTime)
{
    const auto date = dateFromString(dealTime, dealTimeFormat);
    return date && date->timeIntervalSinceNow() < 28800;
}

platform::DateComponents KestoUtil::getNSDateComponents(platform::Date date)
{
    return platform::dateComponents(date);
}

platform::DictionaryPtr KestoUtil::queryParams(std::string_view url)
{
    auto params = platform::makeDictionary();
    const auto mark = url.find('?');
    if (mark == std::string_view::npos) return params;
    std::string_view query = url.substr(mark + 1);
    query = query.substr(0, query.find('#'));
    for (const auto& part : platform::split(query, "&")) {
        const auto pieces = platform::split(part, "=");
        if (pieces.size() < 2) continue;
        // Decoded once here, so no reader decodes again; a malformed escape stays as sent.
        const auto decode
            = [](const std::string& text) { return platform::percentDecode(text).value_or(text); };
        params->setObject(decode(pieces[0]), platform::Value(decode(pieces[1])));
    }
    return params;
}

std::optional<std::string> KestoUtil::urlScheme(std::string_view url)
{
    const auto colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    return platform::asciiLowercase(url.substr(0, colon));
}

std::optional<std::string> KestoUtil::urlHost(std::string_view url)
{
    const auto colon = url.find("://");
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view rest = url.substr(colon + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    rest = rest.substr(0, rest.find(':'));
    if (rest.empty()) return std::nullopt;
    return std::string(rest);
}

bool KestoUtil::isWebPageAddress(std::string_view url)
{
    const auto scheme = urlScheme(url);
    return (scheme == "http" || scheme == "https") && urlHost(url);
}

void KestoUtil::tempMethodForAppDelegateOpenURL(const std::string& url)
{
    if (urlScheme(url) != "quilla") return;
    const auto host = urlHost(url);
    const platform::DictionaryPtr query = queryParams(url);
    auto& facade = KestoForwardSingleton::sharedInstance();
    if (host == "special_deal") {
        const auto dealId = query->objectForKey("dealid").optionalString();
        if (!dealId) return;
        auto banner = std::make_shared<KestoBannerVo>();
        banner->bannerType = platform::Value(22);
        banner->value = *dealId;
        banner->dealDetailFrom = 0;
        facade.forward().bannerForward(banner, true, -1);
    } else if (host == "goto_home") {
        KestoForwardController::closeAndGoHome(facade.navigationController());
    } else if (host == "webpage") {
        const auto address = query->objectForKey("url").optionalString();
        if (!address || !isWebPageAddress(*address)) return;
        auto forward = KestoForwardController::webPageParams(
            platform::Value::dictionary({{"url", platform::Value(*address)}}));
        forward.dictionaryPtr()->setObject(QKNavigationCTLIsModelKey, platform::Value("YES"));
        KestoForwardSegue::ForwardTo(forward, facade.navigationController());
    }
}

platform::Value KestoUtil::jsonDict(std::string_view jsonText)
{
    return platform::jsonDecode(jsonText);
}

double KestoUtil::convertToPayPrice(std::string_view priceText)
{
    std::size_t i = 0;
    while (i < priceText.size() && std::isspace(static_cast<unsigned char>(priceText[i])))
        ++i;
    bool negative = false;
    if (i < priceText.size() && (priceText[i] == '+' || priceText[i] == '-'))
        negative = priceText[i++] == '-';
    const std::size_t numberStart = i;
    std::size_t digits = 0;
    const auto skipDigits = [&] {
        while (i < priceText.size() && std::isdigit(static_cast<unsigned char>(priceText[i])))
            ++i, ++digits;
    };
    skipDigits();
    if (i < priceText.size() && priceText[i] == '.') {
        ++i;
        skipDigits();
    }
    if (digits == 0) return std::numeric_limits<double>::quiet_NaN();
    // An exponent counts only when digits follow it.
    if (i < priceText.size() && (priceText[i] == 'e' || priceText[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < priceText.size() && (priceText[j] == '+' || priceText[j] == '-')) ++j;
        if (j < priceText.size() && std::isdigit(static_cast<unsigned char>(priceText[j]))) {
            i = j;
            while (i < priceText.size() && std::isdigit(static_cast<unsigned char>(priceText[i])))
                ++i;
        }
    }
    double value = 0;
    const auto result = std::from_chars(priceText.data() + numberStart, priceText.data() + i, value);
    if (result.ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::quiet_NaN();
    return negative ? -value : value;
}

std::string KestoUtil::addTaobaoLoginTip(platform::WebView& webView)
{
    webView.stringByEvaluatingJavaScriptFromString(
        "var __temp_muu_1_ = document.getElementById('J_M_login');");
    webView.stringByEvaluatingJavaScriptFromString("var __temp_muu_2_ = document.getElementById('J_Login');");
    return webView.stringByEvaluatingJavaScriptFromString("__temp_muu_1_ != null || __temp_muu_2_ != null");
}

bool KestoUtil::needShowShareEditPage(const platform::Value&)
{
    return false;
}

std::shared_ptr<platform::Image> KestoUtil::imageWithColor(platform::Color color, platform::Rect bounds)
{
    const platform::Rect rect = bounds.standardized();
    const double width = std::ceil(rect.size.width);
    const double height = std::ceil(rect.size.height);
    if (!(width >= 1 && height >= 1) || width > platform::kMaxImageDimension
        || height > platform::kMaxImageDimension)
        return nullptr;
    return platform::imageWithColor(color, static_cast<int>(width), static_cast<int>(height));
}

void KestoUtil::saveAppStartDate()
{
    const auto path = QKFileUtil::getDbFilePath("qk.sqlite");
    if (!path) return;
    KestoStartLogDao dao(*path);
    KestoStartLogVo vo;
    vo.startId = getHomeTodayState();
    vo.date = platform::Date::now();
    vo.startCount = 1;
    if (!dao.getLogById(*vo.startId)) dao.saveUlog(vo);
}

std::string KestoUtil::DealDetailURLFormat(std::string_view baseURL, std::string_view dealId, int pageSource,
    const std::optional<std::string>& categoryId, const std::optional<std::string>& sortId)
{
    // "ttid" in any case becomes "__temp__".
    std::string base;
    for (std::size_t i = 0; i < baseURL.size();) {
        if (i + 4 <= baseURL.size() && platform::asciiLowercase(baseURL.substr(i, 4)) == "ttid") {
            base += "__temp__";
            i += 4;
        } else {
            base += baseURL[i++];
        }
    }
    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto text = [](const std::optional<std::string>& value) { return value.value_or("(null)"); };
    const auto nonEmpty = [](const std::optional<std::string>& value) { return value && !value->empty(); };
    const auto mac = model.macAddress();
    std::string query = platform::contains(base, "?") ? "&" : "?";
    query += "type=web&sjs=1&platform=iPhone&source=kesto_app";
    query += "&version=" + text(model.currentVersion());
    query += "&channelId=" + text(model.partner());
    query += "&deviceId=" + text(mac);
    query += "&dealId=" + std::string(dealId);
    query += "&sid=t" + text(mac);
    if (const auto& user = model.user(); user && nonEmpty(user->inviteCode))
        query += "&mId=" + *user->inviteCode;
    query += "&sche=quilla";
    if (const auto city = KestoCurrentCityId(); nonEmpty(city))
        query += "&cityId=" + *city;
    query += "&cType=" + std::to_string(pageSource == 90 || pageSource == 91 ? 24 : pageSource);
    if (nonEmpty(categoryId))
        query += "&cId=" + *categoryId;
    else if (pageSource == 0)
        query += "&cId=0";
    const auto& screen = platform::screen();
    query += platform::stringWithFormat(
        "&resolution=%gX%g", screen.width * screen.scale, screen.height * screen.scale);
    query += "&return=kesto_app";
    if (nonEmpty(sortId)) query += "&sortId=" + *sortId;
    if (model.listVersion()) query += "&listVersion=" + *model.listVersion();
    if (const auto& user = model.user(); user && nonEmpty(user->campusCode))
        query += "&schoolCode=" + *user->campusCode;
    query += "&utype=" + KestoUGCSingleton::sharedInstance().getUserTypeUserRoleStudentString();
    return base + platform::percentEncode(platform::percentDecode(query).value_or(query));
}

bool KestoUtil::isDealExpired(const KestoDealVo& deal)
{
    const auto expire = deal.expireTime ? dateFromString(*deal.expireTime, dealTimeFormat) : std::nullopt;
    return expire && platform::Date::now() > *expire;
}

bool KestoUtil::isBeginStarted(const KestoDealVo& deal)
{
    const auto begin = deal.beginTime ? dateFromString(*deal.beginTime, dealTimeFormat) : std::nullopt;
    return begin && platform::Date::now() < *begin;
}

bool KestoUtil::isBeginStarted2(const KestoDealVo& deal)
{
    const auto begin = deal.beginTime ? dateFromString(*deal.beginTime, dealTimeFormat) : std::nullopt;
    return begin && platform::Date::now() <= *begin;
}

std::optional<std::string> KestoUtil::soldOutCal(const KestoDealVo& deal)
{
    if (deal.oos == 1) return "已抢光";
    if (deal.beginTime && !deal.beginTime->empty() && isBeginStarted(deal)) return "未开始";
    if (isDealExpired(deal)) return "已结束";
    return std::nullopt;
}

bool KestoUtil::enableDisplaySaleCount(const KestoDealVo& deal)
{
    if (deal.sourceType == 1) return true;
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    return config && config->configTipBVO && config->configTipBVO->enableDisplayTaobaoSaleCount
        && deal.soldCount > 0;
}

void KestoUtil::resetButton(platform::Button& button, const std::shared_ptr<platform::Image>& image)
{
    auto stretchable = image ? image->resizableImageWithCapInsets({1, 1, 1, 1}) : nullptr;
    button.setBackgroundImage(stretchable, platform::ControlStateNormal);
    button.setBackgroundImage(stretchable, platform::ControlStateSelected);
}

std::shared_ptr<QKUserVo> KestoUtil::convertJSONToUser(const platform::Value& json)
{
    auto user = QKUserVo::convertJSONToUser(json);
    user->hasCampusInformation = QKConvertNSNullClass(json["has_school_spread_info"]).boolValue();
    if (user->hasCampusInformation) {
        const platform::Value info = QKConvertNSNullClass(json["school_spread_info"]);
        const platform::Value code = info.isDictionary() ? info["school_special_code"] : platform::Value();
        if (code.isString() && !code.string()->empty()) user->campusCode = *code.string();
    }
    return user;
}
