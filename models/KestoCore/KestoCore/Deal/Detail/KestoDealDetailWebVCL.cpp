/*
 * Shows a deal's web page with a bottom bar for favourite, share and shop, and once a day may put
 * a popup in front of it for users who are not logged in. Opening parameters are kept in dealDic_,
 * from which the model is built; reloadUrl then takes the page address from that model. Each link
 * the page wants to load is ruled on by the model, and after a load the strategy's scripts run in
 * the page. A favourite change that needs a login waits in favoriteSelector_ until the login
 * notification arrives. Parameters must be set before the screen appears, because that is when the
 * address is loaded.
 */
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebVCL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailFavorite.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailGivePointVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailLocalWebVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailOurWebVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailTaoBaoWebVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailSharing.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebModel.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Storyboard.h"

using namespace platform;

namespace {

constexpr double barButtonSize = 44;
// Used both to preload the remote share content and to open the sheet, so the sheet asks for the
// type that was loaded.
constexpr int detailShareType = 2;

// The value as an address text: a text as it stands; nullopt for anything else.
std::optional<std::string> addressOf(const Value& value)
{
    // An empty text counts as no address as well, so callers need to test only for nullopt.
    if (auto text = value.optionalString(); text && !text->empty()) return text;
    return std::nullopt;
}

} // namespace

KestoDealDetailWebVCL::KestoDealDetailWebVCL(MakeKey key)
    : KestoWebVCL(key)
    , dealDic_(makeDictionary({}))
{
    // The key lives as long as the screen, so the screen is there when this runs.
    NotificationCenter::defaultCenter().addObserver(observerKey_, KestoSettingLoginCTLDidCheckLoginNotifyCation,
        nullptr, [this](const Notification&) { loginNotify(); });
    KestoShareContentManage::sharedInstance().loadRemoteShareContent(detailShareType);
}

