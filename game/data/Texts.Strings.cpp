#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"

#define SC_TEXT(name, text) \
    std::string Texts::name() { return GameDataManager::GetText(text); }
#include "game/data/Texts.Strings.inc"
#undef SC_TEXT
