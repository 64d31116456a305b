/*
 * Archives, restores and copies the device header field by field. Each field is named by hand, so
 * a new one has to be added to encodeWithCoder, initWithCoder and copyFieldsTo, with the same key
 * in the first two. The carrier goes through the copy only, so a decoded header has none.
 */
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"

namespace {

// Runs during static initialisation, to make the class known to the unarchiver before archives are
// read.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<QKLogAnalysisBaseHeader>();
    return true;
}();

} // namespace

// The order of these calls is the order of the keys in the archive, which the tests compare, so a
// line moved here changes the output.
void QKLogAnalysisBaseHeader::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(phoneModel, "phoneModel");
    coder.encodeString(systemName, "systemName");
    coder.encodeString(resolution, "resolution");
    coder.encodeString(appName, "appName");
    coder.encodeString(deviceId, "deviceId");
    coder.encodeString(partner, "partner");
    coder.encodeString(telNum, "telNum");
    coder.encodeString(phoneVersion, "phoneVersion");
    coder.encodeString(appVersion, "appVersion");
    coder.encodeInt32(networkStatus, "networkStatus");
    coder.encodeString(macAddress, "macAddress");
    coder.encodeString(platform, "platform");
}

std::shared_ptr<QKLogAnalysisBaseHeader> QKLogAnalysisBaseHeader::initWithCoder(
    platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto header = std::make_shared<QKLogAnalysisBaseHeader>();
    header->phoneModel = coder.decodeStringForKey("phoneModel");
    header->systemName = coder.decodeStringForKey("systemName");
    header->resolution = coder.decodeStringForKey("resolution");
    header->appName = coder.decodeStringForKey("appName");
    header->deviceId = coder.decodeStringForKey("deviceId");
    header->partner = coder.decodeStringForKey("partner");
    header->telNum = coder.decodeStringForKey("telNum");
    header->phoneVersion = coder.decodeStringForKey("phoneVersion");
    header->appVersion = coder.decodeStringForKey("appVersion");
    // The one field that is no optional string; it is written and read as a 32-bit integer.
    header->networkStatus = coder.decodeInt32ForKey("networkStatus");
    header->macAddress = coder.decodeStringForKey("macAddress");
    header->platform = coder.decodeStringForKey("platform");
    return header;
}

// Overwrites every field of the target, so a value it held is cleared where this header has none.
void QKLogAnalysisBaseHeader::copyFieldsTo(QKLogAnalysisBaseHeader& other) const
{
    other.phoneModel = phoneModel;
    other.systemName = systemName;
    other.resolution = resolution;
    other.carrier = carrier;
    other.appName = appName;
    other.deviceId = deviceId;
    other.partner = partner;
    other.telNum = telNum;
    other.phoneVersion = phoneVersion;
    other.appVersion = appVersion;
    other.networkStatus = networkStatus;
    other.macAddress = macAddress;
    other.platform = platform;
}

// A subclass overrides this to make its own type and fills it through copyFieldsTo.
std::shared_ptr<QKLogAnalysisBaseHeader> QKLogAnalysisBaseHeader::copyWithZone() const
{
    return copy();
}

// Not virtual: called on a subclass it still makes the base class, and fields the subclass adds
// are left behind.
std::shared_ptr<QKLogAnalysisBaseHeader> QKLogAnalysisBaseHeader::copy() const
{
    auto other = std::make_shared<QKLogAnalysisBaseHeader>();
    copyFieldsTo(*other);
    return other;
}
