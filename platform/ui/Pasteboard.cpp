/*
 * Hands out the one Pasteboard that Singleton keeps for everyone.
 */
#include "platform/ui/Pasteboard.h"

#include "platform/foundation/Singleton.h"

namespace platform {

Pasteboard& Pasteboard::generalPasteboard()
{
    return Singleton<Pasteboard>::shared();
}

} // namespace platform
