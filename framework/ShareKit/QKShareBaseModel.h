#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/ShareKit/QKShareVo.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform {
class ViewController;
}

// Posted, without sender, for every answer the chat app hands back; user info
// {"resp": the answer object (platform::ChatApp::Response)}.
inline constexpr const char* QKVAppWeixinDidResponseNotification = "QKVAppWeixinDidResponseNotification";

// One share channel: sends one record and reports to the blocks of the send. Every
// result is a dictionary whose "message" is the text to show (nil: nothing to show); a
// result carrying "hideLoading" only asks the caller to hide its loading view and keeps
// the blocks, any other result ends the send. Main thread.
class QKShareBaseModel : public platform::Object {
public:
    using Block = std::function<void(const platform::Value&)>;

    static constexpr const char* sendCompletion = "send_completion";
    static constexpr const char* sendFailure = "send_failure";
    static constexpr const char* loginCompletion = "login_completion";
    static constexpr const char* loginFailure = "login_failure";
    static constexpr const char* logoutCompletion = "logout_completion";
    static constexpr const char* logoutFailure = "logout_failure";
    // The thumbnail of a record without a picture.
    static constexpr const char* defaultIconUrl = "bundle://Icon@2x.png";

    // initWithAppId:appkey:appSecretKey:callBackUrl:
    QKShareBaseModel(std::optional<std::string> appId, std::optional<std::string> appKey,
        std::optional<std::string> appSecretKey, std::optional<std::string> callBackUrl);
    ~QKShareBaseModel() override = default;

    // Keeps the blocks of this send; each channel does its work after it.
    virtual void sendContent(const platform::Value& params, Block completion, Block failure);
    void login(const platform::Value& params, Block completion, Block failure);
    void logout(const platform::Value& params, Block completion, Block failure);
    // No channel reads a user's profile.
    void getUserInfo(const platform::Value& params, Block completion, Block failure);
    bool authorized() const { return false; }
    // The key window back to the normal level, then the controller presented, animated,
    // over the top screen of the root (or over what that one presents).
    void popViewCTL(const std::shared_ptr<platform::ViewController>& controller);
    // Only the window level of popViewCTL, for the composers, which show themselves.
    static void resetKeyWindowLevel();

    void completionCallBack(const platform::Value& params) { callback(sendCompletion, params); }
    void failureCallBack(const platform::Value& params) { callback(sendFailure, params); }
    void loginCompletionCallBack(const platform::Value& params) { callback(loginCompletion, params); }
    void loginFailureCallBack(const platform::Value& params) { callback(loginFailure, params); }
    void logoutCompletionCallBack(const platform::Value& params) { callback(logoutCompletion, params); }
    void logoutFailureCallBack(const platform::Value& params) { callback(logoutFailure, params); }
    void callback(const std::string& event, const platform::Value& params);
    void didNetworkError();

    // A ".webp" address as the picture it stands for (".jpg" unless it names one); an
    // empty address: appIconUrl when asked for, else nil.
    std::optional<std::string> convertImageUrl(
        const std::optional<std::string>& url, bool needDefaultImage) const;

    const std::shared_ptr<QKShareVo>& shareVo() const { return shareVo_; }
    void setShareVo(std::shared_ptr<QKShareVo> share) { shareVo_ = std::move(share); }
    const platform::Value& sendParams() const { return sendParams_; }
    void setSendParams(platform::Value params) { sendParams_ = std::move(params); }
    const std::optional<std::string>& appIconUrl() const { return appIconUrl_; }
    void setAppIconUrl(std::optional<std::string> url) { appIconUrl_ = std::move(url); }
    bool useToBind() const { return useToBind_; }
    void setUseToBind(bool bind) { useToBind_ = bind; }
    bool hasHandler(const std::string& event) const { return methodHandlers_.count(event) != 0; }

private:
    std::shared_ptr<QKShareVo> shareVo_;
    platform::Value sendParams_;
    std::optional<std::string> appId_, appKey_, appSecretKey_, callBackUrl_;
    std::optional<std::string> appIconUrl_ = std::string(defaultIconUrl);
    bool useToBind_ = false;
    std::map<std::string, Block> methodHandlers_;
};
