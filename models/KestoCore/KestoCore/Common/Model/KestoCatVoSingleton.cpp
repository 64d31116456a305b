/*
 * Keeps two process-wide stores of category records and derives top-level lists, sub-lists and
 * icon names from them. KestoCatVoSingleton holds one list built in code and one parsed from a
 * text file, each with its own look-up. Saved text must pass a JSON check before it goes to disk,
 * and is parsed on a later read. A remote list can run through sortCategoryArray, then
 * fetchBigCat, then fetchSmallCat for a chosen entry. Records are shared pointers, so a flag or
 * icon name set on one shows in each list that holds it. KestoCategorySingleton guards its own
 * list with a mutex.
 */
#include "models/KestoCore/KestoCore/Common/Model/KestoCatVoSingleton.h"

#include <fstream>
#include <sstream>

#include "framework/Core/QKAdditions.h"
#include "framework/Core/QKCoreString.h"
#include "framework/Core/QKFileUtil.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Singleton.h"

namespace {

// Binary mode keeps the bytes and line ends as they are. nullopt means the file could not be
// opened or read, while an empty file gives an empty string: inserting no characters fails the
// text stream but does not set the file stream's bad bit.
std::optional<std::string> readText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return text.str();
}

// The defaults describe a top-level entry, with no parent and no next level. An absent
// parentUrlName is what fetchBigCat goes by.
std::shared_ptr<KestoCategoryVo> record(std::int32_t id, const char* name, std::optional<std::string> urlName,
    bool nextLevel = false, std::optional<std::string> parentId = std::nullopt,
    std::optional<std::string> parentUrlName = std::nullopt)
{
    auto c = std::make_shared<KestoCategoryVo>();
    c->categoryId = id;
    c->categoryName = name;
    c->urlName = std::move(urlName);
    c->isHaveNextLevel = nextLevel;
    c->parentId = std::move(parentId);
    c->parentUrlName = std::move(parentUrlName);
    return c;
}

// Missing text, broken JSON and a JSON object all end as an empty list, so callers need no
// separate error path.
KestoCategoryList parsedList(const std::optional<std::string>& text)
{
    KestoCategoryList list;
    if (!text) return list;
    const platform::Value json = JSONValue(*text);
    if (!json.isArray()) return list;
    const platform::ArrayPtr tags = KestoCategoryVo::wrapperTags(json);
    for (const platform::Value& element : *tags)
        list.push_back(element.objectAs<KestoCategoryVo>());
    return list;
}

// A missing name and an empty one differ: nullopt looks for id 0 without a url name, while "" is
// compared like an ordinary name. The first hit wins when names repeat, and no hit gives null. The
// result is the list's own record, so a change made through it stays in the list.
std::shared_ptr<KestoCategoryVo> firstByUrlName(
    const KestoCategoryList& list, const std::optional<std::string>& name)
{
    for (const auto& c : list) {
        if (!name && c->categoryId == 0 && !c->urlName) return c;
        if (name && c->urlName && *c->urlName == *name) return c;
    }
    return nullptr;
}

// Non-empty array or object.
bool decodesToSomething(const std::string& text)
{
    // "[]" and "{}" count as nothing and "[0]" as something; a bare number, string or null falls
    // through to the final false.
    const platform::Value json = JSONValue(text);
    if (const platform::Array* array = json.array()) return !array->empty();
    if (const platform::Dictionary* dictionary = json.dictionary()) return !dictionary->empty();
    return false;
}

} // namespace

KestoCatVoSingleton& KestoCatVoSingleton::sharedInstance()
{
    return platform::Singleton<KestoCatVoSingleton>::shared();
}

