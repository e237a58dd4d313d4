#pragma once

#include <string>
#include <string_view>

namespace kiv {

// A text attribute value of the XML dump: leading and trailing blanks
// removed, then "&", "'", the double quote, "<" and ">" written as entity
// references, and the Windows-1252 bytes as UTF-8, which the document
// declares. Control characters, which XML does not allow, become blanks first.
std::string EscapeXml(std::string_view text);

} // namespace kiv
