/*
 * Creates shared transition animations, moving the kind and direction texts into them.
 */
#include "platform/ui/TransitionAnimation.h"

namespace platform {

std::shared_ptr<TransitionAnimation> TransitionAnimation::make(std::string type, std::string subtype)
{
    return makeShared<TransitionAnimation>(std::move(type), std::move(subtype));
}

} // namespace platform
