#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Web/KestoWebVCL.h"

// The first-order reward page: the configured address ("url") without the client's own
// bar, closed by its close button through the web screen's go-back (a page with a go-back
// handler of its own decides). "KestoFirstOrderRewardVCL@KestoFirstOrderRewardVCL".
class KestoFirstOrderRewardVCL : public KestoWebVCL {
public:
    static constexpr const char* storyboardName = "KestoFirstOrderRewardVCL";

    using KestoWebVCL::KestoWebVCL;
    static std::shared_ptr<KestoFirstOrderRewardVCL> make();
    static void registerStoryboard();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void closeBtnClicked();

    const std::optional<std::string>& htmlFileName() const { return htmlFileName_; }
    void setHtmlFileName(std::optional<std::string> name) { htmlFileName_ = std::move(name); }
    const std::shared_ptr<platform::Button>& closeButton() const { return closeButton_; }

private:
    void placeCloseButton();

    std::optional<std::string> htmlFileName_;
    std::shared_ptr<platform::Button> closeButton_;
};
