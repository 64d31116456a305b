#pragma once

#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/QKUI/Table/QKModel.h"
#include "framework/QKUI/Table/QKTableItem.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"

// The first earn-points row: a title with the points explanation beside it.
class KestoEarnScoreItemWithSubtitle : public QKTableItem {
public:
    std::optional<std::string> itemTitle;
    std::int32_t itemIndex = 0;
    std::optional<std::string> itemSubtitle;
    std::optional<std::string> itemScoreString;
    // What the row's "积分说明" button opens; set by the page.
    std::function<void()> introductionAction;
};

// A plain earn-points row with an arrow.
class KestoEarnScoreItem : public QKTableItem {
public:
    std::optional<std::string> itemTitle;
    std::int32_t itemIndex = 0;
};

// The invite-friends row with its reward.
class KestoPersonalInviteFriendsItem : public QKTableItem {
public:
    std::optional<std::string> itemTitle;
    std::optional<std::string> itemAddScoreString;
};

// A follow-us task row: 0 the chat-app public account, 1 the social zone.
class KestoFollowingUsItem : public QKTableItem {
public:
    std::optional<std::string> itemTitle;
    int FollowMethod = 0;
};

// The check-in page's earn-points rows and the invitation texts. Main thread.
class KestoPersonalCheckInModel : public QKModel {
public:
    KestoPersonalCheckInModel();

    std::vector<std::shared_ptr<platform::Object>>& earnScoreItemsArray() { return earnScoreItemsArray_; }
    const std::vector<std::string>& earnScoreSectionArray() const { return earnScoreSectionArray_; }

    void loadEarnScoreItems();
    // The user's invitation code of this month: user id and two-digit month, base 36.
    static std::string invitationCode();
    static std::string convactScale(std::int64_t number, std::int64_t base);
    static std::string sharedMsgForWeiXin();
    static std::string sharedMsg(bool withInvitationPage);
    // The invitation download page and the invitation web page.
    static std::string invitationDownloadAddress();
    static std::string invitationPageAddress();
    // The application icon that invitation shares carry.
    static std::string appIconAddress();
    // Fills shareVo for a share channel and returns the share page's forward dictionary
    // {"shareVo", "_standard_identifier"}.
    platform::Value getShareContent(std::int32_t tag);
    const std::shared_ptr<KestoShareVo>& shareVo() const { return shareVo_; }

private:
    std::shared_ptr<KestoShareVo> shareVo_ = std::make_shared<KestoShareVo>();
    std::vector<std::shared_ptr<platform::Object>> earnScoreItemsArray_;
    std::vector<std::string> earnScoreSectionArray_;
};

// Each earn-points item to its cell.
class KestoPersonalCheckInDataSource : public QKSectionedDataSource {
public:
    using QKSectionedDataSource::QKSectionedDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
