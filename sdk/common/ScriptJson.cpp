/*
 * Parses SDK scripts while remembering line numbers, so that a mistake in a script can be reported
 * where it stands. ParseScriptJson counts lines as the parser reads and stores them inside the
 * result as "@line" and "@lines" members. ReadModule then checks a module's calls and outcomes
 * against a list and returns typed steps, whose accessors use those members for their own errors.
 * WithoutLines takes the members out again when a value is to leave the script.
 */
#include "sdk/common/ScriptJson.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>

namespace sdk {
namespace {

using nlohmann::json;

// Walks the text for the parser and keeps the line of the last character it handed over, so that a
// look-ahead past a number's end does not count the line break after it.
struct LineCounter {
    int line = 1;
    // Set when the last character passed was a line break; the count goes up only when the next
    // one is passed.
    bool afterBreak = false;
};

// Copies share one counter through the pointer, so the count follows the text and not a single
// iterator. Walking the same stretch twice would count its line breaks twice.
class CountingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator() = default;
    CountingIterator(const char* at, LineCounter* counter) : at_(at), counter_(counter) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        if (counter_->afterBreak) ++counter_->line;
        counter_->afterBreak = *at_ == '\n';
        ++at_;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator was = *this;
        ++*this;
        return was;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }
    bool operator!=(const CountingIterator& other) const { return at_ != other.at_; }

private:
    const char* at_ = nullptr;
    LineCounter* counter_ = nullptr;
};

// An object or array that is still open while parsing. Objects fill keyLines by key; arrays fill
// elementLines, one entry per element in order.
struct Frame {
    bool isObject = false;
    int line = 0;
    json keyLines = json::object();
    std::vector<int> elementLines;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Joined(const std::vector<std::string_view>& names) {
    std::string all;
    for (std::string_view name : names) all += (all.empty() ? "" : ", ") + std::string(name);
    return all;
}

// Keys starting with "@" are reserved for the parser's notes: ReadModule skips them and
// WithoutLines drops them, even if the script's author wrote them.
bool IsAnnotation(const std::string& key) { return !key.empty() && key[0] == '@'; }

}  // namespace

ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}

json ParseScriptJson(std::string_view text) {
    LineCounter counter;
    std::vector<Frame> frames;
    // Only arrays need this, since an object's children are found by their key's line.
    auto noteChild = [&](int line) {
        if (!frames.empty() && !frames.back().isObject) frames.back().elementLines.push_back(line);
    };
    json::parser_callback_t callback = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start: {
                Frame frame;
                frame.isObject = event == json::parse_event_t::object_start;
                // Taken at the opening bracket, because by the end event the counter has moved on
                // to the closing one.
                frame.line = counter.line;
                frames.push_back(std::move(frame));
                break;
            }
            case json::parse_event_t::key:
                frames.back().keyLines[parsed.get<std::string>()] = counter.line;
                break;
            case json::parse_event_t::value:
                noteChild(counter.line);
                break;
            case json::parse_event_t::object_end: {
                Frame frame = std::move(frames.back());
                frames.pop_back();
                parsed["@line"] = frame.line;
                parsed["@lines"] = std::move(frame.keyLines);
                // The frame has been popped, so this notes the object's opening line in the array
                // around it, if there is one.
                noteChild(frame.line);
                break;
            }
            case json::parse_event_t::array_end: {
                Frame frame = std::move(frames.back());
                frames.pop_back();
                for (std::size_t i = 0; i < parsed.size() && i < frame.elementLines.size(); ++i) {
                    if (parsed[i].is_string()) {
                        parsed[i] = json{{"outcome", parsed[i]}, {"@line", frame.elementLines[i]}, {"@lines", json::object()}};
                    }
                }
                noteChild(frame.line);
                break;
            }
        }
        // Returning true keeps the value; false would make the parser discard it.
        return true;
    };
    try {
        const char* begin = text.data();
        return json::parse(CountingIterator(begin, &counter), CountingIterator(begin + text.size(), &counter), callback);
    } catch (const json::parse_error& error) {
        throw ScriptError(counter.line, std::string("not JSON: ") + error.what());
    }
}

// Copies the value at every depth and leaves the original alone, so its lines stay usable for
// errors.
json WithoutLines(const json& value) {
    if (value.is_array()) {
        json plain = json::array();
        for (const json& element : value) plain.push_back(WithoutLines(element));
        return plain;
    }
    if (!value.is_object()) return value;
    json plain = json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!IsAnnotation(it.key())) plain[it.key()] = WithoutLines(*it);
    }
    return plain;
}

