/*
 * Gives any screen the app's navigator bar, full-page tips, loaders and error handling through
 * free functions, and builds the addresses of feedback pages. The views it adds are found again by
 * tag, so no screen has to hold them, and showing one twice replaces or reuses the first. A failed
 * request goes from didNetworkError to dealError, which prefers the screen's own
 * KestoCategoryScreen answer to the standard one. A tap on a tip returns the model to page 1 and,
 * on a list, loads again. installKestoScreenHelpers hands these functions to the framework and has
 * to run before the framework calls on them.
 */
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"

#include <cctype>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKASIFormDataRequest.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/Common/QKScreenHelpers.h"
#include "framework/QKUI/Navigator/QKNavigatorItem.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "framework/QKUI/Table/QKTableViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoRectangleBorderButton.h"
#include "models/KestoCore/KestoCore/Common/Components/LoadingView/KestoLoadingActivityLabel.h"
#include "models/KestoCore/KestoCore/Common/Components/LoadingView/KestoLoadingView.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoBubblePopupView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCurrentCity.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// Also centres the 36-point back button: (44 - 36) / 2 puts it 4 points from the top.
constexpr double kBarHeight = 44;

ImagePtr picture(const char* address)
{
    return QKURLCache::sharedCache()->imageForURL(address);
}

// The picture of a tip type; the newer tip has its own for the empty list.
const char* tipPicture(std::int32_t type, bool newer)
{
    // Types without a case of their own, such as the 4 used by standardDealError, get the network
    // error picture.
    switch (type) {
    case 0:
        return "bundle://message_network_not_reachable@2x.png";
    case 2:
    case 3:
        return "bundle://message_server_error@2x.png";
    case 5:
        return newer ? "bundle://personal_remind_nodata_bg@2x.png" : "bundle://message_nodata@2x.png";
    default:
        return "bundle://message_network_error@2x.png";
    }
}

// Weak, so that a tip inside the screen's view does not keep the screen alive. It is empty when
// the screen does not implement the delegate, and the screen must already be owned by a shared
// pointer.
template <typename Delegate> std::weak_ptr<Delegate> tipDelegate(QKBaseViewCTL& screen)
{
    return std::dynamic_pointer_cast<Delegate>(screen.shared_from_this());
}

// Takes away one view at most, which is enough as long as each show function removes or reuses the
// old view before it adds one.
void removeTagged(View& container, int tag)
{
    if (auto view = container.viewWithTag(tag)) view->removeFromSuperview();
}

// Where the creation put the bar: the top of the view, under the status strip from 7 on.
void placeBar(QKBaseViewCTL& screen, QKNavigatorView& bar)
{
    // Only the top and the height are set; the bar keeps its left edge and width.
    const double y = NeedResetUIStyleLikeIOS7() ? 20 : 0;
    Rect frame = bar.frame();
    frame.origin.y = y;
    frame.size.height = kBarHeight;
    bar.setFrame(frame);
    (void)screen;
}

// The answer for screens without one of their own: the loader goes, a list's load state is reset,
// and the tip is put up last.
void standardDealError(QKBaseViewCTL& screen)
{
    showPageLoading(screen, false);
    if (auto list = dynamic_cast<QKTableViewCTL*>(&screen)) list->resetLoadState();
    showPageTip(screen, std::string("网络连接错误"), std::nullopt, 4);
}

} // namespace

// --- KestoCategoryScreen

void KestoCategoryScreen::dealError(const QKErrorDescriptionPtr&)
{
    // This class is not a screen itself, so the cast crosses over to the controller half of the
    // object; without one, nothing happens.
    if (auto screen = dynamic_cast<QKBaseViewCTL*>(this)) standardDealError(*screen);
}

void KestoCategoryScreen::didClickScreenTipView(View&, View&)
{
    auto screen = dynamic_cast<QKBaseViewCTL*>(this);
    if (!screen) return;
    // The page is reset before loadItems, which asks for the model's current page. A screen that
    // is not a list only gets the reset.
    if (const auto& model = screen->model()) model->setPageNumber(1);
    if (auto list = dynamic_cast<QKTableViewCTL*>(screen)) list->loadItems();
}

// --- the bar

