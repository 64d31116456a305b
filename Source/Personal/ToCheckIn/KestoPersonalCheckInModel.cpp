/*
 * Builds the rows of the earn-points table and the code, texts and addresses for inviting friends.
 * The constructor fills the row array, which the page reads and may shorten, and the data source
 * turns a row's type into its cell class. The code comes from the stored user and the current
 * month and runs through convactScale() into the share texts. getShareContent() gathers these in
 * the model's one share object.
 */
#include "Source/Personal/ToCheckIn/KestoPersonalCheckInModel.h"

#include <cctype>
#include <climits>

#include "Source/Personal/ToCheckIn/KestoPersonalCheckInCells.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Format.h"

using namespace platform;

KestoPersonalCheckInModel::KestoPersonalCheckInModel()
{
    loadEarnScoreItems();
}

void KestoPersonalCheckInModel::loadEarnScoreItems()
{
    // Emptied first, so a second call gives four rows again and not eight. The order of the pushes
    // is the order on the page.
    earnScoreItemsArray_.clear();
    auto more = std::make_shared<KestoEarnScoreItemWithSubtitle>();
    more->itemTitle = "赚更多积分";
    more->itemSubtitle = "积分说明";
    earnScoreItemsArray_.push_back(more);
    auto weixin = std::make_shared<KestoFollowingUsItem>();
    weixin->itemTitle = "关注微信";
    weixin->FollowMethod = 0;
    earnScoreItemsArray_.push_back(weixin);
    auto zone = std::make_shared<KestoFollowingUsItem>();
    zone->itemTitle = "关注QQ空间";
    zone->FollowMethod = 1;
    earnScoreItemsArray_.push_back(zone);
    auto invite = std::make_shared<KestoPersonalInviteFriendsItem>();
    invite->itemTitle = "邀请好友";
    invite->itemAddScoreString = "+10";
    earnScoreItemsArray_.push_back(invite);
    // One title for the one list of rows the page hands to the data source; a reload must not add
    // a second.
    if (earnScoreSectionArray_.empty()) earnScoreSectionArray_.push_back(std::string());
}

// Divides by the base again and again, putting each remainder in front. In base 36, 101 leaves 29,
// and 29 + 55 is 'T'; then 2 is left, so the result is "2T". The letters suit bases up to 36.
std::string KestoPersonalCheckInModel::convactScale(std::int64_t number, std::int64_t base)
{
    // Base 0 would divide by zero and base 1 would never shrink the number. Zero gives an empty
    // string, not "0".
    if (number <= 0 || base < 2) return {};
    std::string digits;
    while (number > 0 && digits.size() < 100) {
        const int digit = static_cast<int>(number % base);
        digits.insert(digits.begin(), static_cast<char>(digit < 10 ? '0' + digit : digit + 55));
        number /= base;
    }
    return digits;
}

std::string KestoPersonalCheckInModel::invitationCode()
{
    const int month = dateComponents(Date::now()).month;
    std::string text;
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    // The padding keeps user 1 in December (112) apart from user 11 in February (1102, not 112).
    // Without a user the text stays empty, and so does the code.
    if (user && user->userId && !user->userId->empty())
        text = *user->userId + (month <= 9 ? "0" : "") + std::to_string(month);
    // Read as a decimal number: blanks skipped, up to the first non-digit, capped.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    std::int64_t number = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const int digit = text[i] - '0';
        // Tested before the multiplication, as signed overflow is undefined. After
        // 922337203685477580 a 7 still fits exactly; an 8 gives the cap.
        if (number > (LLONG_MAX - digit) / 10) {
            number = LLONG_MAX;
            break;
        }
        number = number * 10 + digit;
    }
    return convactScale(number, 36);
}

std::string KestoPersonalCheckInModel::invitationDownloadAddress()
{
    return QKHost(QKHostKey::MobileSiteHost) + "/download_weixinshare";
}

std::string KestoPersonalCheckInModel::invitationPageAddress()
{
    return QKHost(QKHostKey::MobileSiteHost) + "/yqhy/quilla/sp/";
}

std::string KestoPersonalCheckInModel::appIconAddress()
{
    return QKHost(QKHostKey::MobileSiteHost)
        + "/upload/download_page/icon/1/78892c71743efb9674a77ab59ae23ff3.png";
}

Value KestoPersonalCheckInModel::getShareContent(std::int32_t tag)
{
    // The same object is filled on each call, so a later share overwrites the values of an earlier
    // one.
    KestoShareVo& vo = *shareVo_;
    vo.shareUrl = invitationDownloadAddress();
    vo.title = std::string("奎拉");
    vo.message = std::string();
    vo.imageNormal = appIconAddress();
    vo.appTitle = std::string("奎拉");
    vo.shareToTag = tag;
    vo.needAppendMorvelDownload = false;
    if (tag == 0) {
        vo.message = sharedMsgForWeiXin();
    } else if (tag == 1) {
        vo.title = sharedMsgForWeiXin();
        vo.message = sharedMsgForWeiXin();
    } else {
        vo.message = sharedMsg(false);
        vo.previewText = sharedMsg(true);
        vo.messageSuffix = sharedMsg(true);
    }
    return Value::dictionary(
        {{"shareVo", Value(shareVo_)}, {"_standard_identifier", Value("KestoShare@KestoShareVCL")}});
}

std::string KestoPersonalCheckInModel::sharedMsgForWeiXin()
{
    return stringWithFormat("注册邀请码：%@。奎拉每天都有多款独家超值9.9包邮宝贝，秒杀一切购物比价!%@",
        invitationCode(), invitationDownloadAddress());
}

std::string KestoPersonalCheckInModel::sharedMsg(bool withInvitationPage)
{
    const std::string text
        = "注册邀请码：%@。注册奎拉即享三大特权：1. 9.9包邮秒杀活动资格 2. 超值商品专享 3. 攒积分，换礼品 "
          "不多说了，你懂的，赶紧来注册吧";
    // The shared text holds the first %@, for the code, and the tail adds the second, for the
    // address; the arguments must keep that order.
    if (withInvitationPage) return stringWithFormat(text + "。%@", invitationCode(), invitationPageAddress());
    return stringWithFormat(text + "。,%@", invitationCode(), invitationDownloadAddress());
}

QKCellClass KestoPersonalCheckInDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    // The four row types each derive straight from QKTableItem, so at most one of their casts
    // succeeds. A new row type needs its own branch here.
    if (std::dynamic_pointer_cast<KestoEarnScoreItem>(object))
        return QKCellClass::of<KestoPersonalEarnScoreCell>("KestoPersonalEarnScoreCell");
    if (std::dynamic_pointer_cast<KestoEarnScoreItemWithSubtitle>(object))
        return QKCellClass::of<KestoEarnScoreWithSubtitleCell>("KestoEarnScoreWithSubtitleCell");
    if (std::dynamic_pointer_cast<KestoPersonalInviteFriendsItem>(object))
        return QKCellClass::of<KestoPersonalInviteFriendsCell>("KestoPersonalInviteFriendsCell");
    if (std::dynamic_pointer_cast<KestoFollowingUsItem>(object))
        return QKCellClass::of<KestoFollowingUsCell>("KestoFollowingUsCell");
    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object))
        return QKCellClass::of<KestoLoadMoreCell>("KestoLoadMoreCell");
    // Anything else shows as the framework's plain row rather than no row at all.
    return QKSectionedDataSource::cellClassForObject(tableView, object);
}
