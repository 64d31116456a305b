#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "platform/foundation/Value.h"

class QKFeedBackApiDelegate : public QKBaseNetworkDelegate {
public:
    // The decoded reply, a dictionary.
    virtual void feedbackV2Finish(const platform::Value& /*reply*/) { }
};

// Sends the user's suggestion as a form post signed with the MD5 of the signing prefix (a
// setting shared with the service) and the form's values. A reply that is no JSON goes to
// didNetworkError, like a failed request. Main thread; made with std::make_shared.
class QKFeedBackApi : public QKBaseNetworkApi {
public:
    static constexpr std::int32_t feedbackV2Flag = 10004;
    // Environment variable that overrides the signing prefix.
    static constexpr const char* signingPrefixVariable = "KESTO_FEEDBACK_SIGNING_PREFIX";
    // Key of the bundle's ApplicationConfig list that holds the prefix; the code has none.
    static constexpr const char* signingPrefixConfigKey = "feedbackSigningPrefix";

    QKFeedBackApi();

    static std::string signingPrefix();
    static void setSigningPrefix(std::string prefix);

    // "contact", "content", "platform", "version", "product", "headervo"
    // (QKLogAnalysisBaseHeader), and when present "username" and "t".
    void feedbackV2(const platform::Value& params);
    void requestFinished(const QKASIFormDataRequestPtr& request) override;

    // The "|"-joined summary of the device header; eight parts, absent ones empty.
    static std::string extInfo(const platform::Value& header);

    const std::string& baseUrlFeedBackV2() const { return baseUrlFeedBackV2_; }
    void setBaseUrlFeedBackV2(std::string url) { baseUrlFeedBackV2_ = std::move(url); }

private:
    std::string baseUrlFeedBackV2_;
};
