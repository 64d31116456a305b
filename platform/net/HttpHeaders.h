#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Header fields in the order they came, names compared without regard to case. A name
// may appear more than once (Set-Cookie); every value is kept.
class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    // Appends a field, keeping any earlier ones of the same name.
    void add(std::string name, std::string value);
    // Replaces every field of that name with one.
    void set(std::string name, std::string value);
    void remove(std::string_view name);
    void clear() { fields_.clear(); }

    // The first value of the name; nullopt when absent.
    std::optional<std::string> value(std::string_view name) const;
    std::vector<std::string> values(std::string_view name) const;
    bool contains(std::string_view name) const { return value(name).has_value(); }

    const std::vector<Field>& fields() const { return fields_; }
    std::size_t size() const { return fields_.size(); }
    bool empty() const { return fields_.empty(); }

private:
    std::vector<Field> fields_;
};

} // namespace platform
