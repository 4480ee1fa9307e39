#pragma once
// The server's currency block of the player record; a reply that carries it replaces it whole.

#include "game/data/JsonRecord.h"

struct UserCurrencies {
    int Diamond = 0;
    int Coin = 0;
    int ReliveCoin = 0;
};
SC_JSON_RECORD(UserCurrencies, Diamond, Coin, ReliveCoin)
