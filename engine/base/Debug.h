#pragma once
// The one logger of the process. Messages go to every attached sink; the default sink writes to stderr
// (all but debug-level messages). Control characters in a message are escaped ("\n" becomes "\\n"), so a
// message that carries outside text stays one line. Safe to call from any thread.

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Exception };

class Debug {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Detail for a developer: sinks see it, the console does not.
    static void LogDebug(std::string_view message);
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& error);
    static void LogException(std::string_view message);
    // Logs the exception that is being handled (call inside a catch block).
    static void LogCurrentException();

    // Attach a sink; returns a token for RemoveSink.
    static int AddSink(Sink sink);
    // Returns once no call of the sink is running (other than one on this thread that removes itself),
    // and none starts afterwards.
    static void RemoveSink(int token);
    // The stderr sink; tests turn it off to keep their output readable.
    static void SetConsoleEnabled(bool enabled);
};

// Records every message while alive; for tests.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    // Number of messages at the level that contain the text.
    int Count(LogLevel level, std::string_view contains = {}) const;
    void Clear();

private:
    struct State;
    State* state_;
    int token_;
    bool restoreConsole_;
};

}  // namespace engine
