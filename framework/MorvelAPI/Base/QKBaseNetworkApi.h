#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/Network/QKNetworkWrapper.h"

class QKLogAnalysisBaseHeader;

// The framework API base: sends with the "User-Agent" built from the device header, and
// builds the error record of failure blocks.
class QKBaseNetworkApi : public QKNetworkWrapper {
public:
    QKBaseNetworkApi() = default;

    // Keeps a copy of the header; later changes to the caller's record reach the
    // User-Agent only when it is handed over again. nullptr clears it.
    static void setLLogAnalysisBaseHeader(const std::shared_ptr<QKLogAnalysisBaseHeader>& header);
    static std::shared_ptr<const QKLogAnalysisBaseHeader> lLogAnalysisBaseHeader();
    // "qkvm|appName|macAddress|platform|appVersion|partner" ("kesto" and "iPad" on a pad,
    // "(null)" for an absent field); nullopt while no header is held.
    static std::optional<std::string> userAgent();

    // Adds the User-Agent when a header is held, then sends with the request key.
    void send(const QKASIFormDataRequestPtr& request) override;
    // Status, transport error text, cancellation, and for 4xx the body as JSON.
    QKErrorDescriptionPtr getErrorDescription(const QKASIFormDataRequestPtr& request) const;
};
