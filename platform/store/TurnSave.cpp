#include "platform/store/TurnSave.h"

#include "platform/foundation/RunLoop.h"
#include "platform/store/ManagedObjectStore.h"

namespace platform {

struct TurnSave::State {
    std::function<void(ManagedObjectContext&)> failed;
    std::weak_ptr<ManagedObjectContext> context; // the one a posted save is for
    bool posted = false;

    // inTurn: into the open transaction, whose commit is posted after this save.
    void save(bool inTurn)
    {
        posted = false;
        auto c = context.lock();
        context.reset();
        if (c) check(*c, inTurn ? c->saveInTurn() : c->save());
    }

    void check(ManagedObjectContext& c, bool saved)
    {
        if (!saved && failed) failed(c);
    }
};

TurnSave::TurnSave(std::function<void(ManagedObjectContext&)> failed)
    : state_(std::make_shared<State>())
{
    state_->failed = std::move(failed);
}

TurnSave::~TurnSave()
{
    flush();
}

void TurnSave::request(const std::shared_ptr<ManagedObjectContext>& context)
{
    if (!context) return;
    if (!RunLoop::main().isMainThread()) {
        state_->check(*context, context->save());
        return;
    }
    if (state_->posted && state_->context.lock() == context) return;
    flush(); // another context's turn
    state_->posted = true;
    state_->context = context;
    RunLoop::main().post([weak = std::weak_ptr<State>(state_)] {
        if (auto state = weak.lock(); state && state->posted) state->save(true);
    });
    state_->check(*context, context->saveInTurn());
}

void TurnSave::flush()
{
    if (state_->posted) state_->save(false);
}

} // namespace platform
