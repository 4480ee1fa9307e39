#pragma once
// A blocking HTTP GET of a plain-http URL into a text. Meant for development tools (the test-data
// server); every request has a time-out so a silent server cannot hang the caller, and a body limit
// (announced or not) so a hostile one cannot exhaust memory. Interim 1xx answers are skipped.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class WebRequest {
public:
    struct Result {
        // 0 when no answer arrived.
        int status = 0;
        std::string text;
        // Empty on success; a network failure, a time-out or a status other than 2xx otherwise.
        std::string error;

        bool ok() const { return error.empty(); }
    };

    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};
    static constexpr std::uint64_t kDefaultMaxBody = 32 * 1024 * 1024;

    // "http://host[:port]/path"; https and other schemes are refused with an error. An answer whose
    // body is (or is announced to be) longer than maxBody bytes is an error.
    static Result Get(std::string_view url, std::chrono::milliseconds timeout = kDefaultTimeout,
                      std::uint64_t maxBody = kDefaultMaxBody);
};

}  // namespace engine
