/*
 * Sends the screens' loader, tip and error calls through one replaceable set of functions, filled
 * with the framework's defaults on first use. The free functions look the set up at each call, so
 * a replacement counts from the next call on.
 */
#include "framework/QKUI/Common/QKScreenHelpers.h"

#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"

namespace {

QKScreenHelpers frameworkHelpers()
{
    QKScreenHelpers h;
    h.showPageLoading = [](QKBaseViewCTL& screen, bool show) { showLoading(screen, show); };
    h.showPopupLoading = [](QKBaseViewCTL& screen, const std::optional<std::string>& text) {
        showLoadingView(screen, text);
    };
    h.hidePopupLoading = [](QKBaseViewCTL& screen) { hideLoadingView(screen); };
    h.hidePageTip = [](QKBaseViewCTL& screen) { showEmpty(screen, false, std::nullopt); };
    // The default ignores the error's content: it takes the page loader away first, then shows one
    // fixed text.
    h.dealError = [](QKBaseViewCTL& screen, const std::shared_ptr<QKErrorDescription>&) {
        showLoading(screen, false);
        showTextTip(screen, std::string("网络连接错误"));
    };
    return h;
}

} // namespace

QKScreenHelpers& QKScreenHelpers::shared()
{
    static QKScreenHelpers helpers = frameworkHelpers();
    return helpers;
}

void QKScreenHelpers::reset()
{
    // Assigns into the same object, so references from shared() stay valid but lose whatever was
    // installed.
    shared() = frameworkHelpers();
}

void QKShowPageLoading(QKBaseViewCTL& screen, bool show)
{
    // Calling an empty std::function throws std::bad_function_call, so whoever installs helpers
    // must fill each member that gets used.
    QKScreenHelpers::shared().showPageLoading(screen, show);
}

void QKShowPopupLoading(QKBaseViewCTL& screen, const std::optional<std::string>& text)
{
    QKScreenHelpers::shared().showPopupLoading(screen, text);
}

void QKHidePopupLoading(QKBaseViewCTL& screen)
{
    QKScreenHelpers::shared().hidePopupLoading(screen);
}

void QKHidePageTip(QKBaseViewCTL& screen)
{
    QKScreenHelpers::shared().hidePageTip(screen);
}

void QKDealError(QKBaseViewCTL& screen, const std::shared_ptr<QKErrorDescription>& error)
{
    QKScreenHelpers::shared().dealError(screen, error);
}