void resetNavigatorView(QKBaseViewCTL& screen, QKNavigatorView& bar)
{
    auto back = Button::make(Rect::make(5, (kBarHeight - 36) / 2, 36, 36));
    back->setImage(picture("bundle://common_goback_btn@2x.png"), ControlStateNormal);
    // The button lives in the screen's own view, so a strong reference here would be a cycle and
    // the screen would never be freed.
    auto weakScreen = screen.weakAs<QKBaseViewCTL>();
    back->addTarget(
        [weakScreen](Control&) {
            if (auto self = weakScreen.lock()) goBackFromNavigator(*self);
        },
        ControlEventTouchUpInside, &screen);
    bar.addSubview(back);
    bar.layer()->setContents(picture("bundle://common_navbar_bg@2x.png"));
    bar.setDisplayShadow(false);
    bar.setTitleFont(Font::systemFont(17));
    // Clear, so that the picture set as the layer's contents is what shows.
    bar.setBackgroundColor(Color::clear());
    placeBar(screen, bar);
}

void addBackButtonToNavigator(QKBaseViewCTL& screen)
{
    // Call it once for each bar, since every call adds a back button. A screen without a bar is
    // left as it is.
    if (auto bar = screen.qkNavigatorView()) resetNavigatorView(screen, *bar);
}

void addBackButton(QKBaseViewCTL& screen)
{
    auto& item = screen.navigationItem();
    // The empty item takes the place of the system's back button; the one the user taps is added
    // to the navigator bar below.
    item.setLeftBarButtonItem(BarButtonItem::makeWithCustomView(Button::make()));
    item.backBarButtonItem = nullptr;
    addBackButtonToNavigator(screen);
    if (auto bar = screen.qkNavigatorView()) placeBar(screen, *bar);
}

// For screens that need a bar of their own: it has the same look as the navigator bar but no back
// button. The screen's view keeps the bar, and it is returned so that the caller can go on
// changing it.
std::shared_ptr<QKNavigatorView> addTitleBar(QKBaseViewCTL& screen, const std::string& title)
{
    auto host = screen.view();
    auto bar = QKNavigatorView::make(Rect::make(0, 0, host->bounds().size.width, kBarHeight));
    bar->setAutoresizingMask(AutoresizingFlexibleWidth);
    bar->layer()->setContents(picture("bundle://common_navbar_bg@2x.png"));
    bar->setBackgroundColor(Color::clear());
    bar->setDisplayShadow(false);
    bar->setTitleFont(Font::systemFont(17));
    auto item = QKNavigatorItem::make();
    item->setTitle(title);
    bar->setNavigatorItem(item);
    placeBar(screen, *bar);
    host->addSubview(bar);
    return bar;
}

void goBackFromNavigator(QKBaseViewCTL& screen)
{
    screen.goBackFromNavigator();
}

void resetStyleForIOS7(QKBaseViewCTL&)
{
    // The platform never lays a screen's content under its bars nor moves a scroll view's
    // insets for them, which is what this asks for from system 7 on.
}

void viewWillAppearDeal(QKBaseViewCTL& screen, bool)
{
    auto navigation = screen.navigationController();
    if (!navigation) return;
    navigation->navigationBar()->setHidden(false);
    // The forwarder follows the screen that is appearing, so that pages it opens go onto the stack
    // the user is looking at. A screen outside a navigation controller leaves the previous one in
    // place.
    KestoForwardSingleton::sharedInstance().setNavigationController(navigation);
}

// --- full-page tips

void showPageTip(QKBaseViewCTL& screen, const std::optional<std::string>& title,
    const std::optional<std::string>& detail, std::int32_t tipType)
{
    auto host = screen.view();
    // The old tip goes first, so that repeated errors do not stack tips on one another.
    removeTagged(*host, kKestoPageTipTag);
    // The title wins even when it is empty; the detail is used only without a title, and with
    // neither the text is empty.
    const std::string text = title ? *title : detail ? *detail : std::string();
    auto tip = KestoScreenTipView::initWithTitle(text, tipDelegate<KestoScreenTipViewDelegate>(screen), 1);
    tip->setTag(kKestoPageTipTag);
    tip->setFrame(screen.getLoadingRect());
    tip->setBackgroundColor(Color::white());
    tip->centerImageView()->setImage(picture(tipPicture(tipType, false)));
    // Type 5 is the empty list, where there is no failure to retry.
    if (tipType == 5) tip->centerButton()->setHidden(true);
    host->addSubview(tip);
    tip->layoutIfNeeded();
    // The new tip was added on top and would cover the bubbles.
    bringBubbleViewToFront(screen);
}

