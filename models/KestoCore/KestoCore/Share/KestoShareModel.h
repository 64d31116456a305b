#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/QKUI/Table/QKModel.h"

class KestoShareSocialBVO;
class QKShareSMSModel;
class QKShareVo;
class QKShareWeixinModel;

// The title row of the share sheet.
class KestoShareSelectTitleItem : public platform::Object {
public:
    KestoShareSelectTitleItem() = default;
    std::optional<std::string> text;
};

// One channel button of the sheet: its channel tag (0 chat, 1 moments) and icon.
class KestoShareItem : public platform::Object {
public:
    KestoShareItem() = default;
    std::optional<std::string> title;
    std::int32_t tag = 0;
    std::optional<std::string> imageUrlPath;
    std::shared_ptr<QKShareVo> shareVo;
};

// The row of channel buttons.
class KestoShareSelectItem : public platform::Object {
public:
    KestoShareSelectItem() = default;
    std::vector<std::shared_ptr<KestoShareItem>> items;
};

class KestoShareSelectCancelButtonItem : public platform::Object {
public:
    KestoShareSelectCancelButtonItem() = default;
    std::optional<std::string> text;
};

// The share sheet's model: its configuration, whether a sent share shows a tip, the rows
// built from the configuration's share methods, and the chat-app and text-message
// channels. Main thread.
class KestoShareModel : public QKModel {
public:
    static std::shared_ptr<KestoShareModel> make();
    KestoShareModel();

    const std::shared_ptr<KestoShareSocialBVO>& shareSocialBVO() const { return shareSocialBVO_; }
    void setShareSocialBVO(std::shared_ptr<KestoShareSocialBVO> social)
    {
        shareSocialBVO_ = std::move(social);
    }
    const std::shared_ptr<QKShareWeixinModel>& weixinModel() const { return weixinModel_; }
    const std::shared_ptr<QKShareSMSModel>& smsModel() const { return smsModel_; }
    const std::shared_ptr<QKShareVo>& weixinShareVo() const { return weixinShareVo_; }
    void setWeixinShareVo(std::shared_ptr<QKShareVo> share) { weixinShareVo_ = std::move(share); }
    const std::shared_ptr<QKShareVo>& weixinFriendsShareVo() const { return weixinFriendsShareVo_; }
    void setWeixinFriendsShareVo(std::shared_ptr<QKShareVo> share)
    {
        weixinFriendsShareVo_ = std::move(share);
    }
    bool showTip() const { return showTip_; }
    void setShowTip(bool show) { showTip_ = show; }

    // Appends the title row, the channel row (method 1 the chat, 2 the moments feed, in
    // the configuration's order; other codes add nothing) and the cancel row.
    void loadShareItems();

    // The app's icon the chat card shows when a record has no picture.
    static constexpr const char* appIconUrl = "bundle://Icon@2x.png";

    // link, which ends in "?" or "&", followed by "source=kesto_app", the channel's
    // "&share_Type=" (10 Moments, 0 chat, 5 SMS; nothing for other tags) and "&mId=" with
    // the current user's invite code when there is one (escaped as a query value).
    static std::string outUrlString(std::string_view link, int shareType);

private:
    std::shared_ptr<KestoShareSocialBVO> shareSocialBVO_;
    std::shared_ptr<QKShareWeixinModel> weixinModel_;
    std::shared_ptr<QKShareSMSModel> smsModel_;
    std::shared_ptr<QKShareVo> weixinShareVo_;
    std::shared_ptr<QKShareVo> weixinFriendsShareVo_;
    bool showTip_ = true;
};
