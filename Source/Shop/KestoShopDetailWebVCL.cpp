/*
 * Turns the shop record from the page parameters into a model and an address, and draws the
 * favourite button from the data model's favourite shop ids. A tap reads that same list to choose
 * between following and unfollowing, so the button's own state does not decide. Both paths need a
 * login: logged out, they store themselves in favoriteSelector_ and open the login page. Logged
 * in, they send the change and touch the button only after a success.
 */
#include "Source/Shop/KestoShopDetailWebVCL.h"

#include "Source/Shop/KestoShopDetailWebModel.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailFavorite.h"
#include "platform/ui/Storyboard.h"

using namespace platform;

namespace {

// How far the web view moves up, and how much taller it gets. A view with its top at 64 and a
// height of 500 becomes top 18, height 546, so its bottom edge stays at 564.
constexpr double hiddenHeader = 46;

} // namespace

std::shared_ptr<KestoShopDetailWebVCL> KestoShopDetailWebVCL::make()
{
    return makeShared<KestoShopDetailWebVCL>();
}

void KestoShopDetailWebVCL::registerStoryboard()
{
    Storyboard::registerFactory("KestoShopDetail", "KestoShopDetailWebVCL", [] { return KestoShopDetailWebVCL::make(); });
}

std::shared_ptr<KestoShopDetailWebModel> KestoShopDetailWebVCL::shopModel() const
{
    // Null when there is no model or it is of another kind, so the callers check it first.
    return std::dynamic_pointer_cast<KestoShopDetailWebModel>(model());
}

void KestoShopDetailWebVCL::setParameters(const Value& params)
{
    // The page takes its own keys; no deal model and no stored dictionary.
    if (auto request = params["request"].optionalString(); request && !request->empty())
        setRequest(URLRequest(*request));
    if (auto address = params["url"].optionalString()) setUrl(*address);
    auto model = std::make_shared<KestoShopDetailWebModel>();
    model->shopVo = params["shop"].objectAs<KestoShopVo>();
    setModel(model);
    KestoUGCSingleton::sharedInstance().paramsLog(Event_Shop,
        Value::dictionary({{Event_Shop_PARAM_D,
            model->shopVo && model->shopVo->clickUrl ? Value(*model->shopVo->clickUrl) : Value()}}));
    const std::string address = model->getDetailUrl();
    // A shop without an address leaves the page with no url rather than an empty one. The original
    // url is read back afterwards, so it must stay below this call.
    setUrl(address.empty() ? std::nullopt : std::optional<std::string>(address));
    setOriginalURL(url());
}

void KestoShopDetailWebVCL::viewDidLoad()
{
    KestoDealDetailWebVCL::viewDidLoad();
    addBackButtonToNavigator(*this);
    favoriteButton()->setSelected(isFollowed());
}

bool KestoShopDetailWebVCL::isFollowed() const
{
    // Without a model or a shop the answer is false, and a tap then takes the follow path, which
    // stops at its own shop check.
    auto model = shopModel();
    return model && model->shopVo
        && KestoIdListContains(
            KestoDataModelSingleton::sharedInstance().favoriteShopIds(), model->shopVo->shopId);
}

void KestoShopDetailWebVCL::viewWillLayoutSubviews()
{
    KestoDealDetailWebVCL::viewWillLayoutSubviews();
    auto model = shopModel();
    // A top above zero's line returns without setting movedUp_, so a later pass can still make the
    // move.
    if (!model || !model->shopVo || webView()->frame().origin.y < 0 || movedUp_) return;
    // The shop site's own header goes under the bar, once: every later layout pass
    // would move the page further up.
    movedUp_ = true;
    Rect frame = webView()->frame();
    frame.origin.y -= hiddenHeader;
    frame.size.height += hiddenHeader;
    webView()->setFrame(frame);
    // The web view now reaches under the bar, which has to be in front to cover the moved part.
    if (auto bar = qkNavigatorView()) view()->bringSubviewToFront(bar.get());
}

void KestoShopDetailWebVCL::handleFavorite()
{
    if (isFollowed())
        deleteFavorite();
    else
        addFavorite();
}

void KestoShopDetailWebVCL::addFavorite()
{
    if (!KestoDataModelSingleton::sharedInstance().isLoggedIn()) {
        // The stored call enters this method again after the login, so the model and the shop are
        // read afresh then.
        favoriteSelector_ = [this] { addFavorite(); };
        KestoForwardSingleton::sharedInstance().openLoginPage(Value());
        return;
    }
    auto model = shopModel();
    if (!model || !model->shopVo) return;
    // Held weakly, so a pending reply does not keep the button alive.
    std::weak_ptr<Button> button = favoriteButton();
    KestoSendDetailFavoriteChange(sharedAs<QKBaseViewCTL>(), model, {true, true, false, std::nullopt},
        Value(model->shopVo), [button](bool success) {
            if (auto shown = button.lock(); shown && success) shown->setSelected(true);
        });
}

void KestoShopDetailWebVCL::deleteFavorite()
{
    if (!KestoDataModelSingleton::sharedInstance().isLoggedIn()) {
        favoriteSelector_ = [this] { deleteFavorite(); };
        KestoForwardSingleton::sharedInstance().openLoginPage(Value());
        return;
    }
    auto model = shopModel();
    if (!model || !model->shopVo) return;
    std::weak_ptr<Button> button = favoriteButton();
    KestoSendDetailFavoriteChange(sharedAs<QKBaseViewCTL>(), model, {false, true, false, std::nullopt},
        Value(model->shopVo), [button](bool success) {
            // A failed unfollow leaves the button selected.
            if (auto shown = button.lock(); shown && success) shown->setSelected(false);
        });
}
