/*
 * Builds one report line and renames the file through the error-code calls, so a failed rename
 * raises no exception, leaves the file in place and simply goes unmentioned in the line.
 */
#include "models/KestoCore/KestoCore/Common/Model/KestoDamagedArchive.h"

#include <cstdio>
#include <filesystem>

std::string kestoSetDamagedArchiveAside(const std::string& path, std::string_view what)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string error = fs::path(path).filename().string() + " does not read back as " + std::string(what)
        + "; starting with fresh state";
    const std::string aside = path + ".damaged";
    if (!fs::exists(aside, ec)) {
        fs::rename(path, aside, ec);
        if (!ec) error += ", kept as " + aside;
    }
    std::fprintf(stderr, "%s\n", error.c_str());
    return error;
}
