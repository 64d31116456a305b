#pragma once

#include <memory>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/Intro/QKIntroView.h"

// The first-run introduction, start window 1: over the whole application window a
// carousel of the installation's four pages, or of an upgrade's three. When it ends the
// current version is recorded as seen, "oobe" is logged and the screen goes back, by
// which the start queue goes on. Main thread.
class KestoLaunchController : public QKBaseViewCTL, public QKIntroDelegate {
public:
    static constexpr const char* className = "KestoLaunchController";
    // Makes the screen known to the router by its class name, and its nibs to the bundle.
    static void registerClass();

    explicit KestoLaunchController(MakeKey key);

    // The enter button of the last page while that page is shown.
    std::shared_ptr<platform::View> tapView() const { return tapView_.lock(); }
    std::shared_ptr<QKIntroView> introView() const { return introView_.lock(); }

    void loadView() override;
    void viewDidLoad() override;
    // Builds the panels of the sequence the version state asks for and lays the carousel
    // over the view.
    void showLaunchInView(const std::shared_ptr<platform::View>& view);
    void introductionDidChangeToPanel(QKIntroView& introView, QKIntroPanel& panel, int panelIndex) override;
    void introductionDidFinishWithType(QKIntroView& introView, int finishType) override;
    // Posts the go-back notification of the parameters and leaves the parent; no pop.
    std::shared_ptr<platform::ViewController> goBack(bool animated) override;

private:
    std::weak_ptr<platform::View> tapView_;
    std::weak_ptr<QKIntroView> introView_;
    bool ended_ = false;
};