// The newer tip shows title and detail separately and has a tag of its own, so it replaces only
// tips of its own kind and hidePageTip has to remove both.
void showPageTip(QKBaseViewCTL& screen, const std::optional<std::string>& title,
    const std::optional<std::string>& detail, std::int32_t tipType,
    const std::optional<std::string>& buttonTitle)
{
    auto host = screen.view();
    removeTagged(*host, kKestoNewPageTipTag);
    // An empty button title counts as none. The tip is then made without a button, which is why
    // the button is checked before each use below.
    const bool withButton = buttonTitle && !buttonTitle->empty();
    auto tip = KestoNewScreenTipView::initWithTitle(
        title, detail, tipDelegate<KestoNewScreenTipViewDelegate>(screen), withButton ? 1 : 0);
    tip->setTag(kKestoNewPageTipTag);
    tip->setFrame(screen.getLoadingRect());
    auto button = tip->centerButton();
    if (button) button->setTitle(buttonTitle, ControlStateNormal);
    tip->setBackgroundColor(Color::white());
    tip->centerImageView()->setImage(picture(tipPicture(tipType, true)));
    if (tipType == 5 && button) {
        button->setBackgroundColor(Color::fromRGB(0xE63B53));
        button->setTitleColor(Color::white(), ControlStateNormal);
    }
    host->addSubview(tip);
    tip->layoutIfNeeded();
    bringBubbleViewToFront(screen);
}

void showNoDataPageTip(QKBaseViewCTL& screen, const std::optional<std::string>& title,
    const std::optional<std::string>& detail, bool hideButton)
{
    auto host = screen.view();
    // Shares its tag with the older page tip, so each of the two replaces the other.
    removeTagged(*host, kKestoPageTipTag);
    auto tip = KestoScreenTipView::initWithTitle(
        title, detail, tipDelegate<KestoScreenTipViewDelegate>(screen), 1);
    tip->setTag(kKestoPageTipTag);
    tip->setFrame(screen.getLoadingRect());
    tip->setBackgroundColor(Color::white());
    tip->centerImageView()->setImage(picture("bundle://message_0001@2x.png"));
    tip->centerButton()->setHidden(hideButton);
    host->addSubview(tip);
    tip->layoutIfNeeded();
}

void hidePageTip(QKBaseViewCTL& screen)
{
    auto host = screen.view();
    removeTagged(*host, kKestoPageTipTag);
    removeTagged(*host, kKestoNewPageTipTag);
}

// --- loaders

void showPopupLoadingView(QKBaseViewCTL& screen, const std::optional<std::string>& text,
    const std::optional<std::string>& subText, bool fullScreen, std::function<void()> closeCallback)
{
    // A full-screen loader covers the whole window, bars included; while the screen is in no
    // window it falls back to the screen's view.
    std::shared_ptr<View> container = screen.view();
    if (fullScreen) {
        if (auto window = ::window(screen)) container = window;
    }
    // A loader already in this container stays as it is, and the new texts and close callback are
    // dropped. Hide it first to change them.
    if (!container->viewWithTag(kKestoPopupLoadingViewTag)) {
        auto loading = KestoLoadingView::initWithFrame(container->bounds(), text, subText);
        loading->setBackgroundColor(Color::clear());
        if (auto box = loading->activityLabel()) {
            box->label()->setTextColor(Color::white());
            if (auto sub = box->subLabel()) sub->setTextColor(Color::white());
        }
        loading->setTag(kKestoPopupLoadingViewTag);
        container->addSubview(loading);
        // The close button is revealed only when there is a callback for it to run.
        if (closeCallback) {
            loading->setCloseCallback(std::move(closeCallback));
            if (auto close = loading->closeButton()) close->setHidden(false);
        }
    }
    // Keeps the bar above the loader, so that the user can still go back while it shows.
    if (!fullScreen) {
        if (auto bar = screen.qkNavigatorView()) screen.view()->bringSubviewToFront(bar.get());
    }
}

void showPopupLoadingView(QKBaseViewCTL& screen, const std::optional<std::string>& text, bool fullScreen,
    std::function<void()> closeCallback)
{
    showPopupLoadingView(screen, text, std::nullopt, fullScreen, std::move(closeCallback));
}

void hidePopupLoadingView(QKBaseViewCTL& screen)
{
    hideLoadingView(screen);
}

void hideLoadingView(QKBaseViewCTL& screen)
{
    // The loader may have been put in the window or in the screen's view, and the caller does not
    // say which, so the window is searched first.
    if (auto window = ::window(screen)) {
        if (auto view = window->viewWithTag(kKestoPopupLoadingViewTag)) {
            view->removeFromSuperview();
            return;
        }
    }
    // Reached when the screen is in no window or nothing was found there. The check keeps a mere
    // hide from loading the view.
    if (screen.isViewLoaded()) removeTagged(*screen.view(), kKestoPopupLoadingViewTag);
}

