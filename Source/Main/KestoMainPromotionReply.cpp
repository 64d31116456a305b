#include "Source/Main/KestoMainPromotionReply.h"

#include <cctype>

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"

KestoMainPromotionReply KestoMainPromotionReply::fromReply(const platform::Value& reply)
{
    KestoMainPromotionReply read;
    if (!reply.isDictionary()) return read;
    read.showPromotionHomePage = reply["meta"]["is_promotion"].boolValue();
    if (!read.showPromotionHomePage) return read;
    const auto layout = reply["layout"];
    read.color = layout["background"]["color"].optionalString();
    const auto icons = layout["icons"];
    if (icons.isArray()) {
        for (const auto& icon : *icons.array())
            read.iconsArray.push_back(
                {icon["icon_before_ios"].optionalString(), icon["icon_after_ios"].optionalString()});
    }
    return read;
}

KestoMainPromotionReply KestoMainPromotionReply::saved()
{
    return fromReply(KestoDataModelSingleton::sharedInstance().getPromotionHomeOperationModel());
}

std::int64_t KestoMainPromotionReply::colorNumber(const std::optional<std::string>& text)
{
    if (!text) return 0;
    std::size_t i = 0;
    while (i < text->size() && std::isspace(static_cast<unsigned char>((*text)[i])))
        ++i;
    if (i + 1 < text->size() && (*text)[i] == '0' && ((*text)[i + 1] == 'x' || (*text)[i + 1] == 'X'))
        i += 2;
    else if (i < text->size() && (*text)[i] == '#')
        ++i;
    std::int64_t number = 0;
    for (int digits = 0;
         i < text->size() && std::isxdigit(static_cast<unsigned char>((*text)[i])) && digits < 8;
         ++i, ++digits) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>((*text)[i])));
        number = number * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
    }
    return number;
}
