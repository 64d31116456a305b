#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"

namespace platform {
class Button;
}

// The panel of partner buttons that slides up over the dimmed login screen. It only
// reports which button was tapped; the owner decides what that means.
class KestoThirdLoginVCL : public KestoVCL {
public:
    // (tag of the tapped button, the panel)
    using ThirdLoginBlock = std::function<void(std::int32_t, KestoThirdLoginVCL&)>;
    static constexpr std::int32_t taobaoTag = 2332;
    static constexpr std::int32_t qqTag = 2333;
    static constexpr std::int32_t sinaTag = 2334;

    explicit KestoThirdLoginVCL(MakeKey key);

    float frameHeight() const { return frameHeight_; }
    const ThirdLoginBlock& thirdLoginBlock() const { return thirdLoginBlock_; }
    void setThirdLoginBlock(ThirdLoginBlock block) { thirdLoginBlock_ = std::move(block); }
    const std::vector<std::shared_ptr<platform::Button>>& buttons() const { return buttons_; }
    const std::shared_ptr<platform::View>& backgroundView() const { return backgroundView_; }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    // Over the whole screen, the panel sliding in from below.
    void show();
    void dismissView();
    void cancelHandler();
    // Always 0.3 s, whatever duration is asked for.
    void disSelf(bool show, double duration);
    void handleThirdLogin(platform::Button& button);

private:
    void createThirdLoginButtons();

    float frameHeight_ = 200;
    std::shared_ptr<platform::Button> cancelButton_;
    std::shared_ptr<platform::View> outView_;
    std::shared_ptr<platform::View> backgroundView_;
    std::vector<std::shared_ptr<platform::Button>> buttons_;
    ThirdLoginBlock thirdLoginBlock_;
};
