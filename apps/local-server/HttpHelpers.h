#pragma once
// The small HTTP helpers the request handlers share: error bodies, queries, names, users.

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/local-server/Database.h"
#include "apps/local-server/GameService.h"

namespace local_server::http_helpers {

inline HttpResponse Error(int status, int code, const std::string& message) {
    return {status, nlohmann::json{{"code", code}, {"message", message}}.dump()};
}

inline int HttpStatusOf(int code) {
    static const int kMap[] = {200, 499, 500, 400, 504, 404, 409, 403, 429, 400, 409, 400, 501, 500, 503, 500, 401};
    return code >= 0 && code <= 16 ? kMap[code] : 500;
}

inline std::string UrlDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') out += ' ';
        else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else out += s[i];
    }
    return out;
}

inline std::multimap<std::string, std::string> ParseQuery(const std::string& query) {
    std::multimap<std::string, std::string> out;
    std::stringstream ss(query);
    std::string part;
    while (std::getline(ss, part, '&')) {
        if (part.empty()) continue;
        auto eq = part.find('=');
        out.emplace(UrlDecode(part.substr(0, eq)), eq == std::string::npos ? "" : UrlDecode(part.substr(eq + 1)));
    }
    return out;
}

inline std::string QueryValue(const std::multimap<std::string, std::string>& q, const std::string& key,
                       const std::string& fallback = "") {
    auto it = q.find(key);
    return it == q.end() ? fallback : it->second;
}

inline std::vector<std::string> QueryValues(const std::multimap<std::string, std::string>& q, const std::string& key) {
    std::vector<std::string> out;
    for (auto [it, end] = q.equal_range(key); it != end; ++it) out.push_back(it->second);
    return out;
}

inline std::optional<std::string> BasicUser(const std::string& authorization) {
    if (authorization.rfind("Basic ", 0) != 0) return std::nullopt;
    std::string b64 = authorization.substr(6);
    // Standard Base64 decodes with the URL alphabet's decoder too, which also takes '+' and '/'.
    auto decoded = Base64UrlDecode(b64);
    if (!decoded) return std::string();
    return decoded->substr(0, decoded->find(':'));
}

inline bool ValidName(const std::string& s, size_t min, size_t max) {
    if (s.size() < min || s.size() > max) return false;
    for (unsigned char c : s)
        if (c <= 32 || c == 127) return false;
    return true;
}

inline std::string RandomLetters(int n) {
    unsigned char bytes[32];
    RAND_bytes(bytes, n);
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('a' + bytes[i] % 26);
    return s;
}

inline nlohmann::json UserJson(Database& db, const std::string& id) {
    auto rows = db.Query("SELECT id, username, display_name, lang_tag, metadata, create_time, update_time, rowid FROM accounts"
                         " WHERE id=?",
                         {id});
    if (rows.empty()) return nullptr;
    auto& r = rows[0];
    nlohmann::json u = {{"id", AsText(r[0])}, {"username", AsText(r[1])}};
    if (!AsText(r[2]).empty()) u["display_name"] = AsText(r[2]);
    u["lang_tag"] = AsText(r[3]).empty() ? "en" : AsText(r[3]);
    u["metadata"] = AsText(r[4]).empty() ? "{}" : AsText(r[4]);
    u["create_time"] = Rfc3339(AsInt(r[5]));
    u["update_time"] = Rfc3339(AsInt(r[6]));
    // The game server numbers its players; the row id serves here.
    u["sequence_id"] = std::to_string(AsInt(r[7]));
    return u;
}


}  // namespace local_server::http_helpers
