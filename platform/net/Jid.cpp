#include "platform/net/Jid.h"

#include <stringprep.h>

#include <cctype>
#include <functional>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t MaxPartBytes = 1023;

std::optional<std::string> applyProfile(std::string_view part, const Stringprep_profile* profile)
{
    // Preparation can grow a text (case folding maps to longer forms); room for the worst.
    std::vector<char> buffer(part.size() * 4 + 16, '\0');
    std::copy(part.begin(), part.end(), buffer.begin());
    if (stringprep(buffer.data(), buffer.size(), STRINGPREP_NO_UNASSIGNED, profile) != STRINGPREP_OK)
        return std::nullopt;
    return std::string(buffer.data());
}

std::optional<std::string> prepare(std::string_view part, const Stringprep_profile* profile)
{
    auto out = applyProfile(part, profile);
    if (!out || out->empty() || out->size() > MaxPartBytes) return std::nullopt;
    return out;
}

// The ASCII rule of host names (letters, digits, "-" and "." between labels that are not
// empty), which nameprep leaves to its callers; an IP literal in brackets keeps its ":".
bool isHostName(std::string_view domain)
{
    const bool literal = domain.size() > 2 && domain.front() == '[' && domain.back() == ']';
    if (literal) domain = domain.substr(1, domain.size() - 2);
    else if (domain.front() == '.' || domain.back() == '.' || domain.find("..") != std::string_view::npos)
        return false;
    for (const char ch : domain) {
        const auto u = static_cast<unsigned char>(ch);
        if (u >= 0x80) continue;
        if (std::isalnum(u) || ch == '-' || ch == '.' || (literal && ch == ':')) continue;
        return false;
    }
    return true;
}

// The domain prepared. One trailing dot, typed or made by the preparation (a full-width
// stop), only names the root and is dropped, so every spelling of a domain prepares to
// the one that prepares to itself.
std::optional<std::string> prepareDomain(std::string_view part)
{
    auto out = applyProfile(part, stringprep_nameprep);
    if (!out) return std::nullopt;
    if (!out->empty() && out->back() == '.') out->pop_back();
    if (out->empty() || out->size() > MaxPartBytes || !isHostName(*out)) return std::nullopt;
    return out;
}

// Texts prepared before, on each thread: at most so many, none longer than a plain address.
constexpr std::size_t MaxCachedJids = 256;
constexpr std::size_t MaxCachedText = 256;

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view> {}(text); }
};

} // namespace

std::optional<Jid> Jid::parse(std::string_view text)
{
    // A chat names the same few addresses in every stanza: each text is prepared once.
    struct Prepared {
        std::unordered_map<std::string, std::optional<Jid>, TextHash, std::equal_to<>> byText;
    };
    thread_local Prepared cache;
    if (const auto it = cache.byText.find(text); it != cache.byText.end()) return it->second;
    auto jid = prepareJid(text);
    if (text.size() <= MaxCachedText) {
        if (cache.byText.size() >= MaxCachedJids) cache.byText.clear();
        cache.byText.emplace(std::string(text), jid);
    }
    return jid;
}

std::optional<Jid> Jid::prepareJid(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    std::string_view rest = text;
    std::optional<std::string_view> resource;
    if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
        resource = rest.substr(slash + 1);
        rest = rest.substr(0, slash);
    }
    std::optional<std::string_view> node;
    if (const auto at = rest.find('@'); at != std::string_view::npos) {
        node = rest.substr(0, at);
        rest = rest.substr(at + 1);
    }
    Jid jid;
    if (node) {
        auto prepared = prepare(*node, stringprep_xmpp_nodeprep);
        if (!prepared) return std::nullopt;
        jid.node_ = std::move(*prepared);
    }
    auto domain = prepareDomain(rest);
    if (!domain) return std::nullopt;
    jid.domain_ = std::move(*domain);
    if (resource) {
        auto prepared = prepare(*resource, stringprep_xmpp_resourceprep);
        if (!prepared) return std::nullopt;
        jid.resource_ = std::move(*prepared);
    }
    return jid;
}

std::string Jid::bareOf(std::string_view text)
{
    if (auto jid = parse(text)) return jid->bare();
    return std::string(text);
}

std::string Jid::bare() const
{
    return node_.empty() ? domain_ : node_ + "@" + domain_;
}

std::string Jid::full() const
{
    return resource_.empty() ? bare() : bare() + "/" + resource_;
}

Jid Jid::bareJid() const
{
    Jid out = *this;
    out.resource_.clear();
    return out;
}

std::optional<Jid> Jid::withResource(std::string_view resource) const
{
    auto prepared = prepare(resource, stringprep_xmpp_resourceprep);
    if (!prepared) return std::nullopt;
    Jid out = *this;
    out.resource_ = std::move(*prepared);
    return out;
}

} // namespace platform
