#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"

#include "framework/Core/QKExtend.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

std::shared_ptr<KestoBannerVo> KestoBannerVo::wrapperBannerVo(const platform::Value& json)
{
    if (!json.isDictionary()) return nullptr;
    const platform::Dictionary& entry = *json.dictionary();
    auto banner = std::make_shared<KestoBannerVo>();
    banner->bannerId = kestoScalarField(json, "id");
    banner->bannerType = kestoScalarField(json, "banner_type");
    banner->title = kestoTextField(json, "title");
    banner->value = kestoTextField(json, "value");
    banner->dealUrl = kestoTextField(json, "deal_url");
    banner->wapUrl = kestoTextField(json, "wap_url");
    banner->bigImageUrl = kestoTextField(json, "image_largest_ios_url");
    banner->imageBigUrl = kestoTextField(json, "image_big_ios_url");
    banner->normalImageUrl = kestoTextField(json, "image_middle_ios_url");
    banner->smallImageUrl = kestoTextField(json, "image_little_ios_url");
    banner->show_model = kestoBoolField(json, "show_model");
    banner->detailString = kestoTextField(json, "detail");
    banner->dealParams = kestoDictionaryField(json, "deal_params");
    banner->parentUrlName = kestoTextField(json, "parent_url_name");
    const platform::Value topics = entry.objectForKey("child_topics");
    if (topics.isArray() && !topics.array()->empty()) {
        std::vector<std::shared_ptr<KestoActivityVo>> children;
        children.reserve(topics.array()->count());
        for (const platform::Value& element : *topics.array())
            if (auto topic = KestoActivityVo::wrapperChildTopic(element))
                children.push_back(std::move(topic));
        if (!children.empty()) banner->childTopics = std::move(children);
    }
    banner->resetNullProperty();
    return banner;
}

void KestoBannerVo::resetNullProperty()
{
    ::resetNullProperty(bannerId, bannerType);
}
