#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Text.h"
#include "platform/net/HttpRequest.h"

// Values that callers hand to a request address go in escaped, so an id or a keyword cannot
// add path segments or query entries. Decoding first keeps an already escaped value as it
// is; one that does not decode ("50%") is escaped as it stands.
inline std::string kestoQueryComponent(std::string_view text)
{
    const std::optional<std::string> decoded = platform::percentDecode(text);
    return platform::formComponentEscaped(decoded ? *decoded : text);
}

// An id list for a path or a query value: every id escaped, the "," between them kept.
inline std::string kestoQueryIdList(std::string_view text)
{
    std::string escaped;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        escaped += kestoQueryComponent(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return escaped;
        escaped += ',';
        start = comma + 1;
    }
}
