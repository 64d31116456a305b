#pragma once

#include <memory>

#include "framework/ShareKit/QKShareBaseModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"

// The chat app's channel: a web-page card to a chat (scene 0) or the moments feed (1),
// its thumbnail kept within 32 KB; the app's answer arrives as
// QKVAppWeixinDidResponseNotification. Main thread.
class QKShareWeixinModel : public QKShareBaseModel, public platform::AlertViewDelegate {
public:
    // The card's thumbnail limit, in bytes.
    static constexpr std::size_t thumbnailLimit = 32 * 1024;

    static std::shared_ptr<QKShareWeixinModel> make(std::optional<std::string> appId = std::nullopt,
        std::optional<std::string> appKey = std::nullopt,
        std::optional<std::string> appSecretKey = std::nullopt,
        std::optional<std::string> callBackUrl = std::nullopt);
    using QKShareBaseModel::QKShareBaseModel;
    ~QKShareWeixinModel() override;

    bool isWeixinInstalled() const;
    void sendContent(const platform::Value& params, Block completion, Block failure) override;
    void sendMessage();
    void onResp(const platform::Notification& notification);
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;

    // The thumbnail rule: data of at most 32 KB as it is; a larger picture redrawn 100
    // wide as JPEG of quality 0.8, nullopt when that is still above 32 whole KB.
    static std::optional<platform::Data> thumbnailData(const platform::Data& downloaded, bool& tooLarge);
    // Whether a reduced thumbnail passes: at most 32 whole kilobytes (33,791 bytes do).
    static constexpr bool reducedThumbnailFits(std::size_t bytes) { return bytes / 1024 <= thumbnailLimit / 1024; }

private:
    void send(const std::optional<std::string>& thumbnailURL, platform::Data thumbnail);

    std::shared_ptr<platform::AlertView> installAlert_;
};
