/*
 * Parses one element of the sale-banner reply into an entrance, leaving scalars in the kind the
 * reply sent. Fields are read first and cleared of JSON nulls last.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceVo.h"

#include "framework/Core/QKExtend.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

std::shared_ptr<KestoPromotionEntranceVo> KestoPromotionEntranceVo::wrapperPromotionEntranceVo(
    const platform::Value& json)
{
    if (!json.isDictionary()) return nullptr;
    auto entrance = std::make_shared<KestoPromotionEntranceVo>();
    entrance->bannerType = kestoScalarField(json, "banner_type");
    entrance->detail = kestoScalarField(json, "detail");
    entrance->idString = kestoScalarField(json, "id");
    entrance->imgUrl = kestoScalarField(json, "image_ios_url");
    entrance->imgGifUrl = kestoScalarField(json, "image_middle_url");
    entrance->showModel = kestoScalarField(json, "show_model");
    entrance->title = kestoScalarField(json, "title");
    entrance->value = kestoScalarField(json, "value");
    entrance->wapUrl = kestoScalarField(json, "wap_url");
    entrance->dealParams = kestoDictionaryField(json, "deal_params");
    entrance->resetNullProperty();
    return entrance;
}

// The leading :: reaches the free function of the same name, which this member would otherwise
// hide. dealParams is not passed, since it is a dictionary pointer and not a Value. A new Value
// field must be added to this list.
void KestoPromotionEntranceVo::resetNullProperty()
{
    ::resetNullProperty(bannerType, detail, idString, imgUrl, imgGifUrl, showModel, title, value, wapUrl);
}
