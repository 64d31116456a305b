// Push payloads from arbitrary bytes: the text read as the JSON object a push delivers,
// handed to the push manager as a push in the background and, again, in the foreground
// with its alert answered "查看", up to the router's decision. The router only counts
// what it is asked to open and no navigation is set, so no screen is ever made. Nothing
// may crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Source/AppHandle/KestoPushManage.h"
#include "fuzz/FuzzSandbox.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"

using platform::Value;

namespace {

class DecisionRouter : public KestoForwardDelegate {
public:
    int decisions = 0;
    void bannerForward(const std::shared_ptr<KestoBannerVo>&, bool, int) override { ++decisions; }
    void openMyRemindPage(const Value&) override { ++decisions; }
    void openScoreAuctionDetailPage(const Value&) override { ++decisions; }
    void openTenProductsEverydayPage(const std::optional<std::string>&) override { ++decisions; }
    void openPage(const Value&, std::function<void()>) override { ++decisions; }
    void openLoginPage(const Value&) override { ++decisions; }
    void openLoginPageCompletion(const Value&, std::function<void()>) override { ++decisions; }
};

struct Pushes {
    std::shared_ptr<DecisionRouter> router = std::make_shared<DecisionRouter>();
    std::shared_ptr<KestoPushManage> manager;
    Pushes()
    {
        fuzzSandbox("push-payload-fuzz");
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        manager = KestoPushManage::make();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Pushes& pushes = *new Pushes;
    const Value payload = platform::jsonDecode(std::string_view(reinterpret_cast<const char*>(data), size));
    pushes.manager->showPush(payload, false);
    pushes.manager->showPush(payload, true);
    // The foreground's alert, answered as a person would: "查看" where there is one.
    for (const auto& alert : platform::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(alert->numberOfButtons() > 1 ? 1 : 0, false);
    platform::RunLoop::main().runPending();
    pushes.manager->resetPagTag();
    return 0;
}
