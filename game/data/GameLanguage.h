#pragma once

#include "game/data/JsonRecord.h"

// The language of texts and images; the value is the index into every translation list.
enum class GameLanguage : int {
    EN = 0,
    CN = 1,
    CT = 2,
    JP = 3,
    KR = 4,
    ID = 5,
    VI = 6,
    ES = 7,
    FR = 8,
    AR = 9,
    DE = 10,
    PT = 11,
    RU = 12,
};
// Requests write it by name ("CN"), as the server expects.
SC_JSON_ENUM(GameLanguage, EN, CN, CT, JP, KR, ID, VI, ES, FR, AR, DE, PT, RU)
