#pragma once
// An authenticated session: the token every call carries.

#include <string>

namespace sdk::nakama {

struct Session {
    std::string AuthToken;
    std::string RefreshToken;
    std::string UserId;
    std::string Username;
};

}  // namespace sdk::nakama
