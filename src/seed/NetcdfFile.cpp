/*
 * Wraps a netCDF file id so that it is closed exactly once, and reads whole variables as int
 * lists. Open yields an object only for a file that did open; Int builds on Ints, which puts the
 * path and variable name in front of the library's reason.
 */
#include "seed/NetcdfFile.h"

#include <netcdf.h>

namespace kiv {

namespace {

constexpr int kClosed = -1;

} // namespace

std::optional<NetcdfFile> NetcdfFile::Open(const std::string& path, std::string& error) {
    int id = kClosed;
    const int status = nc_open(path.c_str(), NC_NOWRITE, &id);
    if (status != NC_NOERR) {
        error = path + ": " + nc_strerror(status);
        return std::nullopt;
    }
    // The new object owns the id from here. It is moved into the optional, and the emptied
    // temporary closes nothing.
    return NetcdfFile(id, path);
}

NetcdfFile::NetcdfFile(NetcdfFile&& other) noexcept
    : id_(other.id_), path_(std::move(other.path_)) {
    // Without this both destructors would close the same id.
    other.id_ = kClosed;
}

NetcdfFile::~NetcdfFile() {
    if (id_ != kClosed) nc_close(id_);
}

std::optional<std::vector<int>> NetcdfFile::Ints(const std::string& name,
                                                 std::string& error) const {
    const auto fail = [&](const std::string& why) {
        error = path_ + ": " + name + ": " + why;
        return std::nullopt;
    };
    int variable = 0;
    if (int status = nc_inq_varid(id_, name.c_str(), &variable); status != NC_NOERR)
        return fail(nc_strerror(status));
    int dimensions = 0;
    if (int status = nc_inq_varndims(id_, variable, &dimensions); status != NC_NOERR)
        return fail(nc_strerror(status));
    if (dimensions > 1) return fail("not a list of values");
    // A variable without dimensions holds one value, so the length stays 1 for it.
    size_t length = 1;
    if (dimensions == 1) {
        int dimension = 0;
        if (int status = nc_inq_vardimid(id_, variable, &dimension); status != NC_NOERR)
            return fail(nc_strerror(status));
        if (int status = nc_inq_dimlen(id_, dimension, &length); status != NC_NOERR)
            return fail(nc_strerror(status));
    }
    // The library fills the buffer without being told its size, so it must have the full length
    // beforehand.
    std::vector<int> values(length, 0);
    // An empty list is a success here; Int turns it into an error.
    if (length == 0) return values;
    if (int status = nc_get_var_int(id_, variable, values.data()); status != NC_NOERR)
        return fail(nc_strerror(status));
    return values;
}

std::optional<int> NetcdfFile::Int(const std::string& name, std::string& error) const {
    const std::optional<std::vector<int>> values = Ints(name, error);
    if (!values) return std::nullopt;
    if (values->empty()) {
        error = path_ + ": " + name + ": no value";
        return std::nullopt;
    }
    // Further values of a longer list are ignored.
    return values->front();
}

} // namespace kiv