// The observer block holds a bare this, so it must be gone before the screen is.
KestoDealDetailWebVCL::~KestoDealDetailWebVCL()
{
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

std::shared_ptr<KestoDealDetailWebVCL> KestoDealDetailWebVCL::make()
{
    return makeShared<KestoDealDetailWebVCL>();
}

std::shared_ptr<KestoDealDetailWebModel> KestoDealDetailWebVCL::detailModel() const
{
    // Gives nullptr when no model is set or when it is of another type, which is why callers test
    // the result before using it.
    return std::dynamic_pointer_cast<KestoDealDetailWebModel>(model());
}

// The order matters: the parameters go into dealDic_, the model is built from them and may ask for
// the popup, and only then can the date check withdraw that request. With the check first,
// addModelDealInfo would switch the popup on again the same day.
void KestoDealDetailWebVCL::setParameters(const Value& params)
{
    KestoWebVCL::setParameters(params);
    KestoKeepDealParameters(dealDic_, params);
    addModelDealInfo();
    // Once per calendar day: the day of the month alone would skip a month whose day repeats.
    const auto& last = KestoDataModelSingleton::sharedInstance().lastShowFanjifenDate();
    if (last && KestoIsSameCalendarDay(*last, Date::now())) needDisplayGivePoint_ = false;
}

// Builds the model from dealDic_, so the parameters must already be merged. It only ever switches
// the popup on, for a deal marked isFanjifen while nobody is logged in; switching it off is left
// to setParameters and presentGivePointIfDue.
void KestoDealDetailWebVCL::addModelDealInfo()
{
    auto model = KestoDealDetailModelFor(dealDic_);
    setModel(model);
    if (model->deal && model->deal->isFanjifen && !KestoDataModelSingleton::sharedInstance().isLoggedIn())
        needDisplayGivePoint_ = true;
}

// The "url" parameter counts only while there is no deal. Once there is one, the model's address
// replaces it even when empty: with "url" given and a deal without an address, the result is
// nullopt, not the parameter.
void KestoDealDetailWebVCL::reloadUrl()
{
    std::optional<std::string> address = addressOf(dealDic_->objectForKey("url"));
    auto model = detailModel();
    if (model && model->deal) {
        const std::string detail = model->getDetailUrl();
        address = detail.empty() ? std::nullopt : std::optional<std::string>(detail);
    }
    setUrl(address);
    setOriginalURL(address);
}

// Places the bar's buttons from the right edge in steps of 44. On a bar 320 wide, shop starts at
// 276, more at 232, share at 188 and favourite at 144; the favourite button is moved again by
// viewWillLayoutSubviews.
void KestoDealDetailWebVCL::loadView()
{
    KestoWebVCL::loadView();
    auto bar = toolbar();
    const double width = bar->bounds().size.width;
    // The view owns the buttons and the screen owns the view, so a strong reference in the button
    // actions would keep the screen alive for good.
    auto weak = weakAs<KestoDealDetailWebVCL>();
    auto button = [&](double x, void (KestoDealDetailWebVCL::*action)(), const char* title) {
        auto made = Button::make(Rect::make(x, 0, barButtonSize, barButtonSize));
        made->setTitle(std::string(title), ControlStateNormal);
        made->titleLabel()->setFont(Font::systemFont(12));
        made->setTitleColor(Color::fromRGB(0x333333), ControlStateNormal);
        // A flexible left margin keeps a button at its distance from the right edge when the bar
        // changes width.
        made->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
        if (action)
            made->addTarget(
                [weak, action](Control&) {
                    if (auto self = weak.lock()) (self.get()->*action)();
                },
                ControlEventTouchUpInside);
        bar->addSubview(made);
        return made;
    };
    shopButton_ = button(width - barButtonSize, &KestoDealDetailWebVCL::handleShop, "店铺");
    // The more button and its panel have a look only.
    moreButton_ = button(width - 2 * barButtonSize, nullptr, "更多");
    shareButton_ = button(width - 3 * barButtonSize, &KestoDealDetailWebVCL::handleShare, "分享");
    favoriteButton_ = button(width - 4 * barButtonSize, &KestoDealDetailWebVCL::handleFavorite, "收藏");
    favoriteButton_->setTitle(std::string("已收藏"), ControlStateSelected);
    favoriteButton_->setTitleColor(Color::fromRGB(0xE63955), ControlStateSelected);
    // The panel's bottom edge meets the top of the bar (90 high, placed 90 above it), and 10
    // points remain free on its right.
    moreContentView_ = ImageView::make(Rect::make(width - 150, bar->frame().origin.y - 90, 140, 90));
    view()->addSubview(moreContentView_);
}

void KestoDealDetailWebVCL::viewDidLoad()
{
    KestoWebVCL::viewDidLoad();
    // Made invisible rather than left out, so the panel keeps its place in the view.
    moreContentView_->setAlpha(0);
    // The bar holds the deal's buttons instead.
    refreshButton()->setHidden(true);
    auto strip = View::make(Rect::make(0, 0, view()->bounds().size.width, 20));
    strip->setBackgroundColor(Color::fromRGB(0xE63955));
    strip->setAutoresizingMask(AutoresizingFlexibleWidth);
    view()->addSubview(strip);
    auto model = detailModel();
    // The first state comes from the favourite ids held by the data model, without a request;
    // later changes are made by the replies in addFavorite and deleteFavorite.
    if (model && model->deal)
        favoriteButton_->setSelected(
            KestoIdListContains(KestoDataModelSingleton::sharedInstance().favoriteDealIds(), model->deal->dealId));
}

// Runs at each appearance. Without a popup due it sets an address only if there is none, so coming
// back to the screen does not throw the user back to the first page. With one due, the address is
// set, the popup is shown, and the page is marked to load at the next appearance.
void KestoDealDetailWebVCL::presentGivePointIfDue()
{
    if (!needDisplayGivePoint_) {
        if (!url()) reloadUrl();
        return;
    }
    reloadUrl();
    // Cleared before presenting, because closing the popup makes the screen appear again and that
    // pass must take the plain branch.
    needDisplayGivePoint_ = false;
    // The page loads when the screen shows again after the popup.
    setNeedReloadPage(true);
    auto popup = std::dynamic_pointer_cast<KestoDealDetailGivePointVCL>(
        QKForwardSegue::LoadViewControllerFromStoryboard(KestoDealDetailStoryboard, "KestoDealDetailGivePointVCL"));
    if (!popup) return;
    auto model = detailModel();
    popup->setParameters(Value::dictionary({{"deal", model && model->deal ? Value(model->deal) : Value()}}));
    popup->setGivePointBlock([] { KestoForwardSingleton::sharedInstance().openLoginPage(Value()); });
    presentViewController(popup, true);
    // Written only after the popup has been presented, so a popup that could not be created does
    // not use up the day.
    KestoDataModelSingleton::sharedInstance().setLastShowFanjifenDate(Date::now());
}

void KestoDealDetailWebVCL::viewDidAppear(bool animated)
{
    KestoWebVCL::viewDidAppear(animated);
    // Drops a favourite change whose login was abandoned; otherwise a login made much later, for
    // another reason, would still carry it out. The login notification therefore has to arrive
    // before the screen appears again.
    favoriteSelector_ = nullptr;
    presentGivePointIfDue();
}

Rect KestoDealDetailWebVCL::getLoadingRect()
{
    return view()->bounds();
}

// Spreads back, forward and favourite evenly in front of the share button. The 105 is the starting
// 30 plus three steps of 25, and the rest is split into four gaps. With share at 188 the gap is
// 20.75, giving 50.75, 96.5 and 142.25; one more step of 25 plus the gap lands exactly on 188.
void KestoDealDetailWebVCL::viewWillLayoutSubviews()
{
    KestoWebVCL::viewWillLayoutSubviews();
    const double gap = (shareButton_->frame().origin.x - 105) / 4;
    auto place = [](Button& button, double x) {
        Rect frame = button.frame();
        frame.origin.x = x;
        button.setFrame(frame);
    };
    place(*backButton(), 30 + gap);
    // Reads the frame just set on the back button, so the three calls must stay in this order.
    place(*forwardButton(), backButton()->frame().origin.x + 25 + gap);
    place(*favoriteButton_, forwardButton()->frame().origin.x + 25 + gap);
}

// The base method is called for its own work and its answer is not used; the model's ruling
// decides. Without a detail model, the link loads.
bool KestoDealDetailWebVCL::webViewShouldStartLoadWithRequest(
    WebView& webView, const URLRequest& request, WebViewNavigationType type)
{
    KestoWebVCL::webViewShouldStartLoadWithRequest(webView, request, type);
    auto model = detailModel();
    if (!model) return true;
    auto weak = weakAs<KestoDealDetailWebVCL>();
    // Called by the model when its own download page takes the place of a download link. That page
    // opens in a separate web screen, so the deal page stays where it was.
    return model->canLoadUrl(request.url, [weak](const std::string& address) {
        auto self = weak.lock();
        if (!self) return;
        KestoForwardSegue::ForwardTo(
            Value::dictionary({{QKVForwardSegueIdentifierKey, Value("QKVWebViewCTL@KestoSimpleWebVCL")},
                {"urlString", Value(address)}}),
            self);
    });
}

void KestoDealDetailWebVCL::webViewDidFinishLoad(WebView& webView)
{
    KestoWebVCL::webViewDidFinishLoad(webView);
    runPageScripts();
}

// Splits at each ";" without regard to quotes or brackets, and drops blank pieces. "a(); ;b()"
// gives "a()" and "b()". Kept pieces are not trimmed, since trimming serves only the blank test.
std::vector<std::string> KestoDealDetailWebVCL::scriptStatements(const std::string& scripts)
{
    std::vector<std::string> statements;
    std::size_t start = 0;
    while (start <= scripts.size()) {
        // find gives npos after the last ";", and min turns that into the end of the text. The
        // start then moves one past the size, which ends the loop; a start equal to the size is
        // still a valid, empty piece.
        const std::size_t end = std::min(scripts.find(';', start), scripts.size());
        std::string piece = scripts.substr(start, end - start);
        if (!trimWhitespaceAndNewlines(piece).empty()) statements.push_back(std::move(piece));
        start = end + 1;
    }
    return statements;
}

void KestoDealDetailWebVCL::runPageScripts()
{
    // The whole text first, so statements that hold ";" themselves run; then each piece on
    // its own, so a statement after one that throws still runs.
    const Value sites = KestoDataModelSingleton::sharedInstance().urlFilterDict()["sites"];
    // Also covers a strategy without "sites", or with something other than a list there.
    if (!sites.isArray()) return;
    for (std::size_t i = 0; i < sites.count(); ++i) {
        const auto scripts = sites[i]["scripts"].optionalString();
        if (!scripts || trimWhitespaceAndNewlines(*scripts).empty()) continue;
        // Because of the pieces below, a statement can run twice: "a();b()" is evaluated as a
        // whole, then as "a()", then as "b()". Scripts in the strategy have to bear being
        // repeated.
        webView()->evaluateJavaScript(*scripts, [](std::string) {});
        for (const auto& statement : scriptStatements(*scripts))
            webView()->evaluateJavaScript(statement, [](std::string) {});
    }
}

// Decides by the data model's list of ids and not by how the button looks, so a change made on
// another screen is respected.
void KestoDealDetailWebVCL::handleFavorite()
{
    auto model = detailModel();
    if (!model || !model->deal) return;
    if (KestoIdListContains(KestoDataModelSingleton::sharedInstance().favoriteDealIds(), model->deal->dealId))
        deleteFavorite();
    else
        addFavorite();
}

void KestoDealDetailWebVCL::addFavorite()
{
    if (!KestoDataModelSingleton::sharedInstance().isLoggedIn()) {
        // The step is stored before the login page opens, so it is already waiting when the
        // notification comes. It may hold a bare this because it is a member and goes away with
        // the screen.
        favoriteSelector_ = [this] { addFavorite(); };
        KestoForwardSingleton::sharedInstance().openLoginPage(Value());
        return;
    }
    auto model = detailModel();
    if (!model || !model->deal) return;
    // The reply may arrive after the screen has closed, so the button is held weakly. It changes
    // only on success, and a failed request leaves the old state showing.
    std::weak_ptr<Button> button = favoriteButton_;
    KestoSendDetailFavoriteChange(sharedAs<QKBaseViewCTL>(), model, {true, false, true, std::string("收藏成功")},
        Value(model->deal), [button](bool success) {
            if (auto shown = button.lock(); shown && success) shown->setSelected(true);
        });
}

void KestoDealDetailWebVCL::deleteFavorite()
{
    if (!KestoDataModelSingleton::sharedInstance().isLoggedIn()) {
        favoriteSelector_ = [this] { deleteFavorite(); };
        return;
    }
    auto model = detailModel();
    if (!model || !model->deal) return;
    std::weak_ptr<Button> button = favoriteButton_;
    KestoSendDetailFavoriteChange(sharedAs<QKBaseViewCTL>(), model, {false, false, false, std::string("取消收藏")},
        Value(model->deal), [button](bool success) {
            if (auto shown = button.lock(); shown && success) shown->setSelected(false);
        });
}

void KestoDealDetailWebVCL::dealFavoriteError(const QKErrorDescriptionPtr& error)
{
    KestoDetailFavoriteError(*this, error);
}

// Called by the observer set up in the constructor; it hands on the favourite change that was left
// waiting, which then passes the login test again.
void KestoDealDetailWebVCL::loginNotify()
{
    KestoRunWaitingStep(favoriteSelector_);
}

void KestoDealDetailWebVCL::handleShop()
{
    auto model = detailModel();
    // A deal may come without a shop, and the button then does nothing.
    if (!model || !model->deal || !model->deal->shopVo) return;
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{QKVForwardSegueIdentifierKey, Value("KestoShopDetail@KestoShopDetailWebVCL")},
            {"shop", Value(model->deal->shopVo)}}),
        sharedAs<ViewController>());
}

