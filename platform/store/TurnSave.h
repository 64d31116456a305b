#pragma once

#include <functional>
#include <memory>

namespace platform {

class ManagedObjectContext;

// Saves a context once for all the changes of one main run-loop turn. The first request
// of a turn writes its changes into the turn's transaction (ManagedObjectContext::
// saveInTurn) and posts one save of whatever the turn adds after it, ahead of that
// transaction's commit: a burst of a thousand received messages costs one round of
// statements and one commit, and the turn's fetches read through the open transaction.
// The context's own fetches see the changes not yet written. Off the main thread a
// request saves at once.
class TurnSave {
public:
    // failed: called when a save fails (the changes it did not write stay pending).
    explicit TurnSave(std::function<void(ManagedObjectContext&)> failed = {});
    // Saves and commits what is pending.
    ~TurnSave();
    TurnSave(const TurnSave&) = delete;
    TurnSave& operator=(const TurnSave&) = delete;

    void request(const std::shared_ptr<ManagedObjectContext>& context);
    // Saves and commits now what a request left pending.
    void flush();

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace platform
