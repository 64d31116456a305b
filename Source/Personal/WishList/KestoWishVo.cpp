/*
 * Writes a wish to a keyed archive and reads it back. Both directions must use the same keys, and
 * lists already on disk depend on them: a renamed key loses that field on the next read.
 */
#include "Source/Personal/WishList/KestoWishVo.h"

void KestoWishVo::registerCoding()
{
    // The initialiser of a local static runs once, so further calls do not register again.
    static const bool registered = [] {
        platform::KeyedUnarchiver::registerCodingClass<KestoWishVo>();
        return true;
    }();
    (void)registered;
}

void KestoWishVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(wishWord, "wishWord");
    coder.encodeString(displayWord, "displayWord");
    coder.encodeObject(createDate ? platform::Value(*createDate) : platform::Value(), "createDate");
    coder.encodeBool(uploadStatus, "uploadStatus");
}

std::shared_ptr<KestoWishVo> KestoWishVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    auto wish = std::make_shared<KestoWishVo>();
    wish->wishWord = coder.decodeStringForKey("wishWord");
    wish->displayWord = coder.decodeStringForKey("displayWord");
    wish->createDate = coder.decodeObjectForKey("createDate").date();
    wish->uploadStatus = coder.decodeBoolForKey("uploadStatus");
    return wish;
}
