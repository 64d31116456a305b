/*
 * Builds home operation slots by two routes: wrapperOperationVo reads a reply dictionary, and
 * initWithCoder reads back what encodeWithCoder wrote to a keyed archive. The two archive methods
 * must agree on each key and its kind.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoHomeOperationVo.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

using namespace platform;

namespace {

// Runs during static initialisation, so the class is registered with the unarchiver without an
// explicit call; both factories refer to it.
const bool registered = [] {
    KeyedUnarchiver::registerCodingClass<KestoHomeOperationVo>();
    return true;
}();

// Removes one occurrence at most: "a\nb\nc" becomes "ab\nc".
void removeFirst(std::string& text, char c)
{
    if (const auto at = text.find(c); at != std::string::npos) text.erase(at, 1);
}

} // namespace

std::shared_ptr<KestoHomeOperationVo> KestoHomeOperationVo::wrapperOperationVo(const Value& json)
{
    (void)registered;
    auto slot = std::make_shared<KestoHomeOperationVo>();
    slot->primaryText = kestoTextField(json, "title");
    slot->homekey = kestoScalarField(json, "homekey");
    slot->minorText = kestoTextField(json, "content");
    slot->urlPath = kestoTextField(json, "pic");
    slot->point = kestoScalarField(json, "point");
    slot->url = kestoTextField(json, "url");
    slot->showNewTip = kestoScalarField(json, "shownewtip").boolValue();
    // An integer copy of homekey, which itself keeps the number or text the reply gave.
    slot->operationHomeKey = slot->homekey.intValue();
    if (slot->minorText) {
        removeFirst(*slot->minorText, '\n');
        removeFirst(*slot->minorText, '\r');
    }
    return slot;
}

// showNewTip is not written, so a slot read back holds its default, false.
void KestoHomeOperationVo::encodeWithCoder(KeyedArchiver& coder) const
{
    coder.encodeObject(Value(primaryText), "primaryText");
    coder.encodeObject(Value(minorText), "minorText");
    coder.encodeObject(Value(urlPath), "imageUrlPath");
    // The key differs from the member name, as "imageUrlPath" does for urlPath; changing a key
    // here or in initWithCoder loses that field from archives already stored.
    coder.encodeInt32(operationHomeKey, "buttonType");
    coder.encodeObject(point, "point");
    coder.encodeObject(Value(url), "url");
    coder.encodeObject(homekey, "homekey");
}

std::shared_ptr<KestoHomeOperationVo> KestoHomeOperationVo::initWithCoder(KeyedUnarchiver& coder)
{
    (void)registered;
    auto slot = std::make_shared<KestoHomeOperationVo>();
    slot->primaryText = coder.decodeObjectForKey("primaryText").optionalString();
    slot->minorText = coder.decodeObjectForKey("minorText").optionalString();
    slot->urlPath = coder.decodeObjectForKey("imageUrlPath").optionalString();
    slot->operationHomeKey = coder.decodeInt32ForKey("buttonType");
    slot->point = coder.decodeObjectForKey("point");
    slot->url = coder.decodeObjectForKey("url").optionalString();
    slot->homekey = coder.decodeObjectForKey("homekey");
    return slot;
}
