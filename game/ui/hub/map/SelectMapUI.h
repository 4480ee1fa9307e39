#pragma once
// The chapter chooser of the main hub: pages through the main chapters in table order and lets the
// player choose one whose previous chapter is passed; the hub's start button then plays it.

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SelectMapUI : public engine::MonoBehaviour {
public:
    // Opens at the selected chapter.
    void Init();
    // Arrows, picture, title, description, lock text and start button for IndexMap.
    void Refresh();

    void OnClickBtnPre();
    void OnClickBtnNext();
    // The chapter on show becomes the selected one; the hub redraws its chapter.
    void OnClickBtnStart();
    void OnClickBtnClose();

    // The chapter on show and whether it may be chosen.
    int IndexMap = 0;
    bool isUnlocked = false;

    engine::Ref<engine::ui::Image> ImgMap;
    engine::Ref<engine::ui::Text> TextTile, TextDes, TextClock;
    engine::Ref<engine::GameObject> BtnPre, ImgFrontPre, BtnNext, ImgFrontNext, BtnStart;

protected:
    void Awake() override;
};
