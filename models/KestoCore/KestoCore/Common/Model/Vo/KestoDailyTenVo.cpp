/*
 * Turns one daily-ten deal object from the service into a record, and moves that record into and
 * out of a keyed archive. Parsing reads the service's snake_case keys, while the archive uses the
 * member names, so the two sets of keys are independent. The encoder and decoder must agree on
 * each key and its type. Related words are a comma-separated text in the reply, a vector in memory
 * and an array of strings in the archive.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDailyTenVo.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

namespace {

// Runs while this file's statics are initialised, so the class is known to the unarchiver by name.
// The bool exists only to give the lambda something to initialise.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoDailyTenVo>();
    return true;
}();

// Keeps empty pieces: "a,,b" gives "a", "" and "b", and "a," gives "a" and "". An empty text gives
// one empty word, which is why the caller tests for it first.
std::vector<std::string> splitAtCommas(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        words.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return words;
        // Continues just past the comma. When the comma is the last character, start equals the
        // text's length, which find and substr both accept, and the final piece is empty.
        start = comma + 1;
    }
}

} // namespace

std::shared_ptr<KestoDailyTenVo> KestoDailyTenVo::wrapperTenDeal(const platform::Value& json)
{
    if (!json.isDictionary()) return nullptr;
    auto ten = std::make_shared<KestoDailyTenVo>();
    KestoDailyTenVo& t = *ten;
    // Numbers and flags are assigned only when the key holds a value, so a missing or null one
    // leaves the member's default.
    if (const platform::Value id = objectForKey(json, "id"); !id.isNil()) t.dealId = id.intValue();
    t.title = kestoTextField(json, "title");
    t.recommendReason = kestoTextField(json, "recommend_reason");
    t.beginTime = kestoTextField(json, "begin_time");
    t.expireTime = kestoTextField(json, "expire_time");
    t.wapUrl = kestoTextField(json, "wap_url");
    if (const platform::Value price = objectForKey(json, "price"); !price.isNil()) t.price = price.intValue();
    if (const platform::Value oos = objectForKey(json, "oos"); !oos.isNil()) t.oos = oos.intValue();
    if (const platform::Value baoyou = objectForKey(json, "baoyou"); !baoyou.isNil())
        t.isBaoyou = baoyou.boolValue();
    t.imageUrl = kestoTextField(json, "image_url");
    if (const platform::Array* related = objectForKey(json, "related_recommend").array()) {
        for (const platform::Value& element : *related) {
            const platform::Value type = objectForKey(element, "type");
            // An entry without a type is skipped rather than read as type 0, since a nil type
            // could otherwise pass for 0.
            if (!element.isDictionary() || type.isNil() || type.intValue() != 0) continue;
            t.type = 0;
            std::vector<std::string> words;
            const std::optional<std::string> value = kestoTextField(element, "value");
            if (value && !value->empty()) words = splitAtCommas(*value);
            // Assigned even when the words are empty, so a type 0 entry with no text gives an
            // empty list, while no such entry leaves the member absent. If several entries have
            // type 0, the last one wins.
            t.relatedRecommend = std::move(words);
        }
    }
    return ten;
}

void KestoDailyTenVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(title, "title");
    coder.encodeString(beginTime, "beginTime");
    coder.encodeString(expireTime, "expireTime");
    coder.encodeString(wapUrl, "wapUrl");
    coder.encodeString(imageUrl, "imageUrl");
    // Stays nil when there is no list, while an empty list is written as an empty array, so that
    // the decoder can tell the two apart.
    platform::Value words;
    if (relatedRecommend) {
        auto array = platform::makeArray();
        for (const std::string& word : *relatedRecommend)
            array->addObject(word);
        words = platform::Value(array);
    }
    coder.encodeObject(words, "relatedRecommend");
    coder.encodeString(recommendReason, "recommendReason");
    coder.encodeInt32(dealId, "dealId");
    coder.encodeInt32(oos, "oos");
    coder.encodeInt32(type, "type");
    coder.encodeInt32(price, "price");
    coder.encodeBool(isBaoyou, "isBaoyou");
}

std::shared_ptr<KestoDailyTenVo> KestoDailyTenVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto ten = std::make_shared<KestoDailyTenVo>();
    KestoDailyTenVo& t = *ten;
    t.isBaoyou = coder.decodeBoolForKey("isBaoyou");
    t.title = coder.decodeStringForKey("title");
    t.beginTime = coder.decodeStringForKey("beginTime");
    t.expireTime = coder.decodeStringForKey("expireTime");
    t.wapUrl = coder.decodeStringForKey("wapUrl");
    t.imageUrl = coder.decodeStringForKey("imageUrl");
    // Without an array under this key the member stays absent. Elements that are not strings are
    // dropped, so the list can be shorter than the stored array.
    if (const platform::Array* words = coder.decodeObjectForKey("relatedRecommend").array()) {
        std::vector<std::string> list;
        for (const platform::Value& word : *words)
            if (word.isString()) list.emplace_back(*word.string());
        t.relatedRecommend = std::move(list);
    }
    t.recommendReason = coder.decodeStringForKey("recommendReason");
    t.dealId = coder.decodeInt32ForKey("dealId");
    t.oos = coder.decodeInt32ForKey("oos");
    t.type = coder.decodeInt32ForKey("type");
    t.price = coder.decodeInt32ForKey("price");
    return ten;
}
