#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Table/QKTableViewCTL.h"

class QKErrorDescription;
class QKNavigatorView;

// The base of the chat's screens: the red strip behind the status bar, the grey ground,
// the navigator with its back button along the bottom edge, and the app's loaders and
// error sink. Main thread.
class QKIMTableVCL : public QKTableViewCTL {
public:
    static constexpr double navigatorBarHeight = 44;
    static constexpr double statusStripHeight = 20;
    static constexpr int statusStripTag = 8010;

    explicit QKIMTableVCL(MakeKey key);

    void viewDidLoad() override;
    void resetTBIMNavigatorView(QKNavigatorView& bar);
    void btnGoBack() { goBackFromNavigator(); }
    void goBackFromNavigator() override { goBack(true); }
    void showIMPageLoading(bool show);
    platform::Rect getLoadingRect() override;
    void showIMPopUpLoading(const std::optional<std::string>& text);
    void hideIMPopUpLoading();
    virtual void dealIMError(const std::shared_ptr<QKErrorDescription>& error);
};