void KestoDealDetailWebVCL::showShareSheet(int shareType)
{
    KestoShowDealShareSheet(sharedAs<ViewController>(), detailModel(), shareType);
}

void KestoDealDetailWebVCL::handleShare()
{
    showShareSheet(detailShareType);
}

// The second picture serves both the pressed and the selected state. For the favourite button this
// is what shows that the deal has been saved.
void KestoDealDetailWebVCL::resetMoreButtonStyle(Button& button, const ImagePtr& image1, const ImagePtr& image2)
{
    button.setBackgroundColor(Color::clear());
    button.setTitleColor(Color::fromRGB(0x333333), ControlStateNormal);
    button.setImage(image1, ControlStateNormal);
    button.setImage(image2, ControlStateHighlighted);
    button.setImage(image2, ControlStateSelected);
    // The titles stand in for a bundle without the pictures; with them the pictures say it.
    if (image1) {
        // Clears the normal and selected titles, the two states for which loadView sets a text.
        button.setTitle(std::nullopt, ControlStateNormal);
        button.setTitle(std::nullopt, ControlStateSelected);
    }
}

// Pictures are fetched on a background queue, and the buttons are touched only back on the main
// queue. The weak reference is locked only there, so this work never ends the screen's life on a
// background thread. The buttons are used without a null test, so loadView must have made them by
// then.
void KestoDealDetailWebVCL::resetBottomButtonImage()
{
    KestoWebVCL::resetBottomButtonImage();
    auto weak = weakAs<KestoDealDetailWebVCL>();
    dispatchAsync(DispatchQueue::global(), [weak] {
        auto cache = QKURLCache::sharedCache();
        auto share = cache->imageForURL("bundle://wap_share_btn.png");
        auto notFavorite = cache->imageForURL("bundle://wap_no_favorite_btn.png");
        auto favorite = cache->imageForURL("bundle://wap_favorite_btn.png");
        auto more = cache->imageForURL("bundle://wap_more_btn@2x.png");
        auto moreSelected = cache->imageForURL("bundle://wap_more_btn_sel@2x.png");
        dispatchMainAsync([weak, share, notFavorite, favorite, more, moreSelected] {
            auto self = weak.lock();
            if (!self) return;
            resetMoreButtonStyle(*self->shareButton_, share, share);
            resetMoreButtonStyle(*self->favoriteButton_, notFavorite, favorite);
            resetMoreButtonStyle(*self->moreButton_, more, moreSelected);
        });
    });
}

