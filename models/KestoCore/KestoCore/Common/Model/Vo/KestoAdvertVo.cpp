#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAdvertVo.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

std::shared_ptr<KestoAdvertVo> KestoAdvertVo::wrapperAdvertVo(const platform::Value& json)
{
    if (!json.isDictionary()) return nullptr;
    auto advert = std::make_shared<KestoAdvertVo>();
    advert->data = kestoTextField(json, "data");
    advert->advertType = kestoTextField(json, "type");
    advert->message = kestoTextField(json, "message");
    advert->aId = kestoTextField(json, "id");
    advert->title = kestoTextField(json, "title");
    advert->imgUrl = kestoTextField(json, "imgurl");
    advert->show_model = kestoBoolField(json, "show_model");
    return advert;
}
