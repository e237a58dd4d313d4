#pragma once
// The program's texts are the bytes of the simulator's files, in Windows-1252;
// a file that declares UTF-8 gets them converted.

#include <string>
#include <string_view>

namespace kiv {

// Each byte as its Windows-1252 character in UTF-8. The five bytes that
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1
// control characters of the same number, as Windows itself converts them.
std::string Windows1252ToUtf8(std::string_view text);

} // namespace kiv
