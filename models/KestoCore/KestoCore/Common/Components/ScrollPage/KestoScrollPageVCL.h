#pragma once

#include <memory>

#include "framework/QKUI/ScrollPage/QKScrollPageController.h"

namespace platform {
class Layer;
}

// The app's look of a scroll-page screen: a 40-point strip of titles with a hairline
// under it, white pages below, the navigator with its back button along the bottom.
// Main thread.
class KestoScrollPageVCL : public QKScrollPageController {
public:
    static constexpr double stripHeight = 40;
    static constexpr double navigatorBarHeight = 44;
    using QKScrollPageController::QKScrollPageController;

    std::shared_ptr<platform::Layer> lineLayer() const { return lineLayer_.lock(); }

    QKScrollPageTopBarCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
    void viewDidLoad() override;

private:
    std::weak_ptr<platform::Layer> lineLayer_;
};
