/*
 * Builds the settings in layers: the struct's defaults, then environment variables, then
 * command-line pairs, each layer overwriting the one before. One table maps an option's name to a
 * setter, and both sources go through it, so a new option needs only one entry there. A bad number
 * from either source throws and no settings are returned.
 */
#include "apps/local-server/Settings.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>

namespace local_server {

Settings Settings::FromArgs(int argc, const char* const* argv) {
    Settings s;
    auto number = [](const std::string& name, const std::string& v) {
        char* end = nullptr;
        long long n = std::strtoll(v.c_str(), &end, 10);
        // strtoll stops at the first character it cannot use, so "12x" is refused by what is left
        // over; empty text leaves nothing over and needs its own test.
        if (v.empty() || *end) throw std::invalid_argument("--" + name + " needs a number");
        return n;
    };
    std::map<std::string, std::function<void(const std::string&)>> options = {
        {"host", [&](const std::string& v) { s.host = v; }},
        {"port", [&](const std::string& v) { s.port = static_cast<uint16_t>(number("port", v)); }},
        {"tls-port",
         [&](const std::string& v) {
             long long n = number("tls-port", v);
             // -1 turns TLS off, while 0 keeps it on with port 0.
             s.tlsEnabled = n >= 0;
             s.tlsPort = static_cast<uint16_t>(n < 0 ? 0 : n);
         }},
        {"data", [&](const std::string& v) { s.dataDir = v; }},
        {"resources", [&](const std::string& v) { s.resourcesDir = v; }},
        {"server-key", [&](const std::string& v) { s.serverKey = v; }},
        {"http-key", [&](const std::string& v) { s.httpKey = v; }},
        {"encryption-key", [&](const std::string& v) { s.encryptionKey = v; }},
        {"refresh-encryption-key", [&](const std::string& v) { s.refreshEncryptionKey = v; }},
        {"token-expiry-sec", [&](const std::string& v) { s.tokenExpirySec = number("token-expiry-sec", v); }},
        {"refresh-token-expiry-sec",
         [&](const std::string& v) { s.refreshTokenExpirySec = number("refresh-token-expiry-sec", v); }},
        {"world-boss-start", [&](const std::string& v) { s.worldBossStartTime = v; }},
        {"world-boss-end", [&](const std::string& v) { s.worldBossEndTime = v; }},
    };
    for (auto& [name, set] : options) {
        std::string env = "LOCAL_SERVER_";
        // For example, token-expiry-sec is read from LOCAL_SERVER_TOKEN_EXPIRY_SEC.
        for (char c : name) env += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (const char* v = std::getenv(env.c_str())) set(v);
    }
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Name and value must be separate arguments: "--port=80" is looked up as "port=80" and
        // refused.
        if (arg.rfind("--", 0) != 0 || !options.count(arg.substr(2)))
            throw std::invalid_argument("unknown option " + arg);
        if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
        options[arg.substr(2)](argv[++i]);
    }
    return s;
}

}  // namespace local_server
