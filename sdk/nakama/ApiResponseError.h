#pragma once
// A call the server refused or that never reached it. Transport failures and time-outs arrive in the
// same form (status 0), so a caller has one error path.

#include <string>

namespace sdk::nakama {

struct ApiResponseError {
    // The HTTP status of the answer; 0 when none arrived.
    int StatusCode = 0;
    // The server's error code (gRPC numbering, 0..16).
    int GrpcStatusCode = 0;
    std::string Message;
};

}  // namespace sdk::nakama
