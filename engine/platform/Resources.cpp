#include "engine/platform/Resources.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/platform/ConfinedPath.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 4> kExtensions{".json", ".txt", ".bytes", ""};

void Refuse(std::string_view path) {
    Debug::LogWarning("Resources: refused a path outside the resource root: " + std::string(path));
}

struct FileDescriptor {
    int fd = -1;
    explicit FileDescriptor(int fd_) : fd(fd_) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
};

// Opens `relative` under the directory `root` only if it stays there, symlinks included: the kernel
// refuses with EXDEV what would leave (and absolute symlinks), ENOSYS where it cannot tell.
int OpenBeneath(int root, const std::string& relative) {
#ifdef SYS_openat2
    open_how how{};
    how.flags = O_RDONLY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    return static_cast<int>(::syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how));
#else
    errno = ENOSYS;
    return -1;
#endif
}

// A regular file's whole content read into `buffer` from its start, in one sized read (more only if it
// grew meanwhile); `slack` bytes of the buffer stay past the content. The buffer only grows, so a kept
// one is filled again without clearing. Returns the content's length.
std::optional<std::size_t> ReadRegularInto(int fd, std::string& buffer, std::size_t slack) {
    struct stat facts {};
    if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode)) return std::nullopt;
    // One byte beyond the expected size, so that the end of file shows in the second read.
    const std::size_t expected = static_cast<std::size_t>(facts.st_size) + 1 + slack;
    if (buffer.size() < expected) buffer.resize(expected);
    std::size_t filled = 0;
    for (;;) {
        if (buffer.size() - filled <= slack) buffer.resize(buffer.size() + 4096);
        const std::size_t asked = buffer.size() - slack - filled;
        const ssize_t got = ::read(fd, buffer.data() + filled, asked);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        // The size it had, and no byte beyond: the end, without a read that only says so.
        if (filled == static_cast<std::size_t>(facts.st_size) && static_cast<std::size_t>(got) < asked) break;
    }
    return filled;
}

std::optional<std::string> ReadRegular(int fd) {
    std::string text;
    auto length = ReadRegularInto(fd, text, 0);
    if (!length) return std::nullopt;
    text.resize(*length);
    return text;
}

// The root in use, without a copy.
const std::filesystem::path& RootPath() {
    Runtime* runtime = Runtime::Current();
    if (runtime && !runtime->options().resourceRoot.empty()) return runtime->options().resourceRoot;
    static const std::filesystem::path fallback = SC_DEFAULT_RESOURCE_ROOT;
    return fallback;
}

int OpenRoot(const std::filesystem::path& root) { return ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); }

// The root kept open for the thread while a KeepRootOpen lives there.
struct KeptRoot {
    int holders = 0;
    int fd = -1;
    std::string path;  // the root it was opened for

    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        path.clear();
    }
    // The kept root's descriptor for `root`, opened on first use and again when the root changed.
    int For(const std::filesystem::path& root) {
        if (fd < 0 || path != root.native()) {
            Close();
            fd = OpenRoot(root);
            if (fd >= 0) path = root.native();
        }
        return fd;
    }
};
thread_local KeptRoot keptRoot;

// The resource's file under the root, opened beneath it, handed to `read` (which gives none when it
// cannot read it, and the next candidate is tried).
template <class Read>
auto LoadWith(std::string_view path, Read read) -> decltype(read(0)) {
    if (!IsConfinedForm(path)) {
        Refuse(path);
        return std::nullopt;
    }
    // The root is opened once per load and every candidate is opened beneath it: no path resolution
    // per file in user space.
    const std::filesystem::path& rootPath = RootPath();
    FileDescriptor own(keptRoot.holders > 0 ? -1 : OpenRoot(rootPath));
    const int base = keptRoot.holders > 0 ? keptRoot.For(rootPath) : own.fd;
    if (base < 0) return std::nullopt;
    // Kept between loads: a load of many tables builds their names in the same buffer.
    thread_local std::string name;
    for (std::string_view extension : kExtensions) {
        name.assign(path).append(extension);
        FileDescriptor file(OpenBeneath(base, name));
        if (file.fd >= 0) {
            if (auto text = read(file.fd)) return text;
            continue;
        }
        if (errno != EXDEV && errno != ENOSYS) continue;  // missing, or not a readable file
        // An absolute symlink, one that leaves, or no kernel check: resolve it by hand.
        std::error_code error;
        const std::filesystem::path canonicalRoot = std::filesystem::weakly_canonical(rootPath, error);
        if (error) return std::nullopt;
        const std::filesystem::path candidate = canonicalRoot / name;
        if (!std::filesystem::is_regular_file(candidate, error)) continue;
        const std::filesystem::path resolved = std::filesystem::canonical(candidate, error);
        if (error) continue;
        if (!IsInside(resolved, canonicalRoot)) {
            Refuse(path);
            return std::nullopt;
        }
        FileDescriptor target(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC));
        if (target.fd < 0) continue;
        if (auto text = read(target.fd)) return text;
    }
    return std::nullopt;
}

}  // namespace

Resources::KeepRootOpen::KeepRootOpen() { ++keptRoot.holders; }

Resources::KeepRootOpen::~KeepRootOpen() {
    if (--keptRoot.holders == 0) keptRoot.Close();
}

std::filesystem::path Resources::root() { return RootPath(); }

void Resources::SetRoot(std::filesystem::path root) {
    if (Runtime* runtime = Runtime::Current()) runtime->options().resourceRoot = std::move(root);
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) return std::nullopt;
    return ReadRegular(file.fd);
}

std::optional<std::string> Resources::LoadText(std::string_view path) { return LoadWith(path, ReadRegular); }

std::optional<std::string_view> Resources::LoadTextInto(std::string_view path, std::string& buffer, std::size_t slack) {
    return LoadWith(path, [&](int fd) -> std::optional<std::string_view> {
        auto length = ReadRegularInto(fd, buffer, slack);
        if (!length) return std::nullopt;
        return std::string_view(buffer.data(), *length);
    });
}

}  // namespace engine
