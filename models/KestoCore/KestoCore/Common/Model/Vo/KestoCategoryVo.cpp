#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoCategoryVo>();
    return true;
}();

} // namespace

std::shared_ptr<KestoCategoryVo> KestoCategoryVo::mutableCopy() const
{
    auto copy = std::make_shared<KestoCategoryVo>();
    copy->categoryId = categoryId;
    copy->categoryName = categoryName;
    copy->urlName = urlName;
    copy->pic = pic;
    copy->catId = catId;
    copy->parentId = parentId;
    copy->parentUrlName = parentUrlName;
    copy->isHaveNextLevel = isHaveNextLevel;
    copy->another = another;
    copy->tag = tag;
    copy->remoteUrl = remoteUrl;
    copy->queryUrl = queryUrl;
    return copy;
}

void KestoCategoryVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeInt32(categoryId, "categoryId");
    coder.encodeString(categoryName, "categoryName");
    coder.encodeString(urlName, "urlName");
    coder.encodeString(pic, "pic");
    coder.encodeString(catId, "catId");
    coder.encodeString(parentId, "parentId");
    coder.encodeString(parentUrlName, "parentUrlName");
    coder.encodeBool(isHaveNextLevel, "isHaveNextLevel");
    coder.encodeString(another, "another");
    coder.encodeInt32(tag, "tag");
    coder.encodeString(remoteUrl, "remoteUrl");
    coder.encodeString(queryUrl, "queryUrl");
}

std::shared_ptr<KestoCategoryVo> KestoCategoryVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto c = std::make_shared<KestoCategoryVo>();
    c->categoryId = coder.decodeInt32ForKey("categoryId");
    c->categoryName = coder.decodeStringForKey("categoryName");
    c->urlName = coder.decodeStringForKey("urlName");
    c->pic = coder.decodeStringForKey("pic");
    c->catId = coder.decodeStringForKey("catId");
    c->parentId = coder.decodeStringForKey("parentId");
    c->parentUrlName = coder.decodeStringForKey("parentUrlName");
    c->isHaveNextLevel = coder.decodeBoolForKey("isHaveNextLevel");
    c->another = coder.decodeStringForKey("another");
    c->tag = coder.decodeInt32ForKey("tag");
    c->remoteUrl = coder.decodeStringForKey("remoteUrl");
    c->queryUrl = coder.decodeStringForKey("queryUrl");
    return c;
}
