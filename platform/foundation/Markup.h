#pragma once

#include <string>
#include <string_view>

namespace platform {

// All character data of an XML text joined with nothing between (CDATA included).
// Entities of XML and the ISO 8859-1 HTML set (&nbsp; &copy; &eacute; ...) are resolved;
// nothing is loaded from outside. On malformed input, the data read up to the error.
std::string markupCharacterData(std::string_view xml);

} // namespace platform
