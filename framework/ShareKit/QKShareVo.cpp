/*
 * Copies and archives the share record. Copying, encoding and decoding each list the fields by
 * hand, so a new field has to be added to all three or it is silently lost. The keys used for
 * encoding and decoding must match, and changing one makes that field unreadable in existing
 * archives.
 */
#include "framework/ShareKit/QKShareVo.h"

namespace {

// Registers the class with the unarchiver during static initialization, as a side effect of
// setting this constant.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<QKShareVo>();
    return true;
}();

} // namespace

std::shared_ptr<QKShareVo> QKShareVo::copy() const
{
    // The virtual factory gives the copy the concrete class, but only the fields listed here are
    // filled; a subclass must copy its own.
    auto record = makeEmpty();
    record->title = title;
    record->appTitle = appTitle;
    record->message = message;
    // The copy gets its own dictionary, so adding or removing keys in one record does not affect
    // the other.
    record->data = data ? platform::Value(data).copy().dictionaryPtr() : nullptr;
    record->order = order;
    record->imageNormal = imageNormal;
    record->imageSmall = imageSmall;
    record->shareUrl = shareUrl;
    record->previewText = previewText;
    return record;
}

void QKShareVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(title, "title");
    coder.encodeString(appTitle, "appTitle");
    coder.encodeString(message, "message");
    // A null dictionary is written as a nil value, which decoding turns back into null.
    coder.encodeObject(data ? platform::Value(data) : platform::Value(), "data");
    coder.encodeObject(order, "order");
    coder.encodeString(imageNormal, "imageNormal");
    coder.encodeString(imageSmall, "imageSmall");
    coder.encodeString(shareUrl, "shareUrl");
    coder.encodeString(previewText, "previewText");
}

void QKShareVo::decodeFields(platform::KeyedUnarchiver& coder)
{
    title = coder.decodeStringForKey("title");
    appTitle = coder.decodeStringForKey("appTitle");
    message = coder.decodeStringForKey("message");
    const platform::Value payload = coder.decodeObjectForKey("data");
    // The stored type is checked, so a value that is not a dictionary becomes null; the order
    // below likewise becomes nil unless it is a number.
    data = payload.isDictionary() ? payload.dictionaryPtr() : nullptr;
    const platform::Value number = coder.decodeObjectForKey("order");
    order = number.isNumber() ? number : platform::Value();
    imageNormal = coder.decodeStringForKey("imageNormal");
    imageSmall = coder.decodeStringForKey("imageSmall");
    shareUrl = coder.decodeStringForKey("shareUrl");
    previewText = coder.decodeStringForKey("previewText");
    // A decoded record did not ask for the download link.
    needAppendMorvelDownload = false;
}

std::shared_ptr<QKShareVo> QKShareVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    // Builds the base record itself, since a static method cannot use the virtual factory; a
    // subclass needs its own version around decodeFields.
    auto record = std::make_shared<QKShareVo>();
    record->decodeFields(coder);
    return record;
}
