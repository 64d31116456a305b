/*
 * Records each presented composer with its completion and, when the settings name an outcome,
 * queues finish() on the main run loop, so that the completion runs only after present() has
 * returned.
 */
#include "platform/sdk/MessageComposer.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"

namespace platform {

namespace {
struct ComposerState {
    MessageComposer::Settings settings;
    std::vector<std::shared_ptr<MessageComposer>> presented;
};
} // namespace

MessageComposer::Settings& MessageComposer::settings()
{
    return Singleton<ComposerState>::shared().settings;
}

std::vector<std::shared_ptr<MessageComposer>>& MessageComposer::presented()
{
    return Singleton<ComposerState>::shared().presented;
}

void MessageComposer::present(Completion completion)
{
    completion_ = std::move(completion);
    presented().push_back(std::static_pointer_cast<MessageComposer>(shared_from_this()));
    if (const auto outcome = settings().outcome) {
        // Held weakly, so a queued outcome does nothing for a composer that is gone by then.
        std::weak_ptr<MessageComposer> weak = std::static_pointer_cast<MessageComposer>(shared_from_this());
        RunLoop::main().post([weak, result = *outcome] {
            if (auto self = weak.lock()) self->finish(result);
        });
    }
}

void MessageComposer::finish(Result result)
{
    // Emptied before the call, so a second finish() reports nothing and a present() made inside
    // the completion keeps its new one.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) completion(result);
}

} // namespace platform
