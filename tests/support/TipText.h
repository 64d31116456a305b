#pragma once

#include <memory>
#include <string>

#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/View.h"

// The text of the tip the window shows (its label, else its detail), then the tip goes so
// the next one can show; "" without one.
inline std::string takeTipText(platform::View& window)
{
    auto hud = std::dynamic_pointer_cast<platform::ProgressHUD>(window.viewWithTag(kQKTipTag));
    if (!hud) return {};
    std::string text = hud->labelText().value_or("");
    if (text.empty()) text = hud->detailsLabelText().value_or("");
    hud->hide(false);
    hud->removeFromSuperview();
    return text;
}
