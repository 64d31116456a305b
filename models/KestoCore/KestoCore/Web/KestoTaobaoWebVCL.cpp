/*
 * Lays a tip bar over the foot of the web page and shows or hides it after each finished load.
 * loadView() builds the bar, viewDidLoad() hides it, and webViewDidFinishLoad() asks the page
 * whether it holds a login form. The bar has three states: hidden, shown, and taken out of the
 * view tree by its close button, from which it does not return.
 */
#include "models/KestoCore/KestoCore/Web/KestoTaobaoWebVCL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Web/QKProgressBarWebView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoTaobaoWebVCL> KestoTaobaoWebVCL::make()
{
    return makeShared<KestoTaobaoWebVCL>();
}

void KestoTaobaoWebVCL::loadView()
{
    KestoBaseWebVCL::loadView();
    // The scene's tip: at the bottom of the page, over the web view, above the toolbar.
    const Rect page = webView() ? webView()->frame() : view()->bounds();
    // A page that starts at 64 and is 372 high ends at 436, so the tip spans 382 to 426 and leaves
    // 10 points below it. On a 320 wide page it is 300 wide, with the text from 48 to 258 and the
    // close button from 260 to 296.
    auto tip = View::make(Rect {10, page.origin.y + page.size.height - 54, page.size.width - 20, 44});
    tip->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    auto background = ImageView::make(tip->bounds());
    background->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    auto icon = QKImageView::make(Rect {6, 4, 36, 36});
    auto text = Label::make(Rect {48, 0, tip->bounds().size.width - 90, 44});
    text->setFont(Font::systemFont(14));
    text->setBackgroundColor(Color::clear());
    auto close = Button::make(Rect {tip->bounds().size.width - 40, 4, 36, 36});
    close->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    // The background goes in first so that it lies behind the icon, text and button.
    tip->addSubview(background);
    tip->addSubview(icon);
    tip->addSubview(text);
    tip->addSubview(close);
    view()->addSubview(tip);
    // These members are weak: the view tree owns the tip and its parts.
    cheapenView_ = tip;
    cheapenBGImageView_ = background;
    cheapenIcon_ = icon;
    cheapLabel_ = text;
    cheapenButton_ = close;
}

void KestoTaobaoWebVCL::viewDidLoad()
{
    KestoBaseWebVCL::viewDidLoad();
    addBackButtonToNavigator(*this);
    if (auto tip = cheapenView()) tip->setHidden(true);
}

void KestoTaobaoWebVCL::webViewDidFinishLoad(WebView& webView)
{
    KestoBaseWebVCL::webViewDidFinishLoad(webView);
    // The answer is compared as text, so an empty or different result counts as no form.
    if (KestoUtil::addTaobaoLoginTip(webView) == "true") {
        displayBottomTips(loginTip);
        return;
    }
    auto tip = cheapenView();
    auto text = cheapLabel();
    // Only the login text is hidden here; a tip with other words stays until it is closed or its
    // text is replaced.
    if (tip && !tip->isHidden() && text && text->text() == loginTip) tip->setHidden(true);
}

void KestoTaobaoWebVCL::displayBottomTips(const std::string& text)
{
    auto tip = cheapenView();
    // Closed for good: a tip taken out of the view tree is not shown again.
    if (!tip || !tip->superview()) return;
    // Colours and pictures are set each time the tip comes out of hiding; a tip already on show
    // only gets its new text.
    if (tip->isHidden()) {
        auto cache = QKURLCache::sharedCache();
        tip->setBackgroundColor(Color::clear());
        if (auto icon = cheapenIcon()) {
            icon->setBackgroundColor(Color::clear());
            icon->setDefaultImage(cache->imageForURL("bundle://tip_give_point_left_octopus@2x.png"));
        }
        if (auto close = cheapenButton()) {
            close->setBackgroundColor(Color::clear());
            close->setImage(cache->imageForURL("bundle://tip_give_point_close_btn@2x.png"), ControlStateNormal);
            // The button belongs to this screen's own view tree, so a strong capture would keep
            // the screen alive through itself.
            std::weak_ptr<KestoTaobaoWebVCL> weak = weakAs<KestoTaobaoWebVCL>();
            // This branch can run many times, so the former handler is dropped before the new one
            // is added.
            close->removeTarget(this);
            close->addTarget(
                [weak](Control&) {
                    if (auto self = weak.lock()) self->removeTipFromWebView();
                },
                ControlEventTouchUpInside, this);
        }
        if (auto background = cheapenBGImageView())
            if (auto picture = cache->imageForURL("bundle://tip_border_bg@2x.png"))
                background->setImage(picture->resizableImageWithCapInsets(EdgeInsets::make(10, 10, 10, 10)));
        if (auto label = cheapLabel()) label->setTextColor(Color::make(1.0 / 3, 1.0 / 3, 1.0 / 3)); // dark grey
    }
    tip->setHidden(false);
    if (auto label = cheapLabel()) label->setText(text);
}

void KestoTaobaoWebVCL::removeTipFromWebView()
{
    // Kept, out of the tree: the close button that calls this lives in it.
    removedTip_ = cheapenView();
    // The tip is not hidden, only detached; its missing superview is what displayBottomTips()
    // checks before it shows anything.
    if (removedTip_) removedTip_->removeFromSuperview();
}
