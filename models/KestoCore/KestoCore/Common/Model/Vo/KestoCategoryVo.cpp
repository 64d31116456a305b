#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoCategoryVo>();
    return true;
}();

std::optional<std::string> withoutBabyPrefix(std::optional<std::string> urlName, bool rename)
{
    if (rename && urlName == std::optional<std::string>("kesmuying")) return std::string("muying");
    return urlName;
}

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

platform::ArrayPtr KestoCategoryVo::wrapperTags(const platform::Value& objects, bool renameBabyUrlNames)
{
    auto tags = platform::makeArray();
    const platform::Array* elements = objects.array();
    if (!elements) return tags;
    for (const platform::Value& element : *elements) {
        if (!element.isDictionary()) continue;
        auto tag = std::make_shared<KestoCategoryVo>();
        tag->categoryName = kestoTextField(element, "category_name");
        const platform::Value tagId = objectForKey(element, "tag_id");
        tag->categoryId = (tagId.isNil() ? objectForKey(element, "id") : tagId).intValue();
        tag->urlName = withoutBabyPrefix(kestoTextField(element, "url_name"), renameBabyUrlNames);
        tag->parentUrlName
            = withoutBabyPrefix(kestoTextField(element, "parent_url_name"), renameBabyUrlNames);
        tag->pic = kestoTextField(element, "pic");
        tag->queryUrl = kestoTextField(element, "query");
        tag->remoteUrl = tag->pic;
        if (tag->parentUrlName && tag->parentUrlName->empty()) tag->parentUrlName.reset();
        tags->addObject(platform::Value(std::move(tag)));
    }
    return tags;
}
