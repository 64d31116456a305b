#pragma once

#include <functional>
#include <memory>

#include "framework/Network/QKBaseNetworkDelegate.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Table/QKModel.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

class QKNavigatorView;

// Present under this key (whatever its value) makes a screen modal.
inline constexpr const char* QKNavigationCTLIsModelKey = "QKNavigationCTLIsModelKey";
inline constexpr const char* QKNavigationCTLLoadFromStoryboard = "QKNavigationCTLLoadFromStoryboard";
inline constexpr const char* QKNavigationCTLForwardKey = "forwardKey";

// Posted by goBack with no object and the screen's parameters as user info: the very
// dictionary the screen was opened with, so an observer can recognise its own keys.
inline constexpr const char* QKBaseViewCTLWillGobackNotifyCation = "QKBaseViewCTLWillGobackNotifyCation";
// Posted after the platform's callbacks, with the screen as object and its parameters.
inline constexpr const char* QKBaseViewCTLDidAppearNotifyCation = "QKBaseViewCTLDidAppearNotifyCation";
inline constexpr const char* QKBaseViewCTLDidDisappearNotifyCation = "QKBaseViewCTLDidDisappearNotifyCation";

// The root of every screen: the parameters it was opened with, modal or pushed, its
// model, a custom navigation bar made on first use, and going back with values and a
// block handed to the opener. Main thread.
class QKBaseViewCTL : public platform::ViewController,
                      public QKBaseNetworkDelegate,
                      public QKModelDelegate,
                      public QKLoadingRectProvider {
public:
    // (modal, a copy of goBackParams)
    using GoBackBlock = std::function<void(bool modal, const platform::DictionaryPtr& params)>;

    explicit QKBaseViewCTL(MakeKey key)
        : ViewController(key)
    {
    }
    ~QKBaseViewCTL() override;

    // A screen of class T opened with the parameters (initWithParams on the new screen).
    template <class T = QKBaseViewCTL, class... Args>
    static std::shared_ptr<T> makeWithParams(const platform::Value& params, Args&&... args)
    {
        auto screen = platform::makeShared<T>(std::forward<Args>(args)...);
        screen->initWithParams(params);
        return screen;
    }

    // Screens that read their own keys override these and call the base first.
    virtual void initWithParams(const platform::Value& params);
    virtual void setParameters(const platform::Value& params);
    void assignParamDict(const platform::Value& params) { paramDict_ = params; }

    const platform::Value& paramDict() const { return paramDict_; }
    void setParamDict(platform::Value params) { paramDict_ = std::move(params); }
    bool isModelViewCTL() const { return isModelViewCTL_; }
    void setIsModelViewCTL(bool modal) { isModelViewCTL_ = modal; }
    const std::shared_ptr<QKModel>& model() const { return model_; }
    void setModel(std::shared_ptr<QKModel> model) { model_ = std::move(model); }
    const platform::DictionaryPtr& goBackParams() const { return goBackParams_; }
    void setGoBackParams(platform::DictionaryPtr params) { goBackParams_ = std::move(params); }
    // What the go-back block is handed: a copy, so the opener's values stay its own.
    platform::DictionaryPtr copyGoBackParams() const;
    const GoBackBlock& goBackBlock() const { return goBackBlock_; }
    void setGoBackBlock(GoBackBlock block) { goBackBlock_ = std::move(block); }
    const platform::Rect& viewRectPad() const { return viewRectPad_; }
    void setViewRectPad(const platform::Rect& rect) { viewRectPad_ = rect; }
    // The view covers the whole screen instead of the application frame.
    bool wantsFullScreenLayout() const { return wantsFullScreenLayout_; }
    void setWantsFullScreenLayout(bool full) { wantsFullScreenLayout_ = full; }

    // The custom bar, made on first read at the top of the view, which owns it.
    std::shared_ptr<QKNavigatorView> qkNavigatorView();
    void setQkNavigatorView(const std::shared_ptr<QKNavigatorView>& view) { qkNavigatorView_ = view; }

    // Runs before leaving, from goBack and from a navigation pop that runs the go-back block.
    virtual void preBackBlock() { }
    // Dismisses a modal screen (null result) or pops a pushed one (what the pop returns).
    virtual std::shared_ptr<platform::ViewController> goBack(bool animated);
    // The back button's action: goBack animated unless the screen leaves its own way.
    virtual void goBackFromNavigator() { goBack(true); }
    int currentOrientation() const;

    void loadView() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void takeParameters(const platform::Value& params);

    platform::Value paramDict_;
    bool isModelViewCTL_ = false;
    std::shared_ptr<QKModel> model_;
    std::weak_ptr<QKNavigatorView> qkNavigatorView_;
    platform::DictionaryPtr goBackParams_;
    GoBackBlock goBackBlock_;
    platform::Rect viewRectPad_;
    bool wantsFullScreenLayout_ = false;
};
