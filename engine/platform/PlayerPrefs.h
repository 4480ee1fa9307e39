#pragma once
// The application's preference store: text keys to a 32-bit integer, a 32-bit float or a text, kept in
// memory and written to one file by Save (or DeleteAll). The file is replaced whole, through a
// temporary file that is synced before it takes the file's name, so a crash leaves the old or the new
// store, never a mix. A file that is cut short or garbled loads as an empty store: one error is logged
// and the file is kept aside as "<file>.bad" for a look later.
//
// Until Open names a file the store lives in memory only. Main thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    // Binds the store to `file` and loads it (an absent file is an empty store). Entries held before
    // are dropped.
    static void Open(std::filesystem::path file);
    // Open of "PlayerPrefs.dat" in the application's persistent folder.
    static void OpenDefault();
    // Back to an empty store in memory only, with no file.
    static void Close();
    static const std::filesystem::path& File();

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Empties the store and writes the empty store to its file.
    static void DeleteAll();

    // `defaultValue` for an absent key or one that holds another type.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // Writes the store to its file; false (logged) when it could not be written, the old file then
    // stays as it was. True without a file.
    static bool Save();
};

}  // namespace engine
