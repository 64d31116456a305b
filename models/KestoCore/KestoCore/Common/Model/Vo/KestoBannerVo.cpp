#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"

#include "framework/Core/QKExtend.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

namespace {

// Only a non-empty list of child topics gives the record any.
template <class Json>
std::optional<std::vector<std::shared_ptr<KestoActivityVo>>> childTopicsOf(const Json& topics)
{
    if (!topics.isArray() || topics.count() == 0) return std::nullopt;
    std::vector<std::shared_ptr<KestoActivityVo>> children;
    children.reserve(topics.count());
    for (const auto& element : kestoItems(topics))
        if (auto topic = KestoActivityVo::wrapperChildTopic(element)) children.push_back(std::move(topic));
    if (children.empty()) return std::nullopt;
    return children;
}

template <class Json> std::shared_ptr<KestoBannerVo> bannerOf(const Json& json)
{
    if (!json.isDictionary()) return nullptr;
    auto banner = std::make_shared<KestoBannerVo>();
    KestoBannerVo& b = *banner;
    // One pass over the entries, dispatched on the key's length (a repeated key ends with
    // its last value): banner lists are parsed on every home and list page.
    for (const auto& [key, value] : kestoFields(json)) {
        switch (key.size()) {
        case 2:
            if (key == "id") b.bannerId = kestoScalar(value);
            break;
        case 5:
            if (key == "title")
                b.title = kestoText(value);
            else if (key == "value")
                b.value = kestoText(value);
            break;
        case 6:
            if (key == "detail") b.detailString = kestoText(value);
            break;
        case 7:
            if (key == "wap_url") b.wapUrl = kestoText(value);
            break;
        case 8:
            if (key == "deal_url") b.dealUrl = kestoText(value);
            break;
        case 10:
            if (key == "show_model") b.show_model = value.boolValue();
            break;
        case 11:
            if (key == "banner_type")
                b.bannerType = kestoScalar(value);
            else if (key == "deal_params")
                b.dealParams = kestoDictionary(value);
            break;
        case 12:
            if (key == "child_topics") b.childTopics = childTopicsOf(value);
            break;
        case 15:
            if (key == "parent_url_name") b.parentUrlName = kestoText(value);
            break;
        case 17:
            if (key == "image_big_ios_url") b.imageBigUrl = kestoText(value);
            break;
        case 20:
            if (key == "image_middle_ios_url")
                b.normalImageUrl = kestoText(value);
            else if (key == "image_little_ios_url")
                b.smallImageUrl = kestoText(value);
            break;
        case 21:
            if (key == "image_largest_ios_url") b.bigImageUrl = kestoText(value);
            break;
        default:
            break;
        }
    }
    banner->resetNullProperty();
    return banner;
}

} // namespace

std::shared_ptr<KestoBannerVo> KestoBannerVo::wrapperBannerVo(const platform::Value& json)
{
    return bannerOf(json);
}

std::shared_ptr<KestoBannerVo> KestoBannerVo::wrapperBannerVo(const platform::JsonView& json)
{
    return bannerOf(json);
}

void KestoBannerVo::resetNullProperty()
{
    ::resetNullProperty(bannerId, bannerType);
}
