#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An XMPP address, node@domain/resource, each part prepared by its stringprep profile
// (nodeprep, nameprep, resourceprep), so case variants of one address compare equal.
class Jid {
public:
    // nullopt when a part fails its preparation, is empty where its separator stands,
    // or is longer than 1023 bytes once prepared; or when the domain is missing.
    static std::optional<Jid> parse(std::string_view text);
    // The prepared bare text of a JID, or the text as given when it is no JID.
    static std::string bareOf(std::string_view text);

    const std::string& node() const { return node_; }
    const std::string& domain() const { return domain_; }
    const std::string& resource() const { return resource_; }

    // node@domain (domain alone without a node)
    std::string bare() const;
    // bare() + "/" + resource when there is one
    std::string full() const;
    Jid bareJid() const;
    // The same address with another resource; nullopt when that resource fails preparation.
    std::optional<Jid> withResource(std::string_view resource) const;

    bool operator==(const Jid& other) const = default;

private:
    Jid() = default;
    static std::optional<Jid> prepareJid(std::string_view text);
    std::string node_;
    std::string domain_;
    std::string resource_;
};

} // namespace platform
