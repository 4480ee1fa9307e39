#pragma once
// A label whose rich text carries named links ("<link=PP>privacy policy</link>"); a tap on one is
// reported with its name.

#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

class LinkText : public engine::ui::Text {
public:
    engine::ui::UiEvent<const std::string&> onHrefClick;

    // A tap on the link of that name: reported when the text carries it; returns whether it did.
    bool ClickLink(const std::string& name) {
        if (text.find("<link=" + name + ">") == std::string::npos) return false;
        onHrefClick.Invoke(name);
        return true;
    }
};
