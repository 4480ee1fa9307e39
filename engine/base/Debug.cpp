#include "engine/base/Debug.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// A sink stays alive while calls to it are in flight; RemoveSink waits for them, so the owner may free
// what the sink uses as soon as RemoveSink returns.
struct SinkEntry {
    explicit SinkEntry(Debug::Sink s) : sink(std::move(s)) {}
    Debug::Sink sink;
    int inFlight = 0;  // guarded by the registry's mutex
    bool removed = false;
};

struct Registry {
    std::mutex mutex;
    std::condition_variable idle;
    std::map<int, std::shared_ptr<SinkEntry>> sinks;
    int nextToken = 1;
    std::atomic<bool> console{true};
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

// The sinks this thread is calling right now: a sink that removes itself must not wait for itself.
// Linked through the callers' frames so it has no destructor: logging still works from objects
// torn down at exit, after this thread's other thread_local objects are gone.
struct Calling {
    const SinkEntry* entry;
    const Calling* outer;
};
constinit thread_local const Calling* callingNow = nullptr;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "log";
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// A message carries outside text (server answers, file contents); a line break in it must not forge a
// log line of its own, nor an escape sequence reach the terminal.
std::string Escaped(std::string_view message) {
    std::string out;
    out.reserve(message.size() + 8);
    for (char c : message) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (IsControl(c)) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    const auto byte = static_cast<unsigned char>(c);
                    out += "\\x";
                    out.push_back(kHex[byte >> 4]);
                    out.push_back(kHex[byte & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
    return out;
}

void Emit(LogLevel level, std::string_view raw) {
    std::string escaped;
    if (std::any_of(raw.begin(), raw.end(), IsControl)) escaped = Escaped(raw);
    const std::string_view message = escaped.empty() ? raw : std::string_view(escaped);

    Registry& registry = GetRegistry();
    std::vector<std::shared_ptr<SinkEntry>> sinks;
    {
        std::lock_guard lock(registry.mutex);
        sinks.reserve(registry.sinks.size());
        for (auto& [token, entry] : registry.sinks) sinks.push_back(entry);
    }
    if (level != LogLevel::Debug && registry.console.load(std::memory_order_relaxed)) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    for (auto& entry : sinks) {
        // Counted only from the start of the call: a sink that removes a later one of this very message
        // must not wait for a call that has not begun.
        {
            std::lock_guard lock(registry.mutex);
            if (entry->removed) continue;
            ++entry->inFlight;
        }
        const Calling calling{entry.get(), callingNow};
        callingNow = &calling;
        try {
            entry->sink(level, message);
        } catch (...) {
            // A throwing sink must neither block its removal nor cost the other sinks their message.
        }
        callingNow = calling.outer;
        std::lock_guard lock(registry.mutex);
        if (--entry->inFlight == 0) registry.idle.notify_all();
    }
}

}  // namespace

void Debug::LogDebug(std::string_view message) { Emit(LogLevel::Debug, message); }
void Debug::Log(std::string_view message) { Emit(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Emit(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Emit(LogLevel::Error, message); }
void Debug::LogException(const std::exception& error) { Emit(LogLevel::Exception, error.what()); }
void Debug::LogException(std::string_view message) { Emit(LogLevel::Exception, message); }

void Debug::LogCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        LogException(error);
    } catch (...) {
        LogException(std::string_view("unknown exception"));
    }
}

int Debug::AddSink(Sink sink) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    int token = registry.nextToken++;
    registry.sinks.emplace(token, std::make_shared<SinkEntry>(std::move(sink)));
    return token;
}

void Debug::RemoveSink(int token) {
    Registry& registry = GetRegistry();
    std::unique_lock lock(registry.mutex);
    auto it = registry.sinks.find(token);
    if (it == registry.sinks.end()) return;
    std::shared_ptr<SinkEntry> entry = std::move(it->second);
    registry.sinks.erase(it);
    entry->removed = true;
    int own = 0;
    for (const Calling* c = callingNow; c; c = c->outer) own += c->entry == entry.get();
    registry.idle.wait(lock, [&] { return entry->inFlight <= own; });
}

void Debug::SetConsoleEnabled(bool enabled) { GetRegistry().console.store(enabled); }

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<Entry> entries;
};

LogCapture::LogCapture(bool silenceConsole)
    : state_(new State), restoreConsole_(silenceConsole && GetRegistry().console.load()) {
    if (silenceConsole) Debug::SetConsoleEnabled(false);
    State* state = state_;
    token_ = Debug::AddSink([state](LogLevel level, std::string_view message) {
        std::lock_guard lock(state->mutex);
        state->entries.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    Debug::RemoveSink(token_);
    if (restoreConsole_) Debug::SetConsoleEnabled(true);
    delete state_;
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard lock(state_->mutex);
    return state_->entries;
}

int LogCapture::Count(LogLevel level, std::string_view contains) const {
    std::lock_guard lock(state_->mutex);
    int count = 0;
    for (const Entry& entry : state_->entries) {
        if (entry.level == level && entry.message.find(contains) != std::string::npos) ++count;
    }
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->entries.clear();
}

}  // namespace engine
