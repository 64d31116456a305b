// Addresses the app is asked to open from outside, from arbitrary bytes: through the URL
// handler (the chat app's return, the wallet's return with its payment result, the own
// scheme) and the own scheme's foreground reading, up to the router's decision. The
// router only counts and no navigation is set, so no screen is ever made. Nothing may
// crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Source/AppHandle/KestoAppHandler.h"
#include "fuzz/FuzzSandbox.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoInfoPlistVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/RunLoop.h"

namespace {

class DecisionRouter : public KestoForwardDelegate {
public:
    int decisions = 0;
    void bannerForward(const std::shared_ptr<KestoBannerVo>&, bool, int) override { ++decisions; }
};

struct Opening {
    std::shared_ptr<DecisionRouter> router = std::make_shared<DecisionRouter>();
    KestoAppHandler handler;
    Opening()
    {
        fuzzSandbox("opened-url-fuzz");
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        // The schemes of the chat app's and the wallet's returns, as the build's
        // information names them.
        const auto& info = KestoDataModelSingleton::sharedInstance().infoPlistVo();
        if (!info->weixin || info->weixin->empty()) info->weixin = "wxkesto";
        if (!info->alixpay || info->alixpay->empty()) info->alixpay = "kestoalipay";
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Opening& opening = *new Opening;
    const std::string url(reinterpret_cast<const char*>(data), size);
    opening.handler.handleOpenURL(url);
    KestoUtil::tempMethodForAppDelegateOpenURL(url);
    platform::RunLoop::main().runPending();
    return 0;
}
