#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/device/Device.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"

// The device and application header: phone model, system, resolution, carrier, app name
// and version, device id, partner, network status, MAC address and platform. Read by the
// User-Agent of the app's services and by the log headers. Archivable and copyable.
class QKLogAnalysisBaseHeader : public platform::Object, public platform::Coding {
public:
    QKLogAnalysisBaseHeader() = default;

    std::optional<std::string> phoneModel;
    std::optional<std::string> systemName;
    // "%d*%d" of the screen mode in pixels.
    std::optional<std::string> resolution;
    // The cellular provider; nullopt without a SIM. Not archived.
    std::optional<platform::Carrier> carrier;
    std::optional<std::string> appName;
    std::optional<std::string> deviceId;
    std::optional<std::string> partner;
    // Nothing in the client fills it.
    std::optional<std::string> telNum;
    std::optional<std::string> phoneVersion;
    std::optional<std::string> appVersion;
    // 0 none, 1 mobile network, 2 Wi-Fi.
    std::int32_t networkStatus = 0;
    std::optional<std::string> macAddress;
    std::optional<std::string> platform;

    static constexpr const char* codingClassName() { return "QKLogAnalysisBaseHeader"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<QKLogAnalysisBaseHeader> initWithCoder(platform::KeyedUnarchiver& coder);

    // A new record of the receiver's class with every field, carrier included.
    virtual std::shared_ptr<QKLogAnalysisBaseHeader> copyWithZone() const;
    // The same fields, always in a plain QKLogAnalysisBaseHeader.
    std::shared_ptr<QKLogAnalysisBaseHeader> copy() const;

protected:
    void copyFieldsTo(QKLogAnalysisBaseHeader& other) const;
};
