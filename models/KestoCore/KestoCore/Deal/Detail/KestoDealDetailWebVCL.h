#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/H5Command/KestoH5ShareCommand.h"
#include "models/KestoCore/KestoCore/Web/KestoWebVCL.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

class KestoDealDetailWebModel;
class KestoShareSocialBVO;
class KestoShareVo;

// The storyboard of the deal pages.
inline constexpr const char* KestoDealDetailStoryboard = "KestoDealDetail";

// A deal's page in the bridge web screen, with favourite, share, more and shop buttons
// on its bottom bar: every link the page would load is ruled by the URL filter strategy,
// the strategy's scripts run in every page that finishes, and a logged-out user opening a
// points-back deal is offered its points once per calendar day. The base of the
// marketplace, configured and shop pages; a page asking for a share without saying what
// gets the screen's own share of its deal. Main thread.
class KestoDealDetailWebVCL : public KestoWebVCL, public KestoH5ShareHandler {
public:
    explicit KestoDealDetailWebVCL(MakeKey key);
    ~KestoDealDetailWebVCL() override;
    static std::shared_ptr<KestoDealDetailWebVCL> make();

    void setParameters(const platform::Value& params) override;
    virtual void addModelDealInfo();
    // url from the parameters, then the model's page address when it has a deal.
    void reloadUrl();

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    platform::Rect getLoadingRect() override;
    bool webViewShouldStartLoadWithRequest(
        platform::WebView&, const platform::URLRequest&, platform::WebViewNavigationType) override;
    void webViewDidFinishLoad(platform::WebView&) override;

    virtual void handleFavorite();
    void handleShare() override;
    void handleShop();
    virtual void addFavorite() override;
    virtual void deleteFavorite() override;
    void dealFavoriteError(const QKErrorDescriptionPtr& error);
    // Runs the favourite step that waited for the login.
    virtual void loginNotify();

    // Every site's non-blank "scripts", whole, then each of its statements on its own.
    void runPageScripts();
    // The statements of a "scripts" text: split at ";", pieces whose trimmed text is empty
    // dropped, the rest as split.
    static std::vector<std::string> scriptStatements(const std::string& scripts);

    std::shared_ptr<KestoDealDetailWebModel> detailModel() const;
    const platform::DictionaryPtr& dealDic() const { return dealDic_; }
    bool needDisplayGivePoint() const { return needDisplayGivePoint_; }
    const std::function<void()>& favoriteSelector() const { return favoriteSelector_; }
    const std::shared_ptr<platform::Button>& favoriteButton() const { return favoriteButton_; }
    const std::shared_ptr<platform::Button>& shareButton() const { return shareButton_; }
    const std::shared_ptr<platform::Button>& moreButton() const { return moreButton_; }
    const std::shared_ptr<platform::Button>& shopButton() const { return shopButton_; }
    const std::shared_ptr<platform::ImageView>& moreContentView() const { return moreContentView_; }

    static void resetMoreButtonStyle(
        platform::Button& button, const platform::ImagePtr& image1, const platform::ImagePtr& image2);
    // Makes the screens of the storyboard "KestoDealDetail" known.
    static void registerStoryboard();

protected:
    void resetBottomButtonImage() override;
    // The sheet of a share type; preSend builds each channel's record.
    void showShareSheet(int shareType);
    // The give-points popup, when due, over this screen.
    void presentGivePointIfDue();

    platform::DictionaryPtr dealDic_;
    std::function<void()> favoriteSelector_;
    bool needDisplayGivePoint_ = false;

private:
    std::shared_ptr<const int> observerKey_ = std::make_shared<int>(0);
    std::shared_ptr<platform::Button> favoriteButton_, shareButton_, moreButton_, shopButton_;
    std::shared_ptr<platform::ImageView> moreContentView_;
};
