/*
 * Copies a release record and writes it to and reads it from a keyed archive. The two coder
 * methods share one set of keys, some of which differ from the field names: url is stored as
 * "softVoUrl" and version as "softVersion".
 */
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoSoftVo.h"

namespace {

// Registers the class at static initialization, ahead of the first unarchiving.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoSoftVo>();
    return true;
}();

} // namespace

void KestoSoftVo::resetNullProperty() { }

// Fields are copied one by one, so a field added to the class is not carried over until it is
// named here.
std::shared_ptr<KestoSoftVo> KestoSoftVo::copy() const
{
    auto other = std::make_shared<KestoSoftVo>();
    other->minVersion = minVersion;
    other->url = url;
    other->version = version;
    other->mustUpdate = mustUpdate;
    other->softDescription = softDescription;
    return other;
}

void KestoSoftVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(minVersion, "minVersion");
    coder.encodeString(url, "softVoUrl");
    coder.encodeString(version, "softVersion");
    coder.encodeString(softDescription, "softDescription");
    coder.encodeString(minimumSystemVersion, "minimumSystemVersion");
    // A boolean wrapped in a number object.
    coder.encodeObject(platform::Value(mustUpdate), "mustUpdate");
}

std::shared_ptr<KestoSoftVo> KestoSoftVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto soft = std::make_shared<KestoSoftVo>();
    soft->minVersion = coder.decodeStringForKey("minVersion");
    soft->url = coder.decodeStringForKey("softVoUrl");
    soft->version = coder.decodeStringForKey("softVersion");
    soft->softDescription = coder.decodeStringForKey("softDescription");
    soft->minimumSystemVersion = coder.decodeStringForKey("minimumSystemVersion");
    // Read as an object because encodeWithCoder stores the flag as a wrapped number, not as a
    // plain boolean.
    soft->mustUpdate = coder.decodeObjectForKey("mustUpdate").boolValue();
    return soft;
}
