/*
 * Expands the text list into two definitions per entry, one returning a string and one a view.
 */
#include "game/data/Texts.h"

#define SC_TEXT(name, text)                                           \
    std::string Texts::name() { return Localisation::GetText(text); } \
    std::string_view Texts::name##View() { return Localisation::TextView(text); }
#include "game/data/Localisation.h"
#include "game/data/Texts.Strings.inc"
#undef SC_TEXT