// Gives 0 when no line is known, as for a number or a list, which carry no annotation.
int LineOf(const json& object) { return object.is_object() ? object.value("@line", 0) : 0; }

int LineOfKey(const json& object, std::string_view key) {
    if (!object.is_object()) return 0;
    auto lines = object.find("@lines");
    if (lines != object.end()) {
        auto found = lines->find(std::string(key));
        if (found != lines->end()) return found->get<int>();
    }
    return LineOf(object);
}

// A member written as null counts as present here, while Text, Number and Flag treat it as absent
// and return their fallback.
bool ScriptStep::Has(std::string_view key) const { return members.contains(std::string(key)); }

// A missing member comes back as null, which lets the typed readers below test for absence once.
json ScriptStep::Value(std::string_view key) const {
    auto found = members.find(std::string(key));
    return found == members.end() ? json() : *found;
}

int ScriptStep::LineOf(std::string_view key) const { return LineOfKey(members, key); }

std::string ScriptStep::Text(std::string_view key, std::string fallback) const {
    json value = Value(key);
    if (value.is_null()) return fallback;
    if (!value.is_string()) throw ScriptError(LineOf(key), Quoted(key) + " must be a text");
    return value.get<std::string>();
}

double ScriptStep::Number(std::string_view key, double fallback) const {
    json value = Value(key);
    if (value.is_null()) return fallback;
    if (!value.is_number()) throw ScriptError(LineOf(key), Quoted(key) + " must be a number");
    return value.get<double>();
}

bool ScriptStep::Flag(std::string_view key, bool fallback) const {
    json value = Value(key);
    if (value.is_null()) return fallback;
    if (!value.is_boolean()) throw ScriptError(LineOf(key), Quoted(key) + " must be true or false");
    return value.get<bool>();
}

// Checks a whole module and throws at the first mistake, so a caller gets either all of it or
// nothing. Calls come back sorted by name, as the JSON object stores them, not in the order
// written; the steps of a call keep their order.
std::vector<std::pair<std::string, std::vector<ScriptStep>>> ReadModule(const json& module, std::string_view moduleName,
                                                                         const std::vector<ScriptCall>& calls) {
    if (!module.is_object()) throw ScriptError(0, Quoted(moduleName) + " must be an object of calls");
    std::vector<std::pair<std::string, std::vector<ScriptStep>>> read;
    for (auto it = module.begin(); it != module.end(); ++it) {
        if (IsAnnotation(it.key())) continue;
        const int keyLine = LineOfKey(module, it.key());
        auto call = std::find_if(calls.begin(), calls.end(), [&](const ScriptCall& c) { return c.name == it.key(); });
        if (call == calls.end()) {
            std::vector<std::string_view> names;
            for (const ScriptCall& c : calls) names.push_back(c.name);
            throw ScriptError(keyLine, "unknown call " + Quoted(it.key()) + " of " + std::string(moduleName) + " (known: " +
                                           Joined(names) + ")");
        }
        if (!it->is_array()) throw ScriptError(keyLine, Quoted(it.key()) + " must be a list of steps");
        std::vector<ScriptStep> steps;
        for (const json& element : *it) {
            const int line = LineOf(element);
            if (!element.is_object() || !element.contains("outcome") || !element["outcome"].is_string()) {
                // An element such as 5 has no line of its own, so the line of the call's key is
                // reported instead.
                throw ScriptError(line ? line : keyLine, "a step of " + Quoted(it.key()) + " needs an outcome name");
            }
            std::string outcome = element["outcome"].get<std::string>();
            if (std::find(call->outcomes.begin(), call->outcomes.end(), outcome) == call->outcomes.end()) {
                throw ScriptError(LineOfKey(element, "outcome"), "unknown outcome " + Quoted(outcome) + " of " +
                                                                     std::string(moduleName) + "." + it.key() +
                                                                     " (known: " + Joined(call->outcomes) + ")");
            }
            // The element is copied with its annotations, because the step's LineOf reads them
            // when a member later proves wrong.
            steps.push_back(ScriptStep{std::move(outcome), element, line});
        }
        read.emplace_back(it.key(), std::move(steps));
    }
    return read;
}

}  // namespace sdk
