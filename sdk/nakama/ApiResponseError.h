#pragma once
// A call the server refused or that never reached it. Transport failures and time-outs arrive in the
// same form (status 0), so a caller has one error path.

#include <string>

namespace sdk::nakama {

struct ApiResponseError {
    // The HTTP status of the answer; 0 when none arrived.
    int StatusCode = 0;
    // The server's error code (gRPC numbering, 0..16): 14 when the server could not be reached, 4 when
    // it did not answer in time.
    int GrpcStatusCode = 0;
    std::string Message;
    // The session can no longer be refreshed (its refresh token expired or was refused): the player
    // must authenticate again. No call was made with the old token.
    bool NeedsLogin = false;
};

// The name the game's request code catches it by.
using ApiResponseException = ApiResponseError;

}  // namespace sdk::nakama
