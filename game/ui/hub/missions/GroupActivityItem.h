#pragma once
// An activity chest above the points bar: below its threshold a press previews its rewards, reached it
// shakes and a press claims it, claimed it shows open with its button off. Chests are keyed by their
// threshold, in the claim and in the reward lookup.

#include <vector>

#include "engine/animation/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/RewardInfo.h"
#include "game/meta/ChestType.h"

class GroupActivityItem : public engine::MonoBehaviour {
public:
    // The threshold at `index` of that type's chest row; 0 when the table has none there.
    static int Threshold(ChestType chestType, int index);
    // The activity points of that type.
    static int Points(ChestType chestType);

    void Init(ChestType chestType, int index);
    void Check(int points, ChestType chestType, int index);
    void Onclick(ChestType chestType);
    // The preview opens 0.15 s of real time later; its cells are built at once.
    void ShowInfo(const std::vector<RewardInfo>& rewards);
    void CloseContentShowInfo();
    void CloseInfo();
    // Keeps the preview 10 pixels inside the screen's left and right edges.
    void UpdateContentShowItem();

    int current = 0;
    ChestType chestType = ChestType::Daily;
    bool isShowInfo = true;
    bool isShowInfoAnim = false;
    engine::Ref<engine::Animation> showInfoAnim, shakeAnim;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> TextActvityAmount;
    engine::Ref<engine::GameObject> ImgNoGet, ImgGotted, ContentShowInfo, ImgShowBg, ContentShowItem;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
