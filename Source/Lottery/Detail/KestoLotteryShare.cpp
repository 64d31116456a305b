/*
 * Fills the share record of a lottery and runs the share sheet as a child of the calling screen.
 * The sheet is built only after the configuration and its share methods pass their checks, so a
 * false result leaves the host's views untouched. Two callbacks then carry the flow: one supplies
 * the record for the chosen channel, the other reports the result before the sheet is taken down.
 */
#include "Source/Lottery/Detail/KestoLotteryShare.h"

#include <algorithm>

#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoQueryValue.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "models/KestoCore/KestoCore/Share/KestoShareModel.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Storyboard.h"

using namespace platform;

void KestoLotteryShareTip(ViewController& screen, const std::string& text, bool succeeded)
{
    // A second message is dropped, not queued, so the toast already on screen stays.
    if (isTipExits(screen)) return;
    showTip(screen, text,
        std::string(succeeded ? "bundle://tip_share_succeed@2x.png" : "bundle://tip_share_error@2x.png"));
}

void KestoLotteryResetShareVo(KestoShareVo& shareVo, const std::optional<std::string>& dealId,
    const std::optional<std::string>& picture, const std::optional<std::string>& title, int shareType)
{
    // The id comes from a reply: escaped, it stays one segment of the link.
    std::string link = QKHostSettings::sharedInstance().hostForKey(QKHostKey::MobileSiteHost)
        + "/h5/lottery_deal/" + kestoQueryComponent(dealId.value_or("")) + "/8";
    shareVo.shareUrl = link;
    shareVo.title = std::string("奖品大放送，万一中了呢！");
    shareVo.imageNormal = picture;
    // The link must end in a separator before the channel's part is added. For id 42 the path ends
    // in "/42/8", so "?" follows; "&" is used only when the host setting already brings a "?".
    link += link.find('?') != std::string::npos ? "&" : "?";
    const std::string decorated = KestoShareModel::outUrlString(link, shareType);
    shareVo.shareUrl = decorated;
    shareVo.message = title.value_or("") + " " + decorated;
}

bool KestoShowLotteryShareSheet(const std::shared_ptr<ViewController>& host,
    const std::shared_ptr<KestoShareVo>& shareVo, const std::optional<std::string>& dealId,
    const std::optional<std::string>& previewText,
    std::function<std::shared_ptr<KestoShareVo>(KestoShareSocialBVO& config, int channel)> preSend,
    std::function<void(bool success)> finish)
{
    if (!host || !shareVo) return false;
    auto config = KestoShareContentManage::sharedInstance().getShareContent(KestoLotteryShareType);
    if (!config) return false;
    // A type of 0 or less becomes 8; a type of 1 or more is kept.
    if (config->socialType < 1) config->socialType = KestoLotteryShareType;
    const auto methods = config->shareMethodArray();
    // Blank names do not count as methods: a list of "" and " " ends here like an empty one, since
    // none_of is also true for no elements.
    if (!methods || std::none_of(methods->begin(), methods->end(), [](const std::string& method) {
            return !trimWhitespaceAndNewlines(method).empty();
        }))
        return false;
    auto storyboard = Storyboard::storyboardWithName(KestoShareSelectVCL::storyboardName);
    auto sheet = storyboard
        ? std::dynamic_pointer_cast<KestoShareSelectVCL>(
            storyboard->instantiateViewControllerWithIdentifier(KestoShareSelectVCL::storyboardIdentifier))
        : nullptr;
    if (!sheet) return false;
    config->dealId = dealId;
    sheet->setParameters(Value::dictionary(
        {{"shareSocialBVO", Value(config)}, {"shareVo", Value(shareVo)}, {"showTip", Value("NO")}}));
    Rect frame = sheet->view()->frame();
    // On a host 600 high the sheet's top starts at 600, just under the visible area. The frame is
    // set before the view is added, so the sheet does not flash at its old place.
    frame.origin.y = host->view()->bounds().size.height;
    sheet->view()->setFrame(frame);
    host->addChildViewController(sheet);
    host->view()->addSubview(sheet->view());
    shareVo->previewText = previewText;
    sheet->setPreSendBlock([config, shareVo, preSend = std::move(preSend)](int tag, KestoShareSelectVCL&) {
        // Without a preSend, or when it returns null, the record given at the start is sent.
        std::shared_ptr<KestoShareVo> built = preSend ? preSend(*config, tag) : nullptr;
        return std::static_pointer_cast<QKShareVo>(built ? built : shareVo);
    });
    sheet->setFinishBlock([finish = std::move(finish)](int, KestoShareSelectVCL& shown, bool success) {
        // Removing the sheet from its parent can drop its last owner while this block still uses
        // it, so this pointer holds it until the block ends.
        auto keep = shown.shared_from_this();
        if (finish) finish(success);
        shown.dismissView();
        shown.view()->removeFromSuperview();
        shown.removeFromParentViewController();
    });
    sheet->show();
    return true;
}
