#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"

#include "framework/Core/QKAdditions.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

using platform::Value;

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoShareSocialBVO>();
    return true;
}();

} // namespace

std::shared_ptr<KestoShareSocialBVO> KestoShareSocialBVO::wrapperShareSocialBVO(const Value& json)
{
    auto bvo = std::make_shared<KestoShareSocialBVO>();
    bvo->contentId = objectForKey(json, "id");
    bvo->socialType = objectForKey(json, "share_type").intValue();
    bvo->shareMethod = objectForKey(json, "share_method").optionalString();
    bvo->shareTitle = objectForKey(json, "share_title").optionalString();
    bvo->shareSmallPic = objectForKey(json, "share_small_pic").optionalString();
    bvo->shareLink = objectForKey(json, "share_link").optionalString();
    bvo->recommendPic = objectForKey(json, "recommend_pic").optionalString();
    bvo->recommendLink = objectForKey(json, "recommend_link").optionalString();
    bvo->infos = objectForKey(json, "infos");
    bvo->images = objectForKey(json, "images");
    bvo->lastUpdated = platform::Date::now();
    return bvo;
}

std::optional<std::vector<std::string>> KestoShareSocialBVO::shareMethodArray() const
{
    if (!shareMethod) return std::nullopt;
    return platform::split(*shareMethod, ",");
}

std::string KestoShareSocialBVO::defaultShareMethod()
{
    return platform::stringWithFormat("%d,%d", 1, 2);
}

void KestoShareSocialBVO::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeObject(contentId, "self.contentId");
    coder.encodeInt(socialType, "self.socialType");
    coder.encodeObject(Value(shareMethod), "self.shareMethod");
    coder.encodeObject(Value(shareTitle), "self.shareTitle");
    coder.encodeObject(Value(shareSmallPic), "self.shareSmallPic");
    coder.encodeObject(Value(shareLink), "self.shareLink");
    coder.encodeObject(Value(recommendPic), "self.recommendPic");
    coder.encodeObject(Value(recommendLink), "self.recommendLink");
    coder.encodeObject(infos, "self.infos");
    coder.encodeObject(images, "self.images");
    coder.encodeObject(lastUpdated ? Value(*lastUpdated) : Value(), "self.lastUpdated");
    coder.encodeObject(Value(dealId), "self.dealId");
}

std::shared_ptr<KestoShareSocialBVO> KestoShareSocialBVO::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto bvo = std::make_shared<KestoShareSocialBVO>();
    bvo->contentId = coder.decodeObjectForKey("self.contentId");
    bvo->socialType = coder.decodeIntForKey("self.socialType");
    bvo->shareMethod = coder.decodeObjectForKey("self.shareMethod").optionalString();
    bvo->shareTitle = coder.decodeObjectForKey("self.shareTitle").optionalString();
    bvo->shareSmallPic = coder.decodeObjectForKey("self.shareSmallPic").optionalString();
    bvo->shareLink = coder.decodeObjectForKey("self.shareLink").optionalString();
    bvo->recommendPic = coder.decodeObjectForKey("self.recommendPic").optionalString();
    bvo->recommendLink = coder.decodeObjectForKey("self.recommendLink").optionalString();
    bvo->infos = coder.decodeObjectForKey("self.infos");
    bvo->images = coder.decodeObjectForKey("self.images");
    bvo->lastUpdated = coder.decodeObjectForKey("self.lastUpdated").date();
    bvo->dealId = coder.decodeObjectForKey("self.dealId").optionalString();
    return bvo;
}
