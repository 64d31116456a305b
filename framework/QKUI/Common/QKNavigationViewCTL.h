#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"

// A screen class known by name, as the router names the screens it opens by class.
struct QKViewControllerClass {
    std::string name;
    // A fresh screen, or null.
    std::function<std::shared_ptr<platform::ViewController>()> make;
    // The class derives from QKBaseViewCTL.
    bool isBaseViewCTL = false;

    template <class T> static QKViewControllerClass of(std::string name)
    {
        return QKViewControllerClass {
            std::move(name), [] { return platform::makeShared<T>(); }, std::is_base_of_v<QKBaseViewCTL, T>};
    }
};

// The navigation controller that opens screens by class with a parameter dictionary,
// remembering under which forward key each class was opened.
class QKNavigationViewCTL : public QKUINavigationController {
public:
    // The nib initialiser: observes screens appearing and disappearing.
    static std::shared_ptr<QKNavigationViewCTL> make();
    // Only sets the root.
    static std::shared_ptr<QKNavigationViewCTL> makeWithRoot(std::shared_ptr<platform::ViewController> root);
    explicit QKNavigationViewCTL(MakeKey key);
    ~QKNavigationViewCTL() override;

    // The name followed by the local time as "yyMMddHHmmss".
    static std::string keyFromName(const std::string& name);
    // Opens a QKBaseViewCTL class (from the storyboard named under
    // "QKNavigationCTLLoadFromStoryboard", else made in code) and pushes it; other classes
    // are ignored.
    void forwardTo(const QKViewControllerClass& screenClass, const platform::Value& params);
    // The notification's user info holds a "forwardKey" this controller gave out.
    bool canDealForward(const platform::Notification& notification) const;

    // forward key -> class name; entries stay.
    const platform::DictionaryPtr& forwordDict() const { return forwordDict_; }

    virtual void viewDidAppearFromNotification(const platform::Notification&) { }
    virtual void viewDidDisappearFromNotification(const platform::Notification&) { }

protected:
    // What the nib initialiser does; make() calls it once the controller is shared.
    void observeScreens();

private:
    platform::DictionaryPtr forwordDict_;
    bool observing_ = false;
};
