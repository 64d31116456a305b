// JIDs from arbitrary bytes: parse with each part's stringprep profile, prepare again,
// compare. A parsed JID's texts parse back to the same JID, its bare JID and resource
// variants hold, and the prepared bare text of any input is stable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/net/Jid.h"

using platform::Jid;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string bare = Jid::bareOf(text);
    if (Jid::bareOf(bare) != bare) std::abort();
    const auto jid = Jid::parse(text);
    if (!jid) return 0;
    if (jid->domain().empty()) std::abort();
    const auto again = Jid::parse(jid->full());
    if (!again || !(*again == *jid)) std::abort();
    const auto bareAgain = Jid::parse(jid->bare());
    if (!bareAgain || !(*bareAgain == jid->bareJid()) || !bareAgain->resource().empty()) std::abort();
    if (bare != jid->bare()) std::abort();
    // The input read as a resource of the JID: it prepares or is refused, never half.
    if (auto other = jid->withResource(text)) {
        if (other->bare() != jid->bare()) std::abort();
        if (!(Jid::parse(other->full()) == other)) std::abort();
    }
    return 0;
}
