#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailSharing.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebModel.h"
#include "models/KestoCore/KestoCore/Share/KestoShareDealItem.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Singleton.h"

KestoDealDetailSharing& KestoDealDetailSharing::shared()
{
    return platform::Singleton<KestoDealDetailSharing>::shared();
}

std::shared_ptr<KestoShareSocialBVO> KestoDealDetailSharing::shareContent(int shareType) const
{
    if (getShareContent) {
        if (auto config = getShareContent(shareType)) return config;
    }
    auto config = std::make_shared<KestoShareSocialBVO>();
    config->shareMethod = KestoShareSocialBVO::defaultShareMethod();
    return config;
}

bool KestoIsSameCalendarDay(platform::Date a, platform::Date b)
{
    const platform::DateFormatter day("yyyyMMdd");
    return day.stringFromDate(a) == day.stringFromDate(b);
}

void KestoShowDealShareSheet(const std::shared_ptr<platform::ViewController>& host,
    const std::shared_ptr<KestoDealDetailWebModel>& model, int shareType,
    std::function<std::shared_ptr<KestoShareVo>(const std::shared_ptr<KestoShareSocialBVO>&, int channel)>
        preSend)
{
    auto& sharing = KestoDealDetailSharing::shared();
    auto config = sharing.shareContent(shareType);
    if (config->socialType < 1) config->socialType = shareType;
    const auto methods = config->shareMethodArray();
    if (!methods || methods->empty() || !model || !host) return;
    if (model->deal) model->shareVo->previewText = model->deal->title;
    if (!sharing.showShareSheet) return;
    sharing.showShareSheet(
        host, config, model->shareVo,
        [config, preSend = std::move(preSend)](
            int channel) { return preSend ? preSend(config, channel) : nullptr; },
        [](int) {});
}

std::shared_ptr<KestoShareVo> KestoDealShareVoForChannel(
    const std::shared_ptr<KestoDealDetailWebModel>& model, KestoShareSocialBVO& config, int channel)
{
    if (!model) return nullptr;
    model->resetShareVoContent(channel);
    auto item = std::make_shared<KestoShareDealItem>();
    item->dealVo = model->deal;
    if (const auto& build = KestoDealDetailSharing::shared().shareVoWithDeal) {
        if (auto built = build(config, item, model->shareVo)) return built;
    }
    return model->shareVo;
}
