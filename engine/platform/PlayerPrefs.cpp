/*
 * Keeps typed values in one sorted map in memory and turns the whole map into bytes, and back, in
 * the format below. Opening sets the file path and then loads it; getters and setters touch only
 * the map, so a change reaches the disk when the store is saved. Loading accepts a file only if
 * its structure, entry count and checksum all agree, and otherwise renames it and starts empty.
 * Saving writes a temporary file beside the real one and renames it over the old.
 */
#include "engine/platform/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/base/Debug.h"
#include "engine/platform/Application.h"

// The file: a header line, then one entry after another, then a closing line with the entry count and
// a checksum of everything before it:
//     SCPREFS 1\n
//     <i|f|s> <key bytes> <value bytes>\n<key><value>\n
//     END <count> <FNV-1a of the bytes above, 16 hex digits>\n
// Lengths rather than separators, so keys and texts may hold any byte; the closing line tells a file
// cut short from a whole one.

namespace engine {
namespace {

using Value = std::variant<std::int32_t, float, std::string>;
using Entries = std::map<std::string, Value, std::less<>>;

// Parse compares these bytes exactly, so a file with another number after SCPREFS is treated as
// unreadable and moved aside.
constexpr std::string_view kHeader = "SCPREFS 1\n";

// An empty path means there is no file, and Save then has nothing to write.
struct Store {
    Entries entries;
    std::filesystem::path file;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // The cast keeps bytes above 127 from being sign-extended, which would change the hash on
        // platforms where char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

template <class N>
void AppendNumber(std::string& out, N value) {
    char buffer[32];
    // For a float, to_chars without a precision gives the shortest text that reads back as the
    // same value, so saving and loading does not drift.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

void AppendHex(std::string& out, std::uint64_t value) {
    char buffer[17];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    // Pads to the fixed 16 digits: 255 becomes "ff", so 14 zeros go in front.
    out.append(16 - static_cast<std::size_t>(end - buffer), '0');
    out.append(buffer, end);
}

// An integer 42 under the key "hp" becomes "i 2 2", a line break, "hp42" and another line break.
// The map is sorted, so equal stores give equal bytes.
std::string Serialise(const Entries& entries) {
    std::string out(kHeader);
    std::string number;
    for (const auto& [key, value] : entries) {
        std::string_view text;
        char type = 's';
        number.clear();
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            type = 'i';
            AppendNumber(number, *i);
            // This is a view into `number`, which must stay unchanged until the text has been
            // appended below.
            text = number;
        } else if (const auto* f = std::get_if<float>(&value)) {
            type = 'f';
            AppendNumber(number, *f);
            text = number;
        } else {
            text = std::get<std::string>(value);
        }
        out += type;
        out += ' ';
        AppendNumber(out, key.size());
        out += ' ';
        AppendNumber(out, text.size());
        out += '\n';
        out += key;
        out += text;
        out += '\n';
    }
    // The sum is taken before the closing line is started, so it covers the header and the entries
    // but not itself.
    const std::uint64_t sum = Fnv1a(out);
    out += "END ";
    AppendNumber(out, entries.size());
    out += ' ';
    AppendHex(out, sum);
    out += '\n';
    return out;
}

// Reads a decimal number up to `stop` and moves past the stop character.
template <class N>
bool ReadField(std::string_view& rest, char stop, N& value, int base = 10) {
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value, base);
    // Running into the end of the data is refused before `end` is read, as the stop character must
    // really be there. A number too large for its type also fails here.
    if (ec != std::errc() || end == rest.data() + rest.size() || *end != stop) return false;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()) + 1);
    return true;
}

// The entries of a whole file; none (with the reason) when it is cut short or garbled.
std::optional<Entries> Parse(std::string_view text, std::string& reason) {
    if (!text.starts_with(kHeader)) {
        reason = "no store header";
        return std::nullopt;
    }
    std::string_view rest = text.substr(kHeader.size());
    Entries entries;
    // An entry starts with a type letter and a space, so it cannot be taken for the closing line.
    // A key or text containing "END " does no harm either, since it is skipped by length.
    while (!rest.starts_with("END ")) {
        if (rest.size() < 2 || (rest[0] != 'i' && rest[0] != 'f' && rest[0] != 's') || rest[1] != ' ') {
            reason = rest.empty() ? "cut short" : "garbled entry";
            return std::nullopt;
        }
        const char type = rest[0];
        rest.remove_prefix(2);
        std::size_t keySize = 0, valueSize = 0;
        // The order matters: the key size is checked first so that the subtraction cannot wrap
        // around. The value must then be strictly shorter than what is left, leaving room for the
        // line break. With "hp42" and its line break, 5 bytes remain, 2 is less than 5 - 2, and
        // byte 4 is the break.
        if (!ReadField(rest, ' ', keySize) || !ReadField(rest, '\n', valueSize) || keySize > rest.size() ||
            valueSize >= rest.size() - keySize || rest[keySize + valueSize] != '\n') {
            reason = "cut short or garbled entry";
            return std::nullopt;
        }
        std::string key(rest.substr(0, keySize));
        const std::string_view valueText = rest.substr(keySize, valueSize);
        rest.remove_prefix(keySize + valueSize + 1);
        Value value;
        if (type == 's') {
            value = std::string(valueText);
        } else {
            std::string_view number = valueText;
            bool ok = false;
            if (type == 'i') {
                std::int32_t i = 0;
                auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), i);
                // The number must fill the whole value, so "42x" is refused rather than read as
                // 42.
                ok = ec == std::errc() && end == number.data() + number.size();
                value = i;
            } else {
                float f = 0;
                auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), f);
                ok = ec == std::errc() && end == number.data() + number.size();
                value = f;
            }
            if (!ok) {
                reason = "garbled number";
                return std::nullopt;
            }
        }
        // A repeated key keeps its later value and counts once in the comparison with the closing
        // count.
        entries.insert_or_assign(std::move(key), std::move(value));
    }
    // `rest` still points into `text`, so the distance between them is the length of everything
    // before the closing line, the same bytes Serialise hashed.
    const std::string_view body = text.substr(0, static_cast<std::size_t>(rest.data() - text.data()));
    rest.remove_prefix(4);
    std::size_t count = 0;
    std::uint64_t sum = 0;
    // Bytes after the closing line are refused too, so the file must end exactly there.
    if (!ReadField(rest, ' ', count) || !ReadField(rest, '\n', sum, 16) || !rest.empty()) {
        reason = "cut short or garbled end";
        return std::nullopt;
    }
    if (count != entries.size() || sum != Fnv1a(body)) {
        reason = "checksum does not match";
        return std::nullopt;
    }
    return entries;
}