const KestoCategoryList& KestoCatVoSingleton::getCustomCategory()
{
    if (customCategory_) return *customCategory_;
    // These 13 entries form the top level. Only "女装" is built with the next-level flag; "母婴" stays
    // without it although five entries below name it as parent, in line with the rule in
    // queryHaveNextLevel.
    KestoCategoryList tree = {record(0, "全部", std::nullopt), record(1, "9.9包邮", "baoyou"),
        record(8, "母婴", "muying"), record(2, "女装", "kesfushi", true), record(11, "男装", "kesnanzhuang"),
        record(7, "居家", "kesjujia"), record(10, "20元封顶", "fengding"), record(4, "鞋包", "kesxiebao"),
        record(12, "配饰", "kespeishi"), record(6, "美食", "kesmeishi"), record(5, "数码家电", "kesdianqi"),
        record(3, "化妆品", "kesmeizhuang"), record(9, "文体", "kesqita")};
    // A child names its parent twice, by id as text and by url name: 376 "上衣" carries "2" and
    // "kesfushi", both taken from the "女装" record above. fetchSmallCat matches on the url name, so
    // the two spellings must stay equal.
    for (auto [id, name, url] : {std::tuple {376, "上衣", "shangyi"}, {378, "裤裙", "kuqun"},
             {380, "内衣", "neiyi"}, {382, "套装", "qita"}})
        tree.push_back(record(id, name, url, false, "2", "kesfushi"));
    for (auto [id, name, url] : {std::tuple {23, "婴幼服饰", "yingyoufushi"},
             {19, "婴幼用品", "yingyouyongpin"}, {21, "早教玩具", "zaojiaowanju"},
             {17, "婴幼食品", "yingyoushipin"}, {15, "孕妈必备", "yunmabibei"}})
        tree.push_back(record(id, name, url, false, "8", "muying"));
    customCategory_ = std::move(tree);
    return *customCategory_;
}

std::string KestoCatVoSingleton::categoryFilePath()
{
    return QKFileUtil::getBaseDir() + "/v354category.txt";
}

std::optional<std::string> KestoCatVoSingleton::loadCategoryFromFile() const
{
    return readText(categoryFilePath());
}

std::optional<std::string> KestoCatVoSingleton::getStringCategoryFromFile() const
{
    const auto path = platform::Bundle::main().pathForResource("v5tag", "txt");
    return path ? readText(*path) : std::nullopt;
}

const KestoCategoryList& KestoCatVoSingleton::getCategory()
{
    // Emptiness stands for "not loaded", so a missing or damaged file is tried again on the next
    // call and a file saved later is picked up.
    if (!category_.empty()) return category_;
    category_ = parsedList(loadCategoryFromFile());
    return category_;
}

void KestoCatVoSingleton::setCategoryByString(const std::string& text)
{
    if (!decodesToSomething(text)) return;
    // A failed or interrupted write leaves the previous file in place.
    platform::writeDataAtomicallyToFile(platform::dataFromString(text), categoryFilePath());
}

std::shared_ptr<KestoCategoryVo> KestoCatVoSingleton::fetchCatVoByUrlName(
    const std::optional<std::string>& urlName)
{
    return firstByUrlName(getCustomCategory(), urlName);
}

std::shared_ptr<KestoCategoryVo> KestoCatVoSingleton::fetchCatVoByUrlNameV2(
    const std::optional<std::string>& urlName)
{
    return firstByUrlName(getCategory(), urlName);
}

std::string KestoCatVoSingleton::findButtonUrl(const std::shared_ptr<KestoCategoryVo>& category) const
{
    static const std::pair<const char*, const char*> icons[]
        = {{"baoyou", "kes_cat_baoyou"}, {"muying", "kes_cat_mu"}, {"kesfushi", "kes_cat_nv"},
            {"kesnanzhuang", "kes_cat_nan"}, {"kesjujia", "kes_cat_jia"}, {"fengding", "kes_cat_fengding"},
            {"kesxiebao", "kes_cat_xie"}, {"kespeishi", "kes_cat_pei"}, {"kesmeishi", "kes_cat_mei"},
            {"kesdianqi", "kes_cat_shuma"}, {"kesmeizhuang", "kes_cat_hua"}, {"kesqita", "kes_cat_wen"},
            {"kescampus", "kes_cat_campus"}, {"kesold", "kes_cat_old"}};
    // Returns before the write to imagePath, since there is no record to store the name in.
    if (!category) return "kes_cat_default";
    std::string icon = "kes_cat_default";
    // A missing url name has its own icon, whereas an empty or unknown one matches no row and
    // keeps the default.
    if (!category->urlName) {
        icon = "kes_cat_all";
    } else {
        for (const auto& [url, name] : icons)
            if (*category->urlName == url) {
                icon = name;
                break;
            }
    }
    category->imagePath = icon;
    return icon;
}

std::string KestoCatVoSingleton::fetchButtonUrl(const std::shared_ptr<KestoCategoryVo>& category) const
{
    return "bundle://" + findButtonUrl(category) + "_sel@2x.png";
}

std::string KestoCatVoSingleton::fetchButtonSelectedUrl(
    const std::shared_ptr<KestoCategoryVo>& category) const
{
    return fetchButtonUrl(category);
}

std::string KestoCatVoSingleton::fetchButtonHomeUrl(const std::shared_ptr<KestoCategoryVo>& category) const
{
    return "bundle://" + findButtonUrl(category) + "_home_v33@2x.png";
}

