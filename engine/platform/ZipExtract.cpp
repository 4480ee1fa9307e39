/*
 * Opens a zip archive read-only with libzip and unpacks it in two passes. The first pass turns
 * each entry name into a confined target path and collects a plan; the second walks that plan,
 * makes folders and streams file contents through a small buffer. The first failure ends the work
 * and leaves its text in the result. Owning pointers hold the archive and the open entry, so an
 * early return closes them too.
 */
#include "engine/platform/ZipExtract.h"

#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include <zip.h>

#include "engine/platform/ConfinedPath.h"

namespace engine {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// On failure the returned pointer is empty and error is set; on success error is left alone.
// ZIP_CHECKCONS asks libzip for extra consistency checks, so a damaged archive can be refused here
// instead of halfway through its entries.
Archive Open(const std::filesystem::path& path, std::string& error) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        zip_error_t described;
        zip_error_init_with_code(&described, code);
        error = path.filename().string() + " is not a readable zip archive: " + zip_error_strerror(&described);
        zip_error_fini(&described);
    }
    return Archive(archive);
}

struct Planned {
    zip_uint64_t index;
    std::filesystem::path target;
    bool folder;
};

}  // namespace

std::int64_t ZipEntryCount(const std::filesystem::path& archive, std::string* error) {
    std::string failure;
    Archive opened = Open(archive, failure);
    if (!opened) {
        if (error) *error = failure;
        return -1;
    }
    return zip_get_num_entries(opened.get(), 0);
}

ZipExtractResult ExtractZip(const std::filesystem::path& archive, const std::filesystem::path& folder) {
    ZipExtractResult result;
    Archive opened = Open(archive, result.error);
    if (!opened) return result;
    const zip_int64_t count = zip_get_num_entries(opened.get(), 0);
    // libzip reports an error as -1, which must not be cast to an unsigned count.
    result.entries = count > 0 ? static_cast<std::uint64_t>(count) : 0;
    if (count <= 0) return result;

    // Resolve every name first: one bad entry refuses the archive before a byte is written.
    std::vector<Planned> plan;
    plan.reserve(static_cast<std::size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(opened.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        std::string name = raw ? raw : "";
        const bool isFolder = !name.empty() && name.back() == '/';
        // Trailing slashes mark a folder but are no part of its path: "maps/town/" is checked as
        // "maps/town" with isFolder true.
        std::string relative = name;
        while (!relative.empty() && relative.back() == '/') relative.pop_back();
        std::optional<std::filesystem::path> target = ConfinedPath(folder, relative);
        if (!target) {
            result.error = "the archive entry \"" + name + "\" lies outside the target folder";
            return result;
        }
        plan.push_back({static_cast<zip_uint64_t>(i), *target, isFolder});
    }

    std::error_code fsError;
    std::filesystem::create_directories(folder, fsError);
    if (fsError) {
        result.error = "could not create " + folder.filename().string() + ": " + fsError.message();
        return result;
    }
    std::array<char, 4096> buffer{};
    for (const Planned& entry : plan) {
        if (entry.folder) {
            std::filesystem::create_directories(entry.target, fsError);
            if (fsError) {
                result.error = "could not create " + entry.target.filename().string() + ": " + fsError.message();
                return result;
            }
            continue;
        }
        // An archive need not list its folders: "a/b/c.txt" may come with no entry for "a/b/", so
        // the parent is made here.
        std::filesystem::create_directories(entry.target.parent_path(), fsError);
        if (fsError) {
            result.error = "could not create the folder of " + entry.target.filename().string() + ": " + fsError.message();
            return result;
        }
        // Opening by index rather than by name gives each entry its own data even when two share a
        // name; the later one then overwrites the earlier file.
        std::unique_ptr<zip_file_t, EntryCloser> in(zip_fopen_index(opened.get(), entry.index, 0));
        if (!in) {
            result.error = std::string("could not read an archive entry: ") + zip_strerror(opened.get());
            return result;
        }
        // A symlink left at the target would carry the write elsewhere: replace it, never follow it.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(entry.target, fsError))) {
            std::filesystem::remove(entry.target, fsError);
        }
        std::ofstream out(entry.target, std::ios::binary | std::ios::trunc);
        if (!out) {
            result.error = "could not write " + entry.target.filename().string();
            return result;
        }
        // An entry of 10000 bytes arrives as 4096, 4096 and 1808, then 0 for the end. A negative
        // count is a read error, by which time part of the file may be on disk.
        for (;;) {
            const zip_int64_t got = zip_fread(in.get(), buffer.data(), buffer.size());
            if (got < 0) {
                result.error = "the archive entry " + entry.target.filename().string() + " is damaged: " +
                               zip_file_strerror(in.get());
                return result;
            }
            if (got == 0) break;
            out.write(buffer.data(), static_cast<std::streamsize>(got));
            result.written += static_cast<std::uint64_t>(got);
        }
        // A failed write only sets the stream's state, and buffered bytes may not reach the file
        // until close, so the check comes after it.
        out.close();
        if (!out) {
            result.error = "could not write " + entry.target.filename().string();
            return result;
        }
    }
    return result;
}

}  // namespace engine