// The map is emptied first, so each early way out leaves an empty store and never the entries of
// the file opened before.
void Load(Store& store) {
    store.entries.clear();
    std::error_code error;
    if (!std::filesystem::exists(store.file, error)) return;
    std::ifstream in(store.file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string reason = in.bad() ? "unreadable" : "";
    std::optional<Entries> entries;
    if (reason.empty()) entries = Parse(text, reason);
    if (entries) {
        store.entries = std::move(*entries);
        return;
    }
    std::filesystem::path aside = store.file;
    aside += ".bad";
    // Moving the file away keeps the next Save from overwriting it. The rename replaces an older
    // ".bad" file, so just the latest one is kept.
    std::filesystem::rename(store.file, aside, error);
    Debug::LogError("PlayerPrefs: the store file " + store.file.filename().string() + " is " + reason +
                    "; starting with an empty store" +
                    (error ? std::string(" (it could not be moved aside)") : " (kept as " + aside.filename().string() + ")"));
}

// One write may take only part of the bytes, so the loop goes on with the remainder; a call
// interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Write, sync, rename, then sync the folder so the new name itself survives a power cut.
bool WriteAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& reason) {
    std::filesystem::path temp = file;
    // The temporary file sits in the same folder because rename works only within one file system.
    // The process id keeps two processes from writing to the same temporary file.
    temp += ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // The data is synced before the rename; otherwise a power cut could leave the final name on a
    // file whose content never reached the disk.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) reason = std::strerror(errno);
    // A close error is reported only when nothing failed earlier, so the first reason is the one
    // that is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // A bare file name has no parent path, and the folder to sync is then the current one.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // The new file is already in place here, so the outcome of syncing the folder does not change
    // the result.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Null stands for both an absent key and a value of another type. The pointer leads into the map
// and must not be kept past a change to that entry.
template <class T>
const T* Find(std::string_view key) {
    const Entries& entries = TheStore().entries;
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
}

// Setting a key replaces its type along with its value, so a former text can become an integer.
// The lookup works on the view, and a key string is built just for a new entry.
template <class T>
void Set(std::string_view key, T value) {
    Entries& entries = TheStore().entries;
    if (auto it = entries.find(key); it != entries.end()) {
        it->second = std::move(value);
    } else {
        entries.emplace(std::string(key), std::move(value));
    }
}

}  // namespace

void PlayerPrefs::Open(std::filesystem::path file) {
    Store& store = TheStore();
    // The path must be stored first, as Load reads it from the store.
    store.file = std::move(file);
    Load(store);
}

void PlayerPrefs::OpenDefault() { Open(std::filesystem::path(Application::persistentDataPath()) / "PlayerPrefs.dat"); }

// Changes made since the last Save are dropped, not written.
void PlayerPrefs::Close() {
    TheStore().entries.clear();
    TheStore().file.clear();
}

const std::filesystem::path& PlayerPrefs::File() { return TheStore().file; }

bool PlayerPrefs::HasKey(std::string_view key) { return TheStore().entries.contains(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    Entries& entries = TheStore().entries;
    // Erasing by iterator lets the lookup use the view directly; before C++23, erasing by key
    // would need a std::string.
    if (auto it = entries.find(key); it != entries.end()) entries.erase(it);
}

void PlayerPrefs::DeleteAll() {
    TheStore().entries.clear();
    Save();
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const auto* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PlayerPrefs::Save() {
    const Store& store = TheStore();
    if (store.file.empty()) return true;
    std::string reason;
    // The whole store is written each time, however little has changed.
    if (WriteAtomically(store.file, Serialise(store.entries), reason)) return true;
    Debug::LogError("PlayerPrefs: could not save " + store.file.filename().string() + ": " + reason);
    return false;
}

}  // namespace engine
