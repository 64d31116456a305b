#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Source/Personal/PerSet/KestoPersonalBars.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"

namespace platform {
class Button;
class Label;
class ScrollView;
} // namespace platform
class KestoSoftVo;

// The about page: the running version and, when the configuration offers or requires a
// newer one, the update button that hands the download address to the system. Decided
// once, when the page loads. Main thread.
class KestoAboutVCL : public KestoTableVCL {
public:
    static constexpr const char* storyboardName = "KestoAbout";
    static constexpr const char* identifier = "KestoAboutVCL";

    explicit KestoAboutVCL(MakeKey key);
    static void registerClass();

    // The version label's markup for the running version.
    static std::string versionMarkup(const std::string& version, bool newer);

    const std::shared_ptr<platform::Label>& appVersionLabel() const { return appVersionLabel_; }
    const std::shared_ptr<platform::Button>& renewAppButton() const { return renewAppButton_; }
    const std::string& versionText() const { return versionText_; }
    const std::optional<KestoLightTitleBar>& titleBar() const { return titleBar_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void settingUpdateButtonAppereance();
    void setUpdateVersionButtonToWork();
    void updateApp();

private:
    std::shared_ptr<KestoSoftVo> softVo_;
    std::shared_ptr<platform::Label> appVersionLabel_;
    std::shared_ptr<platform::Button> renewAppButton_;
    std::shared_ptr<platform::ScrollView> backgroudScrollView_;
    std::string versionText_;
    std::optional<KestoLightTitleBar> titleBar_;
};
