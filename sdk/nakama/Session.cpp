/*
 * Builds a session from stored tokens by decoding the middle segment of each. The access token
 * supplies user, name, variables and expiry, the refresh token only its own expiry. Decoding
 * failures are reported by return value, and the expiry checks then work on the stored seconds
 * alone.
 */
#include "sdk/nakama/Session.h"

#include <nlohmann/json.hpp>

#include "sdk/nakama/detail/Json.h"

namespace sdk::nakama {

namespace {

// Accepts both the URL-safe and the standard alphabet; -1 marks any other character.
int Base64UrlValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-' || c == '+') return 62;
    if (c == '_' || c == '/') return 63;
    return -1;
}

// Padding is optional in a token; a stray character fails the whole segment.
bool DecodeBase64Url(const std::string& text, std::string& out) {
    out.clear();
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const int value = Base64UrlValue(c);
        if (value < 0) return false;
        // Six bits enter per character and a byte leaves once eight are held. "ey" is 30 and 50:
        // 30 * 64 + 50 = 1970, and 1970 >> 4 = 123, which is '{'. Older bits are masked off or
        // shifted out.
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return true;
}

}  // namespace

// Clears `claims` first, so a failed decode leaves no values from an earlier token.
bool DecodeToken(const std::string& token, TokenClaims& claims) {
    claims = {};
    const auto first = token.find('.');
    if (first == std::string::npos) return false;
    const auto second = token.find('.', first + 1);
    if (second == std::string::npos) return false;
    std::string payload;
    if (!DecodeBase64Url(token.substr(first + 1, second - first - 1), payload)) return false;
    // With exceptions turned off, bad JSON yields a discarded value, which the object test below
    // rejects.
    const nlohmann::json json = nlohmann::json::parse(payload, nullptr, false);
    if (!json.is_object()) return false;
    claims.UserId = detail::String(json, "uid");
    claims.Username = detail::String(json, "usn");
    claims.ExpireTime = detail::Int64(json, "exp");
    if (auto vrs = json.find("vrs"); vrs != json.end() && vrs->is_object()) {
        for (auto& [key, value] : vrs->items()) {
            // Variables that are not strings are skipped without failing the token.
            if (value.is_string()) claims.Vars[key] = value.get<std::string>();
        }
    }
    return true;
}

Session Session::Restore(const std::string& authToken, const std::string& refreshToken) {
    Session session;
    session.AuthToken = authToken;
    session.RefreshToken = refreshToken;
    TokenClaims claims;
    if (DecodeToken(authToken, claims)) {
        session.UserId = claims.UserId;
        session.Username = claims.Username;
        session.Vars = claims.Vars;
        session.ExpireTime = claims.ExpireTime;
    }
    // Reuses `claims`, which is fine because the access token's values were already copied out.
    if (DecodeToken(refreshToken, claims)) session.RefreshExpireTime = claims.ExpireTime;
    return session;
}

// Strict comparison: at the expiry second itself the session still counts as valid. An expiry of 0
// has passed for any positive time.
bool Session::HasExpired(std::int64_t unixSeconds) const { return ExpireTime < unixSeconds; }

bool Session::HasRefreshExpired(std::int64_t unixSeconds) const { return RefreshExpireTime < unixSeconds; }

}  // namespace sdk::nakama
