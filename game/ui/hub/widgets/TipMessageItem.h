#pragma once
// One toast: its text in the rich label when the template has one, else in the plain label.

#include <string>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

class TipMessageItem : public engine::MonoBehaviour {
public:
    TipMessageItem() = default;
    TipMessageItem(const TipMessageItem& other) = default;

    engine::Ref<engine::ui::Text> TextContent;
    engine::Ref<engine::ui::Text> TMPTextContent;

    void Init(const std::string& content);

protected:
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;
};
