#pragma once
// Core texts are Windows-1252 bytes, as the simulator's files hold them;
// XML files carry Unicode as UTF-8. These convert at that border. Every
// byte survives the round trip: the five bytes that Windows-1252 leaves
// undefined travel as the C1 control characters of the same value.

#include <string>
#include <string_view>

namespace kiv {

std::string Windows1252ToUtf8(std::string_view text);

// UTF-8 to Windows-1252; a character the code page cannot hold, and any
// byte that is not part of a valid UTF-8 sequence, becomes '?'.
std::string Utf8ToWindows1252(std::string_view text);

} // namespace kiv
