#include "engine/base/Debug.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<int, Debug::Sink> sinks;
    int nextToken = 1;
    std::atomic<bool> console{true};
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "log";
}

void Emit(LogLevel level, std::string_view message) {
    Registry& registry = GetRegistry();
    std::vector<Debug::Sink> sinks;
    {
        std::lock_guard lock(registry.mutex);
        sinks.reserve(registry.sinks.size());
        for (auto& [token, sink] : registry.sinks) sinks.push_back(sink);
    }
    if (registry.console.load(std::memory_order_relaxed)) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    for (auto& sink : sinks) sink(level, message);
}

}  // namespace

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
    registry.sinks.emplace(token, std::move(sink));
    return token;
}

void Debug::RemoveSink(int token) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.sinks.erase(token);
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
