/*
 * Turns JSON records into activity objects, one mapping for hot banners and a shorter one for
 * child topics. Both refuse anything but a dictionary with nullptr, read the fields by key, and
 * finish with resetNullProperty, which clears the two fields kept in the reply's own form.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"

#include "framework/Core/QKExtend.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

std::shared_ptr<KestoActivityVo> KestoActivityVo::wrapperHotActivity(const platform::Value& json)
{
    if (!json.isDictionary()) return nullptr;
    auto activity = std::make_shared<KestoActivityVo>();
    activity->bannerType = kestoScalarField(json, "banner_type");
    activity->dealUrl = kestoTextField(json, "deal_url");
    activity->activityId = kestoScalarField(json, "id");
    activity->lImageUrl = kestoTextField(json, "image_little_ios_url");
    activity->mImageUrl = kestoTextField(json, "image_middle_ios_url2");
    activity->sImageUrl = kestoTextField(json, "image_little_ios_url");
    activity->title = kestoTextField(json, "title");
    activity->value = kestoTextField(json, "value");
    // Converted to a number whatever its form: the text "3" gives 3, and null or a missing key
    // gives 0.
    activity->status = objectForKey(json, "status").intValue();
    activity->wapUrl = kestoTextField(json, "wap_url");
    activity->show_model = kestoBoolField(json, "show_model");
    activity->detailString = kestoTextField(json, "detail");
    activity->ext = kestoTextField(json, "ext");
    activity->urlName = kestoTextField(json, "url_name");
    activity->dealParams = kestoDictionaryField(json, "deal_params");
    // Must follow the field reads, since it works on the values they stored.
    activity->resetNullProperty();
    return activity;
}

namespace {

// A template, so that Value and JsonView input go through one mapping and cannot drift apart.
// Fields not read here keep their defaults.
template <class Json> std::shared_ptr<KestoActivityVo> childTopicOf(const Json& json)
{
    if (!json.isDictionary()) return nullptr;
    auto topic = std::make_shared<KestoActivityVo>();
    topic->bannerType = kestoScalarField(json, "banner_type");
    topic->mImageUrl = kestoTextField(json, "image_ios_url");
    topic->title = kestoTextField(json, "title");
    topic->value = kestoTextField(json, "value");
    topic->resetNullProperty();
    return topic;
}

} // namespace

std::shared_ptr<KestoActivityVo> KestoActivityVo::wrapperChildTopic(const platform::Value& json)
{
    return childTopicOf(json);
}

std::shared_ptr<KestoActivityVo> KestoActivityVo::wrapperChildTopic(const platform::JsonView& json)
{
    return childTopicOf(json);
}

// The body's leading :: selects the free function; inside this class the bare name would find this
// member, which takes no arguments.
void KestoActivityVo::resetNullProperty()
{
    ::resetNullProperty(bannerType, activityId);
}
