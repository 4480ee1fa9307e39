#pragma once
// An authenticated session: the token every call carries, and what the token says of itself (user,
// name, variables and expiry, read from its middle segment without checking the signature; the server
// checks that).

#include <cstdint>
#include <map>
#include <string>

namespace sdk::nakama {

struct Session {
    std::string AuthToken;
    std::string RefreshToken;
    std::string UserId;
    std::string Username;
    // The authentication variables copied into the token ("vrs").
    std::map<std::string, std::string> Vars;
    // Unix seconds; 0 when the token carries no expiry.
    std::int64_t ExpireTime = 0;
    std::int64_t RefreshExpireTime = 0;
    // The authentication made a new account.
    bool Created = false;

    // A session from stored tokens. Tokens that do not decode give a session whose fields are empty
    // and that has expired.
    static Session Restore(const std::string& authToken, const std::string& refreshToken);

    // Expired once its expiry lies before `unixSeconds`.
    bool HasExpired(std::int64_t unixSeconds) const;
    bool HasRefreshExpired(std::int64_t unixSeconds) const;
};

// The claims of a token's middle segment (base64url JSON); false when it does not decode.
struct TokenClaims {
    std::string UserId;
    std::string Username;
    std::map<std::string, std::string> Vars;
    std::int64_t ExpireTime = 0;
};
bool DecodeToken(const std::string& token, TokenClaims& claims);

}  // namespace sdk::nakama
