#pragma once
// What a stand-in SDK was asked, in order, with the frame and real time of each call; tests and the
// headless client read it back. Arguments are kept as text, as they would cross a native bridge.

#include <string>
#include <string_view>
#include <vector>

namespace sdk {

struct RecordedCall {
    std::string name;
    std::vector<std::string> args;
    int frame = 0;
    double realtime = 0.0;
};

class CallLog {
public:
    void Add(std::string name, std::vector<std::string> args = {});

    const std::vector<RecordedCall>& All() const { return calls_; }
    std::vector<RecordedCall> Of(std::string_view name) const;
    int Count(std::string_view name) const;
    // The last call of that name; an empty record when there is none.
    RecordedCall Last(std::string_view name) const;
    void Clear() { calls_.clear(); }

private:
    std::vector<RecordedCall> calls_;
};

}  // namespace sdk
