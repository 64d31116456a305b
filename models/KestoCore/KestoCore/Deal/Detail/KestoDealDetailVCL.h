#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"

class KestoDealDetailWebModel;

// The deal page opened by an id alone: fetches the deal, then embeds the detail screen
// that fits it (own goods, configured page or marketplace page) filling the container.
// "KestoDealDetail@KestoDealDetailVCL". Main thread.
class KestoDealDetailVCL : public KestoVCL {
public:
    using KestoVCL::KestoVCL;
    static std::shared_ptr<KestoDealDetailVCL> make();

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    platform::Rect getLoadingRect() override;
    void getDealDetailFinish();

    const std::optional<std::string>& dealId() const { return dealId_; }
    const std::shared_ptr<QKBaseViewCTL>& detailController() const { return detailController_; }
    std::shared_ptr<KestoDealDetailWebModel> detailModel() const;

    // The detail screen's class name for a deal of the source type and configured
    // address under the configured-page switch.
    static std::string detailClassFor(int sourceType, const std::optional<std::string>& detailUrl, bool userDefineUrl);
    // Whether the remote configuration's configured-page switch is on.
    static bool isUserDefineUrl();

private:
    std::optional<std::string> dealId_;
    std::shared_ptr<QKBaseViewCTL> detailController_;
};
