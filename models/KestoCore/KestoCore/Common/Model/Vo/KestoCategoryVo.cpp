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

namespace {

enum TagKey : std::size_t { CategoryName, TagId, Id, UrlName, ParentUrlName, Pic, Query, TagKeyCount };
constexpr std::string_view tagKeyNames[]
    = {"category_name", "tag_id", "id", "url_name", "parent_url_name", "pic", "query"};
static_assert(std::size(tagKeyNames) == TagKeyCount);

template <class Json> platform::ArrayPtr tagsOf(const Json& objects, bool renameBabyUrlNames)
{
    auto tags = platform::makeArray();
    if (!objects.isArray()) return tags;
    for (const auto& element : kestoItems(objects)) {
        if (!element.isDictionary()) continue;
        const KestoFieldTable<Json, TagKeyCount> f(kestoKeys<tagKeyNames>(), element);
        auto tag = std::make_shared<KestoCategoryVo>();
        tag->categoryName = kestoText(f[CategoryName]);
        const Json tagId = f[TagId];
        tag->categoryId = (tagId.isNil() ? f[Id] : tagId).intValue();
        tag->urlName = withoutBabyPrefix(kestoText(f[UrlName]), renameBabyUrlNames);
        tag->parentUrlName = withoutBabyPrefix(kestoText(f[ParentUrlName]), renameBabyUrlNames);
        tag->pic = kestoText(f[Pic]);
        tag->queryUrl = kestoText(f[Query]);
        tag->remoteUrl = tag->pic;
        if (tag->parentUrlName && tag->parentUrlName->empty()) tag->parentUrlName.reset();
        tags->addObject(platform::Value(std::move(tag)));
    }
    return tags;
}

} // namespace

platform::ArrayPtr KestoCategoryVo::wrapperTags(const platform::Value& objects, bool renameBabyUrlNames)
{
    return tagsOf(objects, renameBabyUrlNames);
}

platform::ArrayPtr KestoCategoryVo::wrapperTags(const platform::JsonView& objects, bool renameBabyUrlNames)
{
    return tagsOf(objects, renameBabyUrlNames);
}
