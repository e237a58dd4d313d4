#pragma once
// printf layouts into a string: the file formats are given as printf formats
// ("%6.2f", "%06d", "% 8.4f"), so they are written with printf itself.

#include <string>

namespace kiv {

std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace kiv
