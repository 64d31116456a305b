#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoStartInfoVo.h"

#include "framework/Core/QKExtend.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoStartInfoVo>();
    return true;
}();

// Archived numbers come back as numbers; anything else a hand-made archive holds is dropped.
platform::Value scalar(const platform::Value& value)
{
    return value.isNumber() || value.isString() ? value : platform::Value();
}

} // namespace

std::shared_ptr<KestoStartInfoVo> KestoStartInfoVo::wrapperStartInfoVo(const platform::Value& json)
{
    if (!json.isDictionary()) return nullptr;
    auto info = std::make_shared<KestoStartInfoVo>();
    info->bannerId = kestoScalarField(json, "id");
    info->type = kestoScalarField(json, "type");
    info->title = kestoTextField(json, "title");
    info->value = kestoTextField(json, "value");
    info->dealUrl = kestoTextField(json, "deal_url");
    info->wapUrl = kestoTextField(json, "wap_url");
    info->bigImageUrl = kestoTextField(json, "image_largest_ios_url");
    info->normalImageUrl = kestoTextField(json, "image_middle_ios_url");
    info->smallImageUrl = kestoTextField(json, "image_little_ios_url");
    info->updateTime = kestoTextField(json, "update_time");
    info->beginTime = kestoTextField(json, "begin_time");
    info->expireTime = kestoTextField(json, "expire_time");
    info->detail = kestoTextField(json, "detail");
    info->show_model = kestoBoolField(json, "show_model");
    info->resetNullProperty();
    return info;
}

void KestoStartInfoVo::resetNullProperty()
{
    ::resetNullProperty(_startInfoId, type, bannerId);
}

std::shared_ptr<KestoStartInfoVo> KestoStartInfoVo::copy() const
{
    return std::make_shared<KestoStartInfoVo>(*this);
}

void KestoStartInfoVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeObject(_startInfoId, "_startInfoId");
    coder.encodeObject(type, "self.type");
    coder.encodeString(title, "self.title");
    coder.encodeString(dealUrl, "self.dealUrl");
    coder.encodeString(wapUrl, "self.wapUrl");
    coder.encodeString(value, "self.value");
    coder.encodeString(bigImageUrl, "self.bigImageUrl");
    coder.encodeString(normalImageUrl, "self.normalImageUrl");
    coder.encodeString(smallImageUrl, "self.smallImageUrl");
    coder.encodeString(updateTime, "self.updateTime");
    coder.encodeString(detail, "self.detail");
    coder.encodeBool(show_model, "self.show_model");
    coder.encodeString(beginTime, "self.beginTime");
    coder.encodeString(expireTime, "self.expireTime");
    coder.encodeObject(bannerId, "self.bannerId");
}

std::shared_ptr<KestoStartInfoVo> KestoStartInfoVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto info = std::make_shared<KestoStartInfoVo>();
    info->_startInfoId = scalar(coder.decodeObjectForKey("_startInfoId"));
    info->type = scalar(coder.decodeObjectForKey("self.type"));
    info->title = coder.decodeStringForKey("self.title");
    info->dealUrl = coder.decodeStringForKey("self.dealUrl");
    info->wapUrl = coder.decodeStringForKey("self.wapUrl");
    info->value = coder.decodeStringForKey("self.value");
    info->bigImageUrl = coder.decodeStringForKey("self.bigImageUrl");
    info->normalImageUrl = coder.decodeStringForKey("self.normalImageUrl");
    info->smallImageUrl = coder.decodeStringForKey("self.smallImageUrl");
    info->updateTime = coder.decodeStringForKey("self.updateTime");
    info->detail = coder.decodeStringForKey("self.detail");
    info->show_model = coder.decodeBoolForKey("self.show_model");
    info->beginTime = coder.decodeStringForKey("self.beginTime");
    info->expireTime = coder.decodeStringForKey("self.expireTime");
    info->bannerId = scalar(coder.decodeObjectForKey("self.bannerId"));
    return info;
}
