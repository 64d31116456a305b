#pragma once

#include <optional>
#include <string>

namespace platform {

// The general pasteboard: one text shared by the whole app (nothing leaves the process).
// Main thread.
class Pasteboard {
public:
    static Pasteboard& generalPasteboard();

    const std::optional<std::string>& string() const { return string_; }
    void setString(std::optional<std::string> text) { string_ = std::move(text); }

private:
    std::optional<std::string> string_;
};

} // namespace platform
