#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Source/Main/KestoMainTabBar.h"
#include "Source/Personal/Home/KestoPersonalCenterRedDotManager.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTabVCL.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "platform/foundation/Value.h"

namespace platform {
class VisualEffectView;
}

inline constexpr const char* KestoChangeToBrandPageRemoteNotification
    = "KestoChangeToBrandPageRemoteNotification";
inline constexpr const char* KestoHomeTabVCLDidButtonNotification = "KestoHomeTabVCLDidButtonNotification";
inline constexpr const char* KestoBrandMarkUserDefaultKey = "KestoBrandMarkUserDefaultKey";
inline constexpr const char* KestoBrandMarkDateUserDefaultKey = "KestoBrandMarkDateUserDefaultKey";

// The root screen: the five tab screens, one shown at a time in the container view above
// the tab bar; switched by the bar's buttons and by notifications. It swaps the home tab
// for the promotion home while a big sale runs, keeps the brand tab's daily mark, clears
// the local login state on logout and advances the start queue whenever it comes on
// screen or the app becomes active. A tab whose screen is not registered yet shows an
// empty screen with its title. Main thread.
class KestoMainVCL : public KestoTabVCL, public KestoPersonalRedDotHolder {
public:
    static std::shared_ptr<KestoMainVCL> make();
    // Creation: the observers.
    explicit KestoMainVCL(MakeKey key);
    ~KestoMainVCL() override;

    const std::shared_ptr<KestoMainTabBar>& tabBar() const { return tabBar_; }
    std::shared_ptr<platform::ImageView> personalRedDotMark() const override
    {
        return tabBar_ ? tabBar_->firstOrderMark() : nullptr;
    }
    const std::shared_ptr<platform::View>& containerView() const { return containerView_; }
    // The bar's blurred backdrop; hidden while a big sale colours the bar.
    std::shared_ptr<platform::VisualEffectView> visualEffectView() const { return visualEffectView_.lock(); }
    std::shared_ptr<platform::ViewController> selectedTabScreen() const override { return selectedVCL(); }
    const std::shared_ptr<platform::ViewController>& homeVCL() const { return homeVCL_; }
    const std::shared_ptr<platform::ViewController>& tagVCL() const { return tagVCL_; }
    const std::shared_ptr<platform::ViewController>& brandVCL() const { return brandVCL_; }
    const std::shared_ptr<platform::ViewController>& scoreExchangeVCL() const { return scoreExchangeVCL_; }
    const std::shared_ptr<platform::ViewController>& personalHomeVCL() const { return personalHomeVCL_; }
    // The strolling screen the container keeps without a tab of its own.
    const std::shared_ptr<platform::ViewController>& saunterVCL() const { return saunterVCL_; }
    const platform::DictionaryPtr& viewLoadDict() const { return viewLoadDict_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void appActivate2();
    // The home screen and the bar's look from the saved promotion reply.
    void refreshHomeStory();
    void switchPage(const std::shared_ptr<platform::ViewController>& screen);
    // A tab shown again reloads once its first load has completed, for a known identity.
    void checkIfNeedReloadData(const std::shared_ptr<platform::ViewController>& screen);
    void displayContentController(const std::shared_ptr<platform::ViewController>& screen);
    void hideContentController(const std::shared_ptr<platform::ViewController>& screen);
    void selectButton(platform::Button& button);

    void handleHome(platform::Button& sender);
    void handleSaunter(platform::Button& sender);
    void handleBrand(platform::Button& sender);
    void handlePoint(platform::Button& sender);
    void handlePersonal(platform::Button& sender);
    // Label colours: all grey, the given tab (1..5) red.
    void refureshLabelColor(int tab);

    void toHomePage();
    void changeToBrandPage();
    void notifyDidButtonAction(const platform::Value& userInfo);
    void cleanLoginState();

    // The screen registered under the name and identifier, else an empty one with the title.
    static std::shared_ptr<platform::ViewController> loadTabScreen(
        const std::string& storyboard, const std::string& identifier, const std::string& title);
    // The first tab's screen (storyboard, identifier): the promotion home while a sale runs,
    // else the ordinary home page.
    static std::pair<std::string, std::string> homeScreenName(bool saleRuns);
    // Whether the home slot holds the promotion home.
    bool isPromotionHome() const { return homeIsPromotion_; }

private:
    std::shared_ptr<platform::ViewController> loadTab(
        const std::string& storyboard, const std::string& identifier, const std::string& title);
    void swapHome(const std::string& storyboard, const std::string& identifier);
    void logTab(int tab); // the usage logger's "bn" event with the tab number
    void showBrandMark();
    void brandMarkTapped();
    void scrollsToTop(const std::shared_ptr<platform::ViewController>& screen, bool animated);
    // Opening the personal centre puts its dot out for the rest of the day.
    void personalRedDot();

    std::shared_ptr<KestoMainTabBar> tabBar_;
    std::weak_ptr<platform::VisualEffectView> visualEffectView_;
    std::shared_ptr<platform::View> containerView_;
    std::shared_ptr<platform::ViewController> brandVCL_;
    std::shared_ptr<platform::ViewController> homeVCL_;
    std::shared_ptr<platform::ViewController> scoreExchangeVCL_;
    std::shared_ptr<platform::ViewController> personalHomeVCL_;
    std::shared_ptr<platform::ViewController> tagVCL_;
    std::shared_ptr<platform::ViewController> saunterVCL_;
    bool homeIsPromotion_ = false;
    // The class (identifier) each tab screen was loaded as.
    std::map<const platform::ViewController*, std::string> screenNames_;
    platform::DictionaryPtr viewLoadDict_ = platform::makeDictionary();
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
