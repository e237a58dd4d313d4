#pragma once
// Texts crossing between the core and the widgets. The core keeps the bytes
// it read: Windows-1252 texts of the simulator's files, and file paths in the
// file system's own encoding (UTF-8 on Linux). A message may hold both, so a
// text that is valid UTF-8 is read as UTF-8 and any other as Latin-1, the
// single-byte reading of the Windows texts.

#include <QString>
#include <string>
#include <string_view>

namespace kiv {

QString FromCoreText(std::string_view text);
// Texts typed by the user for the core (names, titles): Latin-1, with '?'
// for characters it cannot hold.
std::string ToCoreText(const QString& text);
// A path or a file name, in the file system's encoding.
std::string ToCorePath(const QString& path);

} // namespace kiv
