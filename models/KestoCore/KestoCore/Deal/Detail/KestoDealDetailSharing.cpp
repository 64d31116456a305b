/*
 * Shows the share sheet for a deal inside a host screen and builds the data for the channel the
 * user picks. The sheet gets the configuration of the share type and the model's share data; on a
 * pick it calls the pre-send block, which by default leads to KestoDealShareVoForChannel(). When
 * the host, model, configuration, share methods or sheet is missing, the call ends quietly with
 * nothing shown.
 */
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailSharing.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebModel.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "models/KestoCore/KestoCore/Share/KestoShareDealItem.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include <algorithm>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Storyboard.h"

using namespace platform;

bool KestoIsSameCalendarDay(Date a, Date b)
{
    // Compares dates and not elapsed time: 23:59 and 00:01 two minutes later are different days,
    // while 00:01 and 23:59 of one date are the same.
    const DateFormatter day("yyyyMMdd");
    return day.stringFromDate(a) == day.stringFromDate(b);
}

void KestoShowDealShareSheet(const std::shared_ptr<ViewController>& host,
    const std::shared_ptr<KestoDealDetailWebModel>& model, int shareType,
    std::function<std::shared_ptr<KestoShareVo>(const std::shared_ptr<KestoShareSocialBVO>&, int channel)>
        preSend)
{
    if (!model || !host) return;
    auto config = KestoShareContentManage::sharedInstance().getShareContent(shareType);
    if (!config) return;
    // A configuration without a usable type takes the one asked for, so 0 becomes 1 when shareType
    // is 1.
    if (config->socialType < 1) config->socialType = shareType;
    const auto methods = config->shareMethodArray();
    // "" and " , " name no method either.
    if (!methods || std::none_of(methods->begin(), methods->end(), [](const std::string& method) {
            return !trimWhitespaceAndNewlines(method).empty();
        }))
        return;
    auto storyboard = Storyboard::storyboardWithName(KestoShareSelectVCL::storyboardName);
    auto sheet = storyboard ? std::dynamic_pointer_cast<KestoShareSelectVCL>(
                     storyboard->instantiateViewControllerWithIdentifier(KestoShareSelectVCL::storyboardIdentifier))
                            : nullptr;
    if (!sheet) return;
    sheet->setParameters(Value::dictionary({{"shareSocialBVO", Value(config)}, {"shareVo", Value(model->shareVo)}}));
    Rect frame = sheet->view()->frame();
    // Starts just below the host's visible area, at y = 480 in a host 480 high, so it is out of
    // sight until show().
    frame.origin.y = host->view()->bounds().size.height;
    sheet->view()->setFrame(frame);
    host->addChildViewController(sheet);
    host->view()->addSubview(sheet->view());
    if (model->deal) model->shareVo->previewText = model->deal->title;
    // The block runs after this function has returned, so it owns the configuration and the
    // callback. Without a callback it gives the sheet a null result.
    sheet->setPreSendBlock([config, preSend = std::move(preSend)](int tag, KestoShareSelectVCL&) {
        return std::static_pointer_cast<QKShareVo>(preSend ? preSend(config, tag) : nullptr);
    });
    sheet->setFinishBlock([](int, KestoShareSelectVCL& shown, bool) {
        // Leaving the parent can release the last other reference to the sheet, so this one keeps
        // it alive until the block ends.
        auto keep = shown.shared_from_this();
        shown.dismissView();
        shown.view()->removeFromSuperview();
        shown.removeFromParentViewController();
    });
    sheet->show();
}

void KestoShowDealShareSheet(const std::shared_ptr<ViewController>& host,
    const std::shared_ptr<KestoDealDetailWebModel>& model, int shareType)
{
    // The sheet's block must not keep the page's model alive; once the model is gone the result is
    // null.
    std::weak_ptr<KestoDealDetailWebModel> weakModel = model;
    KestoShowDealShareSheet(host, model, shareType,
        [weakModel](const std::shared_ptr<KestoShareSocialBVO>& config, int channel) -> std::shared_ptr<KestoShareVo> {
            auto shown = weakModel.lock();
            if (!shown || !config) return nullptr;
            return KestoDealShareVoForChannel(shown, *config, channel);
        });
}

std::shared_ptr<KestoShareVo> KestoDealShareVoForChannel(
    const std::shared_ptr<KestoDealDetailWebModel>& model, KestoShareSocialBVO& config, int channel)
{
    if (!model) return nullptr;
    // The content is reset for this channel first, because the configuration is then handed the
    // same shareVo to work from.
    model->resetShareVoContent(channel);
    auto item = std::make_shared<KestoShareDealItem>();
    item->dealVo = model->deal;
    // What the configuration builds comes first; the model's own share data is used only when it
    // builds nothing.
    if (auto built = config.shareVoWithDeal(item, model->shareVo)) return built;
    return model->shareVo;
}
