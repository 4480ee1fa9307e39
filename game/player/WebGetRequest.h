#pragma once
// One web GET under way, as the platform's web layer fills it on the main thread: the caller polls
// `done` and may abort it, after which nothing more is filled in.

#include <functional>
#include <string>

struct WebGetRequest {
    bool done = false;
    // 0 when no answer arrived.
    int status = 0;
    std::string body;
    // Empty on success; the network failure, time-out or refusal otherwise.
    std::string error;
    // Stops the request; set by the web layer.
    std::function<void()> abort;
};
