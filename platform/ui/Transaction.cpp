/*
 * Keeps a stack of animation settings shared by the static methods. Getters read the top frame and
 * schedule nothing, while setters go through current(), which also arranges the end of the
 * implicit transaction. Ending a transaction seals its completion group, if it has one.
 */
#include "platform/ui/Transaction.h"

#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"

namespace platform {

namespace {

struct Frame {
    bool disableActions = false;
    double duration = 0.25;
    TimingFunction timing = TimingFunction::defaultTiming();
    std::shared_ptr<AnimationCompletionGroup> group;
};

struct Stack {
    // The first frame is the implicit transaction and is never popped, so back() is valid at any
    // time.
    std::vector<Frame> frames {Frame {}};
    bool implicitEndPosted = false;
};

Stack& stack()
{
    static Stack s;
    return s;
}

// Touching the implicit transaction ends it at the next run of the loop.
Frame& current()
{
    Stack& s = stack();
    // The flag allows one pending end at a time, however many settings change before the loop
    // runs.
    if (s.frames.size() == 1 && !s.implicitEndPosted) {
        s.implicitEndPosted = true;
        RunLoop::main().post([] {
            Stack& st = stack();
            st.implicitEndPosted = false;
            if (st.frames.empty()) return;
            auto group = std::move(st.frames.front().group);
            // Settings are reset before the group is sealed, so anything sealing sets off finds a
            // fresh frame.
            st.frames.front() = Frame {};
            if (group) group->seal();
        });
    }
    return s.frames.back();
}

} // namespace

void Transaction::begin()
{
    Frame next = stack().frames.back();
    // Settings are inherited but the completion group is not: the outer block does not wait for
    // animations added in here.
    next.group.reset();
    stack().frames.push_back(std::move(next));
}

void Transaction::commit()
{
    Stack& s = stack();
    // A commit without a begin is ignored.
    if (s.frames.size() <= 1) return;
    auto group = std::move(s.frames.back().group);
    s.frames.pop_back();
    if (group) group->seal();
}

bool Transaction::disableActions()
{
    return stack().frames.back().disableActions;
}

void Transaction::setDisableActions(bool disable)
{
    current().disableActions = disable;
}

double Transaction::animationDuration()
{
    return stack().frames.back().duration;
}

void Transaction::setAnimationDuration(double seconds)
{
    current().duration = seconds > 0 ? seconds : 0;
}

TimingFunction Transaction::animationTimingFunction()
{
    return stack().frames.back().timing;
}

void Transaction::setAnimationTimingFunction(TimingFunction timing)
{
    current().timing = timing;
}

void Transaction::setCompletionBlock(std::function<void()> completion)
{
    Frame& frame = current();
    // A second block does not replace the first: the earlier group closes with the animations it
    // has, and later ones join the new group.
    if (frame.group) frame.group->seal();
    frame.group = std::make_shared<AnimationCompletionGroup>([completion = std::move(completion)](bool) {
        if (completion) completion();
    });
}

std::shared_ptr<AnimationCompletionGroup> Transaction::currentCompletionGroup()
{
    return stack().frames.back().group;
}

} // namespace platform