// The first list plays no part in the result. The copy holds the same record pointers as remote,
// so flags set later on merged entries show there too. One entry without a url name, at any
// position, stops a second "全部" from being added.
KestoCategoryList KestoCatVoSingleton::sortCategoryArray(
    const KestoCategoryList&, const KestoCategoryList& remote) const
{
    KestoCategoryList merged = remote;
    for (const auto& c : merged)
        if (!c->urlName) return merged;
    merged.insert(merged.begin(), record(0, "全部", std::nullopt));
    return merged;
}

// Changes the shared record, and only when an entry names it as parent. With no such entry the
// flag keeps its earlier value; it is not reset to false.
void KestoCatVoSingleton::queryHaveNextLevel(
    const std::shared_ptr<KestoCategoryVo>& category, const KestoCategoryList& list) const
{
    if (!category || !category->urlName) return;
    for (const auto& entry : list)
        if (entry->parentUrlName && *entry->parentUrlName == *category->urlName)
            category->isHaveNextLevel = *category->urlName != "muying";
}

KestoCategoryList KestoCatVoSingleton::fetchBigCat(const KestoCategoryList& list) const
{
    KestoCategoryList big;
    for (const auto& c : list)
        if (!c->parentUrlName) {
            // The whole list is passed on because the children that decide the flag are themselves
            // left out of the result.
            queryHaveNextLevel(c, list);
            big.push_back(c);
        }
    return big;
}

KestoCategoryList KestoCatVoSingleton::fetchSmallCat(
    const KestoCategoryList& list, const std::shared_ptr<KestoCategoryVo>& bigCat) const
{
    KestoCategoryList small;
    if (!bigCat || !bigCat->urlName) return small;
    for (const auto& c : list)
        if (c->parentUrlName && *c->parentUrlName == *bigCat->urlName) small.push_back(c);
    // Comes before the heading is made, so a category without children does not end up with a lone
    // heading.
    if (small.empty()) return small;
    // The heading stands for the whole parent category. For id 2 "女装" it is named "全部女装" and has
    // url name "kesfushi" and parentId "2", while parentUrlName stays unset.
    auto all = record(bigCat->categoryId,
        platform::stringWithFormat("全部%@", platform::Value(bigCat->categoryName)).c_str(), bigCat->urlName,
        false, std::to_string(bigCat->categoryId));
    all->another = bigCat->categoryName;
    all->remoteUrl = bigCat->remoteUrl;
    small.insert(small.begin(), all);
    return small;
}

// The older store ---------------------------------------------------------------------------

KestoCategorySingleton& KestoCategorySingleton::sharedInstance()
{
    return platform::Singleton<KestoCategorySingleton>::shared();
}

// The two fixed records are there whatever json holds, so nil or an object gives a list of 2.
// Their url names are empty strings, not absent ones.
KestoCategoryList KestoCategorySingleton::convertJsonToCategory(const platform::Value& json) const
{
    KestoCategoryList list = {record(0, "全部", std::string()), record(20, "热门活动", std::string())};
    if (const platform::Array* elements = json.array())
        for (const platform::Value& element : *elements) {
            if (!element.isDictionary()) continue;
            auto c = std::make_shared<KestoCategoryVo>();
            c->categoryId = objectForKey(element, "id").intValue();
            c->categoryName = kestoTextField(element, "category_name");
            c->urlName = kestoTextField(element, "url_name");
            list.push_back(std::move(c));
        }
    return list;
}

const KestoCategoryList& KestoCategorySingleton::getCategory()
{
    std::lock_guard lock(mutex_);
    // After the first load the list holds at least the two fixed records, so a missing file is not
    // tried again; setCategoryByString is what replaces the list.
    if (!category_.empty()) return category_;
    const auto text = readText(QKFileUtil::getBaseDir() + "/category.txt");
    category_ = convertJsonToCategory(text ? JSONValue(*text) : platform::Value());
    return category_;
}

void KestoCategorySingleton::setCategoryByString(const std::string& text)
{
    if (!decodesToSomething(text)) return;
    // Held over both the file write and the swap, so a first getCategory on another thread cannot
    // load between the two.
    std::lock_guard lock(mutex_);
    const auto path = QKFileUtil::getDbFilePath("category.txt");
    if (path) platform::writeDataAtomicallyToFile(platform::dataFromString(text), *path);
    // Runs even when no path was found, so the new list is in use at once without a read from
    // disk.
    category_ = convertJsonToCategory(JSONValue(text));
}
