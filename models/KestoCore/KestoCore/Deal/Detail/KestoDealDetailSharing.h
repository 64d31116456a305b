#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Value.h"

namespace platform {
class ViewController;
}
class KestoShareDealItem;
class KestoShareSocialBVO;
class KestoShareVo;

// What the detail pages use of the share room: the share configuration of a share type,
// its refresh, the goods record it builds, and the share sheet. Each is a block the share
// room installs; until then the configuration is the default one (methods "1,2"), the
// refresh and the goods record do nothing, and no sheet shows.
struct KestoDealDetailSharing {
    using PreSend = std::function<std::shared_ptr<KestoShareVo>(int channel)>;
    using Finish = std::function<void(int channel)>;

    std::function<std::shared_ptr<KestoShareSocialBVO>(int shareType)> getShareContent;
    std::function<void(int shareType)> loadRemoteShareContent;
    std::function<std::shared_ptr<KestoShareVo>(KestoShareSocialBVO& config,
        const std::shared_ptr<KestoShareDealItem>& item, const std::shared_ptr<KestoShareVo>& shareVo)>
        shareVoWithDeal;
    // Lays the sheet {"shareSocialBVO", "shareVo"} over the host, below its visible
    // area, and shows it; the finish block runs once the share is done and the sheet gone.
    std::function<void(const std::shared_ptr<platform::ViewController>& host,
        const std::shared_ptr<KestoShareSocialBVO>& config, const std::shared_ptr<KestoShareVo>& shareVo,
        PreSend preSend, Finish finish)>
        showShareSheet;

    static KestoDealDetailSharing& shared();
    std::shared_ptr<KestoShareSocialBVO> shareContent(int shareType) const;
};

class KestoDealDetailWebModel;

// The share sheet of a detail page for its model's deal under a share type (a
// configuration type below 1 takes it): nothing without share methods. The share
// vo's preview text is the deal's title; preSend fills the record for a channel.
void KestoShowDealShareSheet(const std::shared_ptr<platform::ViewController>& host,
    const std::shared_ptr<KestoDealDetailWebModel>& model, int shareType,
    std::function<std::shared_ptr<KestoShareVo>(const std::shared_ptr<KestoShareSocialBVO>&, int channel)>
        preSend);
// The deal's share record for a channel: the model's content, then the configuration's
// record of the deal when it builds one.
std::shared_ptr<KestoShareVo> KestoDealShareVoForChannel(
    const std::shared_ptr<KestoDealDetailWebModel>& model, KestoShareSocialBVO& config, int channel);

// Whether two moments fall on one calendar day ("yyyyMMdd" in the device time zone).
bool KestoIsSameCalendarDay(platform::Date a, platform::Date b);
