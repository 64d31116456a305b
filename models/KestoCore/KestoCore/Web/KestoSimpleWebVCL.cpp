/*
 * Shows one web page under the navigator bar, taken either from an address or from an HTML file in
 * the application bundle. The parameters must be set before the view loads, because viewDidLoad()
 * reads them once and starts the one load.
 */
#include "models/KestoCore/KestoCore/Web/KestoSimpleWebVCL.h"

#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Web/KestoBaseWebVCL.h"

using namespace platform;

std::shared_ptr<KestoSimpleWebVCL> KestoSimpleWebVCL::make()
{
    return makeShared<KestoSimpleWebVCL>();
}

void KestoSimpleWebVCL::setParameters(const Value& params)
{
    KestoVCL::setParameters(params);
    // Parameters of another type leave both earlier values as they were.
    if (!params.isDictionary()) return;
    urlString_ = params.objectForKey("urlString").optionalString();
    htmlFileName_ = params.objectForKey("htmlFileName").optionalString();
}

void KestoSimpleWebVCL::loadView()
{
    KestoVCL::loadView();
    const Size size = view()->bounds().size;
    // With a navigator bottom at 64 in a 480 high view, the page starts at 64 and is 416 high; the
    // max() stops a negative height.
    const double top = qkNavigatorView() ? qkNavigatorView()->frame().maxY() : 0;
    webView_ = WebView::make(Rect::make(0, top, size.width, std::max(0.0, size.height - top)));
    webView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view()->addSubview(webView_);
}

void KestoSimpleWebVCL::viewDidLoad()
{
    KestoVCL::viewDidLoad();
    addBackButtonToNavigator(*this);
    // The address wins when both are given; with neither, the web view stays without a load.
    if (urlString_ && !urlString_->empty()) {
        webView_->loadRequest(URLRequest(*urlString_));
    } else if (htmlFileName_ && !htmlFileName_->empty()) {
        // A missing file shows an empty page.
        webView_->loadHTMLString(KestoBundleText(*htmlFileName_, "html").value_or(""), "");
    }
}
