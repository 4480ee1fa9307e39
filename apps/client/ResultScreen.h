#pragma once
// The least of the victory and defeat screens the play path needs until they land in the game's own
// screens: it ends the battle's bookkeeping, reports the battle with "map_finished", keeps the granted
// rewards, shows its close button half a second after the answer, and on closing applies the rewards
// and returns to the main screen.

#include <optional>
#include <string>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "game/data/MapPassInfo.h"
#include "game/data/RewardInfo.h"

class GameMenu;

namespace client {

class ResultScreen : public engine::MonoBehaviour {
public:
    // Builds the screen under `parent`, inactive.
    static ResultScreen* CreateLayout(engine::Transform* parent);

    engine::Ref<engine::ui::Button> BtnClose;
    std::vector<RewardInfo> rewardInfos;
    // The report the server accepted; none until then.
    std::optional<MapPassInfo> cacheMapPassInfo;

    // The menu's part and the screen's: state, defeat record, the screen shown and the report sent.
    void Open(GameMenu& menu, bool victory);
    void OnClickBtnClose();

private:
    MapPassInfo BuildReport(bool victory, const std::optional<std::string>& stats) const;
    void OnReply(int opening, bool success, const std::optional<std::string>& payload, MapPassInfo report);
    engine::Routine DelayActiveClose();

    engine::Ref<GameMenu> menu_;
    bool victory_ = false;
    int opening_ = 0;
};

}  // namespace client
