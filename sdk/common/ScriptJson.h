#pragma once
// The JSON of an SDK script, read with the line of everything in it, so that a fault names its line.
// A script is an object of modules; a module an object of calls; a call a list of steps, each the
// name of an outcome or an object {"outcome": name, ...arguments}. Steps of one call answer its calls
// in order; once they run out the call takes its default outcome.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message);
    int line() const { return line_; }

private:
    int line_;
};

// Parses the text. Every object gains "@line" (the line of its "{") and "@lines" (the line of each
// key); a text element of a list becomes {"outcome": text, "@line": its line}. Throws ScriptError.
nlohmann::json ParseScriptJson(std::string_view text);

// One step of a call, with typed readers of its arguments (a wrong type throws with the line).
struct ScriptStep {
    std::string outcome;
    nlohmann::json members;
    int line = 0;

    bool Has(std::string_view key) const;
    std::string Text(std::string_view key, std::string fallback = {}) const;
    double Number(std::string_view key, double fallback = 0.0) const;
    bool Flag(std::string_view key, bool fallback = false) const;
    // The member as it stands (null when absent).
    nlohmann::json Value(std::string_view key) const;
    int LineOf(std::string_view key) const;
};

// Reads one module's object: every key must be one of `calls`, every step's outcome one of the
// outcomes of its call (`outcomes[i]` for `calls[i]`). Throws ScriptError naming the line.
struct ScriptCall {
    std::string_view name;
    std::vector<std::string_view> outcomes;
};
std::vector<std::pair<std::string, std::vector<ScriptStep>>> ReadModule(const nlohmann::json& module,
                                                                         std::string_view moduleName,
                                                                         const std::vector<ScriptCall>& calls);

int LineOf(const nlohmann::json& object);
// The value without the "@" members the reader added.
nlohmann::json WithoutLines(const nlohmann::json& value);
int LineOfKey(const nlohmann::json& object, std::string_view key);

}  // namespace sdk
