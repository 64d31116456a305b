#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Value.h"

namespace platform {
class ViewController;
}
class KestoDealDetailWebModel;
class KestoShareSocialBVO;
class KestoShareVo;

// The share sheet of a detail page for its model under a share type (a configuration
// type below 1 takes it): nothing without share methods. The share vo's preview text is
// the deal's title; preSend fills the record for a channel; the sheet leaves the host
// once the share is done.
void KestoShowDealShareSheet(const std::shared_ptr<platform::ViewController>& host,
    const std::shared_ptr<KestoDealDetailWebModel>& model, int shareType,
    std::function<std::shared_ptr<KestoShareVo>(const std::shared_ptr<KestoShareSocialBVO>&, int channel)>
        preSend);
// The same, each channel's record built by KestoDealShareVoForChannel; the model is held
// weakly.
void KestoShowDealShareSheet(const std::shared_ptr<platform::ViewController>& host,
    const std::shared_ptr<KestoDealDetailWebModel>& model, int shareType);
// The deal's share record for a channel: the model's content, then the configuration's
// record of the deal (or of the model's shop texts when there is no deal).
std::shared_ptr<KestoShareVo> KestoDealShareVoForChannel(
    const std::shared_ptr<KestoDealDetailWebModel>& model, KestoShareSocialBVO& config, int channel);

// Whether two moments fall on one calendar day ("yyyyMMdd" in the device time zone).
bool KestoIsSameCalendarDay(platform::Date a, platform::Date b);
