#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"

namespace platform {
class Button;
class Label;
class TextView;
} // namespace platform
class KestoShareVo;
class QKImageView;

// The share editor: the record ("shareVo") about to go to its channel (`shareToTag`), with
// its title, its picture and its message, which the person may rewrite before sending.
// "发送" sends the record with the edited message through the share content manager, as
// the share sheet sends it; the screen leaves once the channel reports the send done, and
// stays with what was typed when it fails. The back bar lies along the foot.
// Made from storyboard "KestoShare" ("KestoShareVCL"). Main thread.
class KestoShareVCL : public KestoVCL {
public:
    static constexpr const char* storyboardName = "KestoShare";
    static constexpr const char* storyboardIdentifier = "KestoShareVCL";
    static constexpr const char* screenTitle = "分享";
    static void registerClass();

    explicit KestoShareVCL(MakeKey key);

    // "shareVo".
    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The channel's name as the editor shows it ("分享到微信好友").
    static std::string channelCaption(int shareToTag);
    void send();

    const std::shared_ptr<KestoShareVo>& shareVo() const { return shareVo_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& channelLabel() const { return channelLabel_; }
    const std::shared_ptr<QKImageView>& pictureView() const { return pictureView_; }
    const std::shared_ptr<platform::TextView>& messageView() const { return messageView_; }
    const std::shared_ptr<platform::Button>& sendButton() const { return sendButton_; }

private:
    std::shared_ptr<KestoShareVo> shareVo_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> channelLabel_;
    std::shared_ptr<QKImageView> pictureView_;
    std::shared_ptr<platform::TextView> messageView_;
    std::shared_ptr<platform::Button> sendButton_;
    bool sending_ = false;
};
