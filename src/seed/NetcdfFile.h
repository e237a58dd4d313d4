#pragma once
// A netCDF file opened read-only through libnetcdf, for the one-dimensional
// integer variables of the GSHHG files. Every read says why it failed.

#include <optional>
#include <string>
#include <vector>

namespace kiv {

class NetcdfFile {
public:
    // The file, or nothing with the reason in `error`.
    static std::optional<NetcdfFile> Open(const std::string& path, std::string& error);
    ~NetcdfFile();
    NetcdfFile(NetcdfFile&& other) noexcept;
    NetcdfFile& operator=(NetcdfFile&&) = delete;
    NetcdfFile(const NetcdfFile&) = delete;
    NetcdfFile& operator=(const NetcdfFile&) = delete;

    // Every value of the variable `name`, which must be of one dimension (or
    // none), converted to int by the library; nothing with the reason in
    // `error` when it is missing, of more dimensions, or a value does not fit.
    std::optional<std::vector<int>> Ints(const std::string& name, std::string& error) const;
    // The first value of a scalar-like variable.
    std::optional<int> Int(const std::string& name, std::string& error) const;

private:
    NetcdfFile(int id, std::string path) : id_(id), path_(std::move(path)) {}
    int id_;
    std::string path_;
};

} // namespace kiv
