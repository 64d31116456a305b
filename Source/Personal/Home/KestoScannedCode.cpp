/*
 * Reads a text as a web address and takes one of two things from it: a service address extended
 * with details of the user and the device, or the number in its first query parameter. Both
 * functions cut off the fragment before they look at the query, and both return an empty result
 * for a text that does not fit. The first also reads the shared data model, so its result changes
 * with the login.
 */
#include "Source/Personal/Home/KestoScannedCode.h"

#include <string_view>

#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/foundation/Text.h"
#include "platform/net/UrlParts.h"

namespace KestoScannedCode {

std::optional<std::string> campaignLink(const std::string& text)
{
    static constexpr std::string_view pair = "_lu_m_k=rjt431Om";
    // The host is checked before the details are added; without it the user and device ids would
    // go into addresses of other hosts.
    if (!platform::net::parseHttpUrl(text) || !QKHostSettings::sharedInstance().isServiceAddress(text)) return std::nullopt;
    const std::size_t hash = text.find('#');
    const std::string beforeFragment = text.substr(0, hash);
    const std::size_t question = beforeFragment.find('?');
    // Searched from the "?" on, so the same text in the path does not count.
    if (question == std::string::npos || beforeFragment.find(pair, question) == std::string::npos) return std::nullopt;
    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto& user = model.user();
    const auto header = model.getHeaderVo();
    // A missing value becomes an empty text, so its key still appears in the query.
    const auto value = [](const std::optional<std::string>& v) { return platform::percentEncode(v.value_or(""), "!$&'()*+,/:;=?@#[]%"); };
    std::string query = "userid=" + value(user ? user->userId : std::nullopt)
        + "&school_special_code=" + value(user ? user->campusCode : std::nullopt) + "&deviceid=" + value(model.macAddress())
        + "&platform=" + value(header ? header->platform : std::nullopt)
        + "&version=" + value(header ? header->appVersion : std::nullopt)
        + "&channel=" + value(header ? header->partner : std::nullopt);
    // "?a=1" needs an "&" before the new parameters, "?a=1&" does not. The text holds at least the
    // "?", so back() has a character to read.
    const bool endsOpen = beforeFragment.back() == '?' || beforeFragment.back() == '&';
    // The fragment goes back behind the new parameters; anything added after "#" would not belong
    // to the query.
    return beforeFragment + (endsOpen ? "" : "&") + query + (hash == std::string::npos ? "" : text.substr(hash));
}

std::string dealIdOfCode(const std::string& text)
{
    if (!platform::net::parseHttpUrl(text)) return {};
    const std::string beforeFragment = text.substr(0, text.find('#'));
    const std::size_t question = beforeFragment.find('?');
    if (question == std::string::npos) return {};
    // For "?dealId=123&x=1" this is "dealId=123". Without an "&" the length wraps to a huge
    // number, and substr stops at the end of the text.
    const std::string first = beforeFragment.substr(question + 1, beforeFragment.find('&', question) - question - 1);
    const std::size_t at = first.find("dealId=");
    if (at == std::string::npos) return {};
    // 7 is the length of "dealId=".
    const std::string id = first.substr(at + 7);
    // Only digits make a deal id, and no more of them than a number holds.
    if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos) return {};
    return id;
}

} // namespace KestoScannedCode
