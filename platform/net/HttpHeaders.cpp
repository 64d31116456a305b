/*
 * Keeps the fields in one flat vector and finds them by linear scans that ignore ASCII case, so
 * order and duplicates survive.
 */
#include "platform/net/HttpHeaders.h"

#include <algorithm>

#include "platform/foundation/Text.h"

namespace platform {

namespace {
bool sameName(std::string_view a, std::string_view b)
{
    // The size test comes first because std::equal reads as many bytes of b as a has. Only A to Z
    // fold: 'A' (65) + 32 is 'a' (97).
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
    });
}
} // namespace

void HttpHeaders::add(std::string name, std::string value)
{
    fields_.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::set(std::string name, std::string value)
{
    // Removing after the add would erase the new field too. The replacement goes to the end, not
    // to the old position.
    remove(name);
    add(std::move(name), std::move(value));
}

void HttpHeaders::remove(std::string_view name)
{
    std::erase_if(fields_, [&](const Field& field) { return sameName(field.first, name); });
}

std::optional<std::string> HttpHeaders::value(std::string_view name) const
{
    for (const auto& field : fields_)
        if (sameName(field.first, name)) return field.second;
    return std::nullopt;
}

std::vector<std::string> HttpHeaders::values(std::string_view name) const
{
    std::vector<std::string> result;
    for (const auto& field : fields_)
        if (sameName(field.first, name)) result.push_back(field.second);
    return result;
}

} // namespace platform
