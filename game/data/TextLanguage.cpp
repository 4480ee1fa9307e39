/*
 * Keeps a label in the current language: the label's first text is cached as the key, and a
 * language change translates that key again, not the text then on screen.
 */
#include "game/data/TextLanguage.h"

#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/data/Texts.h"

void TextLanguage::Awake() {
    text = GetComponent<engine::ui::Text>();
    if (engine::ui::Text* label = text.Get()) keyCache = label->text;
    EventDispatcher::AddEventListener(Texts::EventOnChangeLanguage, this, &TextLanguage::OnChangeLanguage);
}

void TextLanguage::Start() { Extensions::ToLocale(text.Get()); }

void TextLanguage::OnDestroy() {
    // Takes the same three arguments as the registration in Awake.
    EventDispatcher::RemoveEventListener(Texts::EventOnChangeLanguage, this, &TextLanguage::OnChangeLanguage);
}

void TextLanguage::OnChangeLanguage() {
    if (engine::ui::Text* label = text.Get()) label->text = Extensions::ToLocale(keyCache);
}
