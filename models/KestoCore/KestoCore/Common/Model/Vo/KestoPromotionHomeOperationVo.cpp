/*
 * Parses the home page's promotion layout into a tree of records and archives that tree.
 * wrapperOperationVo is the entry: it reads the switch in the reply's meta part and, only when
 * that is on, hands each part of the layout to the wrapper of its record. The part wrappers return
 * nullptr for anything but a dictionary, and the list helpers leave such elements out. For the
 * archive the lists become platform arrays and are filtered again by record class on the way back.
 * Reply keys and archive keys differ, so the two kinds of reader can't stand in for each other.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionHomeOperationVo.h"

#include <cctype>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

namespace {

// The nested records are registered along with the operation, because decoding an operation also
// decodes the records in its lists.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoPromotionHomePictureVo>();
    platform::KeyedUnarchiver::registerCodingClass<KestoPromotionHomePromotionVo>();
    platform::KeyedUnarchiver::registerCodingClass<KestoPromotionHomeSettingVo>();
    platform::KeyedUnarchiver::registerCodingClass<KestoPromotionHomeIconsVo>();
    platform::KeyedUnarchiver::registerCodingClass<KestoPromotionHomeOperationVo>();
    return true;
}();

// Any value but null, kept as it is (the tile's value is a text, an object or an array).
platform::Value present(const platform::Value& value)
{
    // Folds the JSON null into the missing value, so later code has one kind of absence to test
    // for.
    return value.isNilOrNull() ? platform::Value() : value;
}

// The records of one array of the layout, in reply order; elements that are not objects
// make no record.
template <typename Record, typename Parse>
std::vector<std::shared_ptr<Record>> records(const platform::Value& list, Parse parse)
{
    std::vector<std::shared_ptr<Record>> out;
    // A list that is missing or is not an array has no elements to offer, and the result is simply
    // empty.
    if (const platform::Array* elements = list.array())
        for (const platform::Value& element : *elements)
            if (auto record = parse(element)) out.push_back(std::move(record));
    return out;
}

// Wraps each record in a Value, as the archiver takes values and not vectors. An empty list is
// written as an empty array.
template <typename Record> platform::Value archivable(const std::vector<std::shared_ptr<Record>>& list)
{
    auto array = platform::makeArray();
    for (const auto& record : list)
        array->addObject(platform::Value(record));
    return platform::Value(array);
}

// The reverse of archivable. An element that is not a Record is dropped, so the list never holds a
// null pointer and its readers need no check.
template <typename Record> std::vector<std::shared_ptr<Record>> unarchived(const platform::Value& list)
{
    std::vector<std::shared_ptr<Record>> out;
    if (const platform::Array* elements = list.array())
        for (const platform::Value& element : *elements)
            if (auto record = element.objectAs<Record>()) out.push_back(std::move(record));
    return out;
}

// Used for replies and archives alike, so a topic list of the wrong kind is null from either
// source.
platform::ArrayPtr arrayOrNone(const platform::Value& value)
{
    return value.isArray() ? value.arrayPtr() : nullptr;
}

} // namespace

// The picture record --------------------------------------------------------------------

std::shared_ptr<KestoPromotionHomePictureVo> KestoPromotionHomePictureVo::wrapperPictureVo(
    const platform::Value& json)
{
    if (!json.isDictionary()) return nullptr;
    auto picture = std::make_shared<KestoPromotionHomePictureVo>();
    // The reply names the pictures by size, while the record and its archive name them by phone.
    // The size keys belong only here; initWithCoder reads the phone names.
    picture->iphone6plusImage = kestoTextField(json, "1242x192");
    picture->iphone6Image = kestoTextField(json, "750x128");
    picture->iphone5Image = kestoTextField(json, "640x128");
    picture->iphone4Image = kestoTextField(json, "640x88");
    picture->color = kestoTextField(json, "color");
    return picture;
}

// Reads the colour as a hexadecimal number, skipping leading white space and an optional 0x and
// stopping at the first other character. "0xff8800" and "FF8800" both give 16746496, while
// "#ff8800" gives 0 because it stops at once. No colour also gives 0, the same as black.
std::uint32_t KestoPromotionHomePictureVo::colorNumber() const
{
    if (!color) return 0;
    const std::string& text = *color;
    std::size_t i = 0;
    // The cast matters: a byte above 127 may be a negative char, and passing that to isspace or
    // isxdigit is undefined.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    // The prefix is skipped only when a hex digit follows it. A bare "0x" is read as the digit 0
    // and ends at the x, so it gives 0 too.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')
        && std::isxdigit(static_cast<unsigned char>(text[i + 2])))
        i += 2;
    // Eight hex digits fill the 32 bits exactly, so the sum can't overflow: "1234567890" gives
    // 0x12345678. The digits of a 0x prefix don't count towards the eight.
    std::uint32_t number = 0;
    // Eight digits at most: a longer text keeps its first 32 bits' worth.
    for (int digits = 0; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])) && digits < 8;
         ++i, ++digits) {
        const int c = std::tolower(static_cast<unsigned char>(text[i]));
        // Each digit moves the earlier ones up by four bits: "1f" goes from 1 to 1 * 16 + 15 = 31.
        number = number * 16 + std::uint32_t(std::isdigit(c) ? c - '0' : c - 'a' + 10);
    }
    return number;
}

void KestoPromotionHomePictureVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(iphone6plusImage, "iphone6plusImage");
    coder.encodeString(iphone6Image, "iphone6Image");
    coder.encodeString(iphone5Image, "iphone5Image");
    coder.encodeString(iphone4Image, "iphone4Image");
    coder.encodeString(color, "color");
}

std::shared_ptr<KestoPromotionHomePictureVo> KestoPromotionHomePictureVo::initWithCoder(
    platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto picture = std::make_shared<KestoPromotionHomePictureVo>();
    picture->iphone6plusImage = coder.decodeStringForKey("iphone6plusImage");
    picture->iphone6Image = coder.decodeStringForKey("iphone6Image");
    picture->iphone5Image = coder.decodeStringForKey("iphone5Image");
    picture->iphone4Image = coder.decodeStringForKey("iphone4Image");
    picture->color = coder.decodeStringForKey("color");
    return picture;
}

// The tile record ---------------------------------------------------------------------------

std::shared_ptr<KestoPromotionHomePromotionVo> KestoPromotionHomePromotionVo::wrapperPromotionVo(
    const platform::Value& json)
{
    if (!json.isDictionary()) return nullptr;
    auto tile = std::make_shared<KestoPromotionHomePromotionVo>();
    // The homekey decides how value is read further down, so both must be set before the kind is
    // looked at.
    tile->homekey = kestoScalarField(json, "homekey");
    tile->content = kestoTextField(json, "content");
    tile->image = kestoTextField(json, "pic_ios");
    // Kept in any kind but null, because its shape depends on the homekey: kind 6 looks for an
    // array, kind 2 for an object.
    tile->value = present(objectForKey(json, "value"));
    tile->point = kestoScalarField(json, "point");
    tile->bannerId = kestoScalarField(json, "id");
    // A tile without a homekey counts as kind 0 and gets neither of the lists below.
    const int kind = tile->homekey.isNil() ? 0 : tile->homekey.intValue();
    // The topic list is null when value is no array, so a tile of kind 6 may still have none.
    if (kind == 6) tile->promotionTopicArray = arrayOrNone(tile->value);
    if (kind == 2) {
        // Unlike the topics, the tag list exists for every parsed tile of kind 2. It holds value
        // as its one element, or nothing when value is no object.
        tile->promotionTagArray = platform::makeArray();
        if (tile->value.isDictionary()) tile->promotionTagArray->addObject(tile->value);
    }
    return tile;
}

// bannerId and promotionTagArray have no key in the archive, so a restored tile has them at their
// defaults.
void KestoPromotionHomePromotionVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(content, "content");
    coder.encodeString(image, "image");
    coder.encodeObject(value, "value");
    coder.encodeObject(point, "point");
    coder.encodeObject(homekey, "homekey");
    coder.encodeObject(promotionTopicArray ? platform::Value(promotionTopicArray) : platform::Value(),
        "promotionTopicArray");
    // The tile's kind travels under "homekey"; this key holds a fixed 0 that initWithCoder doesn't
    // read.
    coder.encodeInt32(0, "promotionHomePromotionHomeKey");
}

std::shared_ptr<KestoPromotionHomePromotionVo> KestoPromotionHomePromotionVo::initWithCoder(
    platform::KeyedUnarchiver& coder)
{
    auto tile = std::make_shared<KestoPromotionHomePromotionVo>();
    tile->content = coder.decodeStringForKey("content");
    tile->image = coder.decodeStringForKey("image");
    // Taken in whatever kind was archived, since a tile's value may be a container. point and
    // homekey are scalars by rule and so pass through kestoScalar.
    tile->value = coder.decodeObjectForKey("value");
    tile->point = kestoScalar(coder.decodeObjectForKey("point"));
    tile->homekey = kestoScalar(coder.decodeObjectForKey("homekey"));
    tile->promotionTopicArray = arrayOrNone(coder.decodeObjectForKey("promotionTopicArray"));
    return tile;
}

// The entry override ------------------------------------------------------------------------

std::shared_ptr<KestoPromotionHomeSettingVo> KestoPromotionHomeSettingVo::wrapperSettingVo(
    const platform::Value& json)
{
    if (!json.isDictionary()) return nullptr;
    auto setting = std::make_shared<KestoPromotionHomeSettingVo>();
    setting->content = kestoTextField(json, "content");
    setting->homekey = kestoScalarField(json, "homekey");
    setting->point = kestoScalarField(json, "point");
    setting->title = kestoTextField(json, "title");
    setting->image = kestoTextField(json, "pic_ios");
    // Only a text is taken here, unlike a tile's value, so an object or an array under this key
    // reads as absent.
    setting->value = kestoTextField(json, "value");
    return setting;
}

void KestoPromotionHomeSettingVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(title, "title");
    coder.encodeString(content, "content");
    coder.encodeString(image, "image");
    coder.encodeObject(point, "point");
    coder.encodeString(value, "value");
    coder.encodeObject(homekey, "homekey");
    coder.encodeInt32(0, "promotionHomeSettingHomeKey");
}

// Mirrors encodeWithCoder key by key. The image is found under "image" here, not under the
// "pic_ios" of the reply.
std::shared_ptr<KestoPromotionHomeSettingVo> KestoPromotionHomeSettingVo::initWithCoder(
    platform::KeyedUnarchiver& coder)
{
    auto setting = std::make_shared<KestoPromotionHomeSettingVo>();
    setting->title = coder.decodeStringForKey("title");
    setting->content = coder.decodeStringForKey("content");
    setting->image = coder.decodeStringForKey("image");
    setting->point = kestoScalar(coder.decodeObjectForKey("point"));
    setting->value = coder.decodeStringForKey("value");
    setting->homekey = kestoScalar(coder.decodeObjectForKey("homekey"));
    return setting;
}

// The tab icons --------------------------------------------------------------------------

std::shared_ptr<KestoPromotionHomeIconsVo> KestoPromotionHomeIconsVo::wrapperIconsVo(
    const platform::Value& json)
{
    if (!json.isDictionary()) return nullptr;
    auto icons = std::make_shared<KestoPromotionHomeIconsVo>();
    icons->normalImage = kestoTextField(json, "icon_before_ios");
    icons->highLightImage = kestoTextField(json, "icon_after_ios");
    // Read as a scalar and not as a text, so the type may arrive as a number or a text and keeps
    // its kind through the archive.
    icons->iconType = kestoScalarField(json, "icon_type");
    return icons;
}

void KestoPromotionHomeIconsVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(normalImage, "normalImage");
    coder.encodeString(highLightImage, "highLightImage");
    coder.encodeObject(iconType, "iconType");
}

std::shared_ptr<KestoPromotionHomeIconsVo> KestoPromotionHomeIconsVo::initWithCoder(
    platform::KeyedUnarchiver& coder)
{
    auto icons = std::make_shared<KestoPromotionHomeIconsVo>();
    icons->normalImage = coder.decodeStringForKey("normalImage");
    icons->highLightImage = coder.decodeStringForKey("highLightImage");
    icons->iconType = kestoScalar(coder.decodeObjectForKey("iconType"));
    return icons;
}

// The whole reply ----------------------------------------------------------------------------

std::shared_ptr<KestoPromotionHomeOperationVo> KestoPromotionHomeOperationVo::wrapperOperationVo(
    const platform::Value& reply)
{
    // Made before anything is checked, so this wrapper never returns nullptr, unlike those of the
    // parts. A broken reply gives an operation with the page switched off.
    auto operation = std::make_shared<KestoPromotionHomeOperationVo>();
    KestoPromotionHomeOperationVo& o = *operation;
    o.showPromotionHomePage = kestoBoolField(objectForKey(reply, "meta"), "is_promotion");
    // With the switch off the layout is not read at all: lists, tips and picture stay at their
    // defaults even if the reply carries them.
    if (!o.showPromotionHomePage) return operation;

    const platform::Value layout = objectForKey(reply, "layout");
    // nullptr when the layout has no background object, so the picture needs a check even when the
    // page is shown.
    o.promotionHomePictureVo
        = KestoPromotionHomePictureVo::wrapperPictureVo(objectForKey(layout, "background"));
    // The wrapper is passed in as the parse step, and records leaves out the elements for which it
    // returns nullptr. The list may therefore be shorter than the reply's, and a position in it
    // need not match one in the reply.
    o.promotionArray = records<KestoPromotionHomePromotionVo>(
        objectForKey(layout, "promotion"), &KestoPromotionHomePromotionVo::wrapperPromotionVo);
    o.settingArray = records<KestoPromotionHomeSettingVo>(
        objectForKey(layout, "homesetting"), &KestoPromotionHomeSettingVo::wrapperSettingVo);
    o.iconsArray = records<KestoPromotionHomeIconsVo>(
        objectForKey(layout, "icons"), &KestoPromotionHomeIconsVo::wrapperIconsVo);
    const platform::Value tip = objectForKey(layout, "tip");
    // The reply says "tmall" where the record and the archive say Tianmao; the other two flags
    // share their names with the reply.
    o.showTianmaoTip = kestoBoolField(tip, "tmall");
    o.showShopTip = kestoBoolField(tip, "shop");
    o.showTaobaoTip = kestoBoolField(tip, "taobao");
    o.tip = kestoTextField(tip, "tip");
    return operation;
}

// Writes the lists, the tip text and the flags. The background picture is not among them, so a
// restored operation has that field at its default.
void KestoPromotionHomeOperationVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeObject(archivable(settingArray), "settingArray");
    coder.encodeObject(archivable(promotionArray), "promotionArray");
    coder.encodeObject(archivable(iconsArray), "iconsArray");
    coder.encodeString(tip, "tip");
    coder.encodeBool(showPromotionHomePage, "showPromotionHomePage");
    coder.encodeBool(showTaobaoTip, "showTaobaoTip");
    coder.encodeBool(showTianmaoTip, "showTianmaoTip");
    coder.encodeBool(showShopTip, "showShopTip");
}

std::shared_ptr<KestoPromotionHomeOperationVo> KestoPromotionHomeOperationVo::initWithCoder(
    platform::KeyedUnarchiver& coder)
{
    auto operation = std::make_shared<KestoPromotionHomeOperationVo>();
    KestoPromotionHomeOperationVo& o = *operation;
    // Each list names its record class, and that class is the filter: an element that decoded to
    // anything else is left out and the others keep their order.
    o.settingArray = unarchived<KestoPromotionHomeSettingVo>(coder.decodeObjectForKey("settingArray"));
    o.promotionArray = unarchived<KestoPromotionHomePromotionVo>(coder.decodeObjectForKey("promotionArray"));
    o.iconsArray = unarchived<KestoPromotionHomeIconsVo>(coder.decodeObjectForKey("iconsArray"));
    o.tip = coder.decodeStringForKey("tip");
    // Restored as it was saved; unlike in wrapperOperationVo, the switch doesn't decide here
    // whether the other fields are read.
    o.showPromotionHomePage = coder.decodeBoolForKey("showPromotionHomePage");
    o.showTaobaoTip = coder.decodeBoolForKey("showTaobaoTip");
    o.showTianmaoTip = coder.decodeBoolForKey("showTianmaoTip");
    o.showShopTip = coder.decodeBoolForKey("showShopTip");
    return operation;
}
