#include "sdk/taptap/TapSettings.h"

#include <cstdlib>

namespace sdk::taptap {

TapSettings TapSettings::FromEnvironment() {
    TapSettings settings;
    if (const char* id = std::getenv("SC_TAPTAP_CLIENT_ID"); id && *id) settings.clientId = id;
    if (const char* token = std::getenv("SC_TAPTAP_CLIENT_TOKEN"); token && *token) settings.clientToken = token;
    return settings;
}

}  // namespace sdk::taptap