// Ties the storyboard names to the screens' make functions. It has to run before a screen is asked
// for by name, as presentGivePointIfDue does with "KestoDealDetailGivePointVCL"; the names here
// and there must match.
void KestoDealDetailWebVCL::registerStoryboard()
{
    Storyboard::registerFactory(KestoDealDetailStoryboard, "KestoDealDetailVCL", [] { return KestoDealDetailVCL::make(); });
    Storyboard::registerFactory(
        KestoDealDetailStoryboard, "KestoDealDetailWebVCL", [] { return KestoDealDetailWebVCL::make(); });
    Storyboard::registerFactory(
        KestoDealDetailStoryboard, "KestoDealDetailTaoBaoWebVCL", [] { return KestoDealDetailTaoBaoWebVCL::make(); });
    Storyboard::registerFactory(
        KestoDealDetailStoryboard, "KestoDealDetailLocalWebVCL", [] { return KestoDealDetailLocalWebVCL::make(); });
    Storyboard::registerFactory(
        KestoDealDetailStoryboard, "KestoDealDetailOurWebVCL", [] { return KestoDealDetailOurWebVCL::make(); });
    Storyboard::registerFactory(KestoDealDetailStoryboard, "KestoDealDetailGivePointVCL",
        [] { return KestoDealDetailGivePointVCL::make(); });
}
