#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QKBaseViewCTL;
class QKErrorDescription;

// The app's page loader, pop-up loader, page tips and error sink, as screens of the
// framework reach them: the app installs its own at start-up; until then (and in the
// framework's own tests) the framework's plain loaders and text tips serve. Main thread.
struct QKScreenHelpers {
    std::function<void(QKBaseViewCTL&, bool)> showPageLoading;
    std::function<void(QKBaseViewCTL&, const std::optional<std::string>&)> showPopupLoading;
    std::function<void(QKBaseViewCTL&)> hidePopupLoading;
    std::function<void(QKBaseViewCTL&)> hidePageTip;
    std::function<void(QKBaseViewCTL&, const std::shared_ptr<QKErrorDescription>&)> dealError;

    static QKScreenHelpers& shared();
    // Back to the framework's own.
    static void reset();
};

void QKShowPageLoading(QKBaseViewCTL& screen, bool show);
void QKShowPopupLoading(QKBaseViewCTL& screen, const std::optional<std::string>& text);
void QKHidePopupLoading(QKBaseViewCTL& screen);
void QKHidePageTip(QKBaseViewCTL& screen);
void QKDealError(QKBaseViewCTL& screen, const std::shared_ptr<QKErrorDescription>& error);
