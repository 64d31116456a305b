#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Common/QKSimpleSegue.h"
#include "platform/foundation/Value.h"

// The target of a forward dictionary: "Storyboard@Identifier" (both parts trimmed), or a
// bare storyboard name taken as it stands for the storyboard's first screen.
inline constexpr const char* QKVForwardSegueIdentifierKey = "_standard_identifier";
inline constexpr const char* QKNavigationCTLPageTagKey = "QKNavigationCTLPageTagKey";

// Opens the screen a forward dictionary names: loads it from the storyboard registry,
// hands it the whole dictionary, and pushes it or presents it modally. Main thread.
class QKForwardSegue : public QKSimpleSegue {
public:
    using QKSimpleSegue::QKSimpleSegue;

    // The storyboard's screen under the identifier, or its first screen for nullopt;
    // nullptr when the registry has neither.
    static std::shared_ptr<platform::ViewController> LoadViewControllerFromStoryboard(
        const std::string& storyboard, const std::optional<std::string>& identifier);

    // The storyboard name and identifier of an identifier text; nullopt for a text that
    // names nothing (empty, reserved "inner" names, more than one "@").
    struct Target {
        std::string storyboard;
        std::optional<std::string> identifier;
    };
    static std::optional<Target> resolveIdentifier(const std::string& text);

    // True when a screen was shown; false, and nothing shown, when the dictionary names no
    // usable target (not a dictionary, no or wrong-typed identifier, unknown screen, no
    // navigation controller to push on). A modal screen is always presented animated.
    static bool ForwardTo(const platform::Value& params,
        const std::shared_ptr<platform::ViewController>& source, bool animated);
    static bool ForwardTo(
        const platform::Value& params, const std::shared_ptr<platform::ViewController>& source)
    {
        return ForwardTo(params, source, true);
    }

    // The segue's identifier names the target; when it names none, the storyboard's own
    // destination opens as a simple segue.
    void perform() override;
};
