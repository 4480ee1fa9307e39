#pragma once
// Unpacks a zip archive into a folder and nowhere else. Every entry name is checked before anything is
// written: one that is absolute, climbs with "..", holds a NUL or would resolve outside the folder
// (through a symlink already there) refuses the whole archive, so a hostile archive writes nothing.
// Entries are written as plain files and folders only; links and modes in the archive are ignored.

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct ZipExtractResult {
    std::string error;         // empty on success
    std::uint64_t entries = 0;  // entries in the archive (also on failure, once it opened)
    std::uint64_t written = 0;  // bytes written

    bool ok() const { return error.empty(); }
};

// The number of entries, or -1 with `error` set when the file is not a readable zip archive.
std::int64_t ZipEntryCount(const std::filesystem::path& archive, std::string* error = nullptr);

// Extracts every entry of `archive` below `folder` (made when missing). An archive of zero entries
// succeeds and writes nothing, not even the folder.
ZipExtractResult ExtractZip(const std::filesystem::path& archive, const std::filesystem::path& folder);

}  // namespace engine
