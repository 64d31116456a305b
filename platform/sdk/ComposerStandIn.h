#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"

namespace platform {

// What the text-message and mail composers share: a composer is presented with a
// completion, which hears the outcome once, on the main run loop: the settings' outcome
// at once, or the one a test hands to finish(). Every presented composer is recorded.
template <class Composer, class Result, class Settings> class ComposerStandIn : public Object {
public:
    using Completion = std::function<void(Result)>;

    static Settings& settings() { return Singleton<State>::shared().settings; }
    static std::vector<std::shared_ptr<Composer>>& presented() { return Singleton<State>::shared().presented; }

    void present(Completion completion)
    {
        completion_ = std::move(completion);
        auto self = std::static_pointer_cast<Composer>(shared_from_this());
        presented().push_back(self);
        if (const std::optional<Result> outcome = settings().outcome) {
            std::weak_ptr<Composer> weak = self;
            RunLoop::main().post([weak, result = *outcome] {
                if (auto shown = weak.lock()) shown->finish(result);
            });
        }
    }
    bool isPresented() const { return static_cast<bool>(completion_); }
    // Ends a composer that waits (tests).
    void finish(Result result)
    {
        auto completion = std::move(completion_);
        completion_ = nullptr;
        if (completion) completion(result);
    }

private:
    struct State {
        Settings settings;
        std::vector<std::shared_ptr<Composer>> presented;
    };
    Completion completion_;
};

} // namespace platform
