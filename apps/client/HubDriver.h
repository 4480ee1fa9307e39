#pragma once
// The scripted player on the main hub: answers each pop-up the menu shows from a fixed table (which
// buttons it presses in turn, and the screen closed by hand when none of them answers), and presses the
// hub's own buttons by name. Everything it does is logged in order, for the summary.

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class GameMenu;

namespace client {

class HubDriver {
public:
    explicit HubDriver(GameMenu& menu);

    // One look at the open pop-ups: each shown one gets its next answer. True when one was shown.
    bool AnswerPopups();
    // Whether a pop-up of the table is shown.
    bool AnyPopupShown() const;
    // Presses a button of a screen of the menu (the screen's placed object), when it is shown and takes input.
    bool Press(engine::GameObject* screen, const char* button);
    // The text of a label of a screen, empty when it is missing.
    static std::string Read(engine::GameObject* screen, const char* label);
    // The names of the lit badges (Img...RedDot set to show) of a screen, in tree order.
    static std::vector<std::string> LitBadges(engine::GameObject* screen);

    // What the driver did: "SigninUI: BtnClose", "ObtainUI: BtnExit", "LevelUpUI: closed", ...
    const std::vector<std::string>& Answers() const { return answers_; }

private:
    struct Answered {
        std::string screen;
        int presses = 0;
        int waits = 0;
    };
    GameMenu* Menu() const;
    engine::Ref<GameMenu> menu_;
    std::vector<Answered> answered_;
    std::vector<std::string> answers_;
};

}  // namespace client
