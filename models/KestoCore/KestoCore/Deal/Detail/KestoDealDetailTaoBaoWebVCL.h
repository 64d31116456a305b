#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Label/QKHtmlLabel.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebVCL.h"
#include "platform/ui/Label.h"

class KestoDealVo;
class KestoWirelessService;

// The deal's item page on the outside marketplace: the navigation bar at the bottom, the
// remote address blacklist, the marketplace cookies cleared when the configuration asks,
// a daily automatic login through the marketplace's auto-login page, and the tip of the
// price a promotion deal will have once ordered. Main thread.
class KestoDealDetailTaoBaoWebVCL : public KestoDealDetailWebVCL {
public:
    // When the automatic-login test last ran (a date).
    static constexpr const char* lastDateKey = "__xx_lastDate";
    static constexpr double tipShowDuration = 0.28;
    static constexpr double tipHideDuration = 0.35;

    explicit KestoDealDetailTaoBaoWebVCL(MakeKey key);
    static std::shared_ptr<KestoDealDetailTaoBaoWebVCL> make();

    void setParameters(const platform::Value& params) override;
    void loadView() override;
    void viewDidLoad() override;
    bool webViewShouldStartLoadWithRequest(
        platform::WebView&, const platform::URLRequest&, platform::WebViewNavigationType) override;
    void webViewDidFinishLoad(platform::WebView&) override;

    void displayBottomTips(const std::string& text);
    void handleCheapen();
    // Once per calendar day; stores today in any case.
    static bool needAutoLogin();
    static void clearCacheDate();
    void autologin(const std::string& address, const std::string& page);
    static std::string autoLoginAddress(const std::string& address, const std::string& page);
    static bool shouldNoShowTip(const KestoDealVo& deal);
    // Whether the address starts with a text entry of the configuration's blacklist.
    static bool isBlacklisted(const std::string& address);
    static std::string cheapenText(const KestoDealVo& deal);

    const std::shared_ptr<platform::View>& cheapenView() const { return cheapenView_; }
    const std::shared_ptr<platform::ImageView>& cheapenIcon() const { return cheapenIcon_; }
    const std::shared_ptr<QKHtmlLabel>& cheapLabel() const { return cheapLabel_; }
    const std::shared_ptr<platform::Button>& cheapenButton() const { return cheapenButton_; }
    const platform::Rect& cheapenViewFrame() const { return cheapenViewFrame_; }

private:
    std::shared_ptr<platform::View> cheapenView_;
    std::shared_ptr<platform::ImageView> cheapenBGImageView_, cheapenIcon_;
    std::shared_ptr<QKHtmlLabel> cheapLabel_;
    std::shared_ptr<platform::Button> cheapenButton_;
    platform::Rect cheapenViewFrame_;
    std::shared_ptr<KestoWirelessService> wirelessService_;
};
