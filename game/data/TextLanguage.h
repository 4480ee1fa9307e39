#pragma once
// Put on a screen label: translates it when it starts and again whenever the player changes the
// language, always from the text the label showed when it was created.

#include <string>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

class TextLanguage : public engine::MonoBehaviour {
public:
    // The label on the same object, or none.
    engine::Ref<engine::ui::Text> text;
    // The untranslated text.
    std::string keyCache;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnChangeLanguage();
};
