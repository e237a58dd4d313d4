#pragma once
// Text files travel between the simulator's Windows world and ours: every
// text file is written with CR LF, and every reader accepts LF and CR LF.

#include <string>
#include <string_view>
#include <vector>

namespace kiv {

// Every "\n" of `text` becomes CR LF; an existing CR LF stays as it is.
std::string ToCrLf(std::string_view text);

// The lines of `text` without their line ends (LF, CR LF or a lone CR). A
// last line without an end is kept; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);
// The same lines as views into `text`, for files too large to copy line by line.
std::vector<std::string_view> SplitLineViews(std::string_view text);

// `text` with every control character (below 0x20) as a blank: a text from a
// scenery file must not end or break the line it is written into.
std::string WithoutControls(std::string_view text);

} // namespace kiv
