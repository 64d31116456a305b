#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSaunterVo.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoSaunterVo>();
    return true;
}();

} // namespace

std::shared_ptr<KestoSaunterVo> KestoSaunterVo::wrapperSaunterVo(const platform::Value& json)
{
    if (!json.isDictionary()) return nullptr;
    auto tag = std::make_shared<KestoSaunterVo>();
    tag->name = kestoTextField(json, "category_name");
    tag->tagId = kestoScalarField(json, "id");
    tag->desc = kestoTextField(json, "category_desc");
    tag->urlName = kestoTextField(json, "url_name");
    return tag;
}

void KestoSaunterVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(name, "name");
    coder.encodeString(desc, "desc");
    coder.encodeObject(tagId, "tagId");
    coder.encodeString(urlName, "urlName");
}

std::shared_ptr<KestoSaunterVo> KestoSaunterVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto tag = std::make_shared<KestoSaunterVo>();
    tag->name = coder.decodeStringForKey("name");
    tag->desc = coder.decodeStringForKey("desc");
    const platform::Value tagId = coder.decodeObjectForKey("tagId");
    if (tagId.isString() || tagId.isNumber()) tag->tagId = tagId;
    tag->urlName = coder.decodeStringForKey("urlName");
    return tag;
}
