#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "framework/Core/QKFileUtil.h"
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoStartLogDao.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"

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
