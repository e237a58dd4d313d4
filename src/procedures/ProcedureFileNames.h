#pragma once
// The procedure files of the program's folder.

namespace kiv {

inline constexpr const char* kMainProcedureFile = "dpstar.xml";
inline constexpr const char* kProcedureCacheFile = "dpstar.xml.c";
// Written when the user saves a plan as a procedure.
inline constexpr const char* kUserProcedureFile = "mydpstar.xml";
// Every other file whose name ends so (letters in any case) is read too.
inline constexpr const char* kProcedureFileExtension = ".xml";
// An unreadable mydpstar.xml is kept under its name with this appended
// (then "2", "3", ...) before a new one is written.
inline constexpr const char* kUnreadableFileSuffix = ".bad";

} // namespace kiv
