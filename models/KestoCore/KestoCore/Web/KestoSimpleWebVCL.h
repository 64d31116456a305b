/*
 * Declares a web screen that keeps its two possible page sources as optionals, so a parameter that
 * was not given can be told from one that was.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"
#include "platform/ui/WebView.h"

// A bare page without toolbar or bridge: "urlString", else the application's page file
// "htmlFileName" (type "html"). "QKVWebViewCTL@KestoSimpleWebVCL".
class KestoSimpleWebVCL : public KestoVCL {
public:
    using KestoVCL::KestoVCL;
    static std::shared_ptr<KestoSimpleWebVCL> make();

    // To be called before the view loads; a later call changes the stored values but loads
    // nothing.
    void setParameters(const platform::Value& params) override;
    void loadView() override;
    void viewDidLoad() override;

    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    const std::optional<std::string>& urlString() const { return urlString_; }
    const std::optional<std::string>& htmlFileName() const { return htmlFileName_; }

private:
    // Null until loadView() has run.
    std::shared_ptr<platform::WebView> webView_;
    std::optional<std::string> urlString_;
    std::optional<std::string> htmlFileName_;
};
