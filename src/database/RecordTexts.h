#pragma once
// A record's ident and name as texts: the fields are NUL-terminated, but a
// record from a damaged file may fill its field to the end.

#include "database/NavaidRecord.h"

#include <cstring>
#include <string_view>

namespace kiv {

inline std::string_view RecordIdent(const NavaidRecord& record) {
    return {record.ident, strnlen(record.ident, sizeof record.ident)};
}

inline std::string_view RecordName(const NavaidRecord& record) {
    return {record.name, strnlen(record.name, sizeof record.name)};
}

} // namespace kiv
