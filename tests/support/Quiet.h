#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/ui/WebView.h"
#include "tests/support/Await.h"

// Quiet points for checks that nothing more arrives (header only: for tests that link the
// network and the UI layers).

// Every request the HTTP client has started is answered and its callback has run, also
// those that the answers' work started.
inline bool waitForClientQuiet()
{
    return waitForQuiet([] { return platform::HttpClient::shared().pendingCount() == 0; });
}

// The web engine has answered a script sent after everything before it, twice, so what
// the first answer's work caused is in too. The engine keeps the order of its messages.
inline bool waitForEngineQuiet(platform::WebView& view)
{
    std::shared_ptr<bool> answered;
    return waitForQuiet([&] {
        if (answered && *answered) {
            answered.reset();
            return true;
        }
        if (!answered) {
            answered = std::make_shared<bool>(false);
            view.evaluateJavaScript("0", [answered](std::string) { *answered = true; });
        }
        return false;
    });
}