void showPageLoading(QKBaseViewCTL& screen, bool show)
{
    auto host = screen.view();
    auto existing = host->viewWithTag(kKestoPageLoadingViewTag);
    if (!show) {
        if (existing) existing->removeFromSuperview();
        return;
    }
    // Asking again while the loader shows only raises it, so a single hide is always enough.
    if (existing) {
        // Goes through the superview because the tagged view need not be a direct child of the
        // screen's view.
        existing->superview()->bringSubviewToFront(existing.get());
        return;
    }
    auto loading
        = KestoLoadingActivityLabel::initWithFrame(screen.getLoadingRect(), 2, std::string("努力加载中..."));
    if (auto sub = loading->subLabel())
        sub->setText(KestoDataModelSingleton::sharedInstance().getLoadingTip());
    loading->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    loading->setTag(kKestoPageLoadingViewTag);
    host->addSubview(loading);
    bringBubbleViewToFront(screen);
}

void showPageLoading2(QKBaseViewCTL& screen, const Value& show)
{
    showPageLoading(screen, show.boolValue());
}

// --- errors

void didNetworkError(QKBaseViewCTL& screen, const DictionaryPtr& info)
{
    // The popup goes before any error view comes up, so that it does not cover the tip.
    hideLoadingView(screen);
    // Missing info or a missing request leaves this null, and the error description is asked for
    // all the same.
    auto request = info ? info->objectForKey("request").objectAs<QKASIFormDataRequest>() : nullptr;
    const auto builder = std::make_shared<KestoDealService>();
    dealError(screen, builder->getErrorDescription(request));
}

void dealError(QKBaseViewCTL& screen, const QKErrorDescriptionPtr& error)
{
    // The call is virtual, so a screen that overrides dealError gets its own answer. The class's
    // default leads back to standardDealError, so both branches end alike for a screen that
    // overrides nothing.
    if (auto own = dynamic_cast<KestoCategoryScreen*>(&screen))
        own->dealError(error);
    else
        standardDealError(screen);
}

void didClickScreenTipView(QKBaseViewCTL& screen, View& tipView, View& sender)
{
    if (auto own = dynamic_cast<KestoCategoryScreen*>(&screen)) {
        own->didClickScreenTipView(tipView, sender);
        return;
    }
    // Without the mixin the tap only rewinds the page; loading again is left to the screen.
    if (const auto& model = screen.model()) model->setPageNumber(1);
}

void alertShow(QKBaseViewCTL& screen, const std::optional<std::string>& text)
{
    showTextTip(screen, text);
}

void dealWithHttpStatusCode(QKBaseViewCTL& screen, std::int32_t statusCode)
{
    // Exact matches only: 502 gets the general text, not the one for 500.
    switch (statusCode) {
    case 500:
        alertShow(screen, std::string("服务器出错"));
        break;
    case 401:
        alertShow(screen, std::string("您没有登录，请先登录"));
        break;
    default:
        alertShow(screen, std::string("网络连接错误"));
        break;
    }
}

// --- the rest

void bringBubbleViewToFront(QKBaseViewCTL& screen)
{
    auto host = screen.view();
    // Raised again after the loop so that it ends on top. With a main bubble A below another
    // bubble B, the loop leaves them as A, B and the last step turns that into B, A.
    std::shared_ptr<View> main;
    const auto subviews = host->subviews(); // bringing to the front reorders the list
    for (const auto& view : subviews) {
        auto bubble = std::dynamic_pointer_cast<KestoBubblePopupView>(view);
        if (!bubble) continue;
        host->bringSubviewToFront(bubble.get());
        if (bubble->isMainTouchView()) main = bubble;
    }
    if (main) host->bringSubviewToFront(main.get());
}

void addTopHorizontalLine(QKBaseViewCTL& screen)
{
    auto host = screen.view();
    auto line = Layer::make();
    // The width is taken once, so call this when the view has its final size; the layer does not
    // follow a later change.
    line->setFrame(Rect::make(0, 0, host->frame().size.width, 4));
    line->setContents(picture("bundle://top_horizontal_line@2x.png"));
    host->layer()->addSublayer(line);
}

std::string getNoNetworkHtml(const Value&)
{
    std::string html = "<body>";
    // The page has no style sheet: line breaks push the text down and the hard spaces below indent
    // it.
    for (int i = 0; i < 17; ++i)
        html += "<br>";
    html += "<font size=\"8\" color=\"gray\">";
    for (int i = 0; i < 5; ++i)
        html += "&nbsp;";
    html += "亲，页面加载失败！</font><br><br> <font size=\"6\" color=\"gray\">";
    for (int i = 0; i < 7; ++i)
        html += "&nbsp;";
    html += "此页面无法展示，请检查您的网络连接，或稍后重试。</font></body>";
    return html;
}

