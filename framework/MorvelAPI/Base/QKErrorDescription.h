#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// What a failure block receives.
class QKErrorDescription : public platform::Object {
public:
    QKErrorDescription() = default;

    // The HTTP status; 0 when no answer came (transport failure, cancellation).
    std::int32_t errorCode() const { return errorCode_; }
    void setErrorCode(std::int32_t code) { errorCode_ = code; }
    // Why no answer came; nullopt when the failure is only an HTTP status.
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }
    void setErrorMessage(std::optional<std::string> message) { errorMessage_ = std::move(message); }
    // Free for callers; the request layer leaves them unset.
    const std::optional<std::string>& urlString() const { return urlString_; }
    void setUrlString(std::optional<std::string> url) { urlString_ = std::move(url); }
    const std::optional<std::string>& tag() const { return tag_; }
    void setTag(std::optional<std::string> tag) { tag_ = std::move(tag); }
    // For 400...499: the body decoded as JSON (mutable containers), nil when it does not
    // decode; nil otherwise.
    const platform::Value& userInfo() const { return userInfo_; }
    void setUserInfo(platform::Value info) { userInfo_ = std::move(info); }
    bool isCancelled() const { return isCancelled_; }
    void setIsCancelled(bool cancelled) { isCancelled_ = cancelled; }

    std::string description() const override;

private:
    std::int32_t errorCode_ = 0;
    std::optional<std::string> errorMessage_;
    std::optional<std::string> urlString_;
    std::optional<std::string> tag_;
    platform::Value userInfo_;
    bool isCancelled_ = false;
};

using QKErrorDescriptionPtr = std::shared_ptr<QKErrorDescription>;

// nil for the JSON null, else the value itself.
platform::Value QKConvertNSNullClass(const platform::Value& value);