namespace {

// Every "ttid", whatever its case, becomes "__temp__".
std::string maskTtid(const std::string& address)
{
    std::string out;
    out.reserve(address.size());
    // Looks at four bytes at a time; the last three are too few to match and are copied as they
    // are. "aTtIdb" becomes "a__temp__b", and what was put in is not scanned again.
    for (std::size_t i = 0; i < address.size();) {
        if (i + 4 <= address.size()) {
            std::string piece = address.substr(i, 4);
            // The cast matters: std::tolower is undefined for negative values, which the bytes of
            // non-ASCII text can be where char is signed.
            for (auto& c : piece)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (piece == "ttid") {
                out += "__temp__";
                i += 4;
                continue;
            }
        }
        out += address[i++];
    }
    return out;
}

std::optional<std::string> cityId()
{
    return KestoCurrentCityId();
}

} // namespace

// Turns a page address into one that carries the app's details as query parameters. Addresses
// containing the out-link host are returned untouched, so they get none of them.
std::string serverFeedBackUrlString(const std::string& address, const std::optional<std::string>& dealId,
    std::int32_t cType, const std::optional<std::string>& cId)
{
    const std::string outLinkHost = QKHostSettings::sharedInstance().hostForKey(QKHostKey::OutLinkHost);
    // The emptiness test is needed because an empty string is found in every address, which would
    // stop the parameters from ever being added.
    if (!outLinkHost.empty() && address.find(outLinkHost) != std::string::npos) return address;
    // Done before the app's parameters are added, so that only the caller's part of the address is
    // masked.
    std::string url = maskTtid(address);
    auto& model = KestoDataModelSingleton::sharedInstance();
    // Without an address the literal text "(null)" is sent, so deviceId is "(null)" and sid is
    // "t(null)".
    const std::string mac = model.macAddress().value_or("(null)");
    // Starts the query or continues it: "page" becomes "page?type=web...", and "page?a=1" becomes
    // "page?a=1&type=web...". The parameters after it can then all begin with "&".
    url += stringWithFormat("%@type=web&sjs=1&platform=iPhone&source=kesto_app",
        Value(url.find('?') == std::string::npos ? "?" : "&"));
    url += stringWithFormat("&version=%@", Value(model.currentVersion()));
    url += stringWithFormat("&channelId=%@", Value(model.partner()));
    url += stringWithFormat("&deviceId=%@", Value(mac));
    url += stringWithFormat("&dealId=%@", Value(dealId));
    url += stringWithFormat("&sid=%@", Value("t" + mac));
    // Left out when there is no user or the user has no invite code. cityId and cId are likewise
    // added only when there is a value.
    if (const auto& user = model.user(); user && user->inviteCode)
        url += stringWithFormat("&mId=%@", Value(*user->inviteCode));
    url += "&sche=quilla";
    if (auto city = cityId()) url += "&cityId=" + *city;
    url += stringWithFormat("&cType=%d", Value(cType));
    if (cId && !cId->empty()) url += "&cId=" + *cId;
    const auto& s = platform::screen();
    // In pixels, not points: a screen of 375 by 667 at scale 2 gives 750X1334.
    url += stringWithFormat("&resolution=%gX%g", Value(s.width * s.scale), Value(s.height * s.scale));
    return url;
}

// The framework reaches the app's loaders, tips and error handling through these shared hooks.
// Running it again just sets the same functions.
void installKestoScreenHelpers()
{
    auto& helpers = QKScreenHelpers::shared();
    helpers.showPageLoading = [](QKBaseViewCTL& screen, bool show) { showPageLoading(screen, show); };
    // Shown in the screen's own view, under its bar, and without a callback, so the close button
    // is not revealed.
    helpers.showPopupLoading = [](QKBaseViewCTL& screen, const std::optional<std::string>& text) {
        showPopupLoadingView(screen, text, false);
    };
    helpers.hidePopupLoading = [](QKBaseViewCTL& screen) { hidePopupLoadingView(screen); };
    helpers.hidePageTip = [](QKBaseViewCTL& screen) { hidePageTip(screen); };
    // Goes through the free function rather than the standard answer, so a screen's own dealError
    // also handles errors raised by the framework.
    helpers.dealError
        = [](QKBaseViewCTL& screen, const QKErrorDescriptionPtr& error) { dealError(screen, error); };
}
