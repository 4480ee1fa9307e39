/*
 * Pages through the chapter table with a local index and writes the player's selection only when
 * the start button is pressed. Init copies the stored selection into IndexMap, the arrows step it,
 * and Refresh redraws the screen from it. Refresh also works out isUnlocked, which the start
 * handler relies on, so it has to run after each change of IndexMap. Closing the screen leaves the
 * stored selection as it was.
 */
#include "game/ui/hub/map/SelectMapUI.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Format.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/ui/hub/bars/LayoutParts.h"

namespace {

constexpr const char* kLocked = "通关{0}后解锁";

void PlayButtonSound() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal, 1.0f, 1);
}

int ChapterCount() { return GameDataManager::BigMapInfos ? static_cast<int>(GameDataManager::BigMapInfos->size()) : 0; }

// Bounds-checked lookup: an index outside the table, or a table not loaded, gives null. Refresh
// leans on this when it asks for the chapter before the first one.
const BigMapInfo* Chapter(int index) {
    if (index < 0 || index >= ChapterCount()) return nullptr;
    return (*GameDataManager::BigMapInfos)[static_cast<std::size_t>(index)].get();
}

std::string NameOf(const BigMapInfo* map) { return map ? GameDataManager::GetText(map->CNShowName) : std::string(); }

// Keeps what follows the last slash, so "a/b/c" gives "c"; a path without a slash comes back
// whole.
std::string LastPart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void SelectMapUI::Awake() {
    using layout_parts::Get;
    using layout_parts::Object;
    ImgMap = Get<engine::ui::Image>(*this, "ImgMap");
    TextTile = Get<engine::ui::Text>(*this, "TextTile");
    TextDes = Get<engine::ui::Text>(*this, "TextDes");
    TextClock = Get<engine::ui::Text>(*this, "TextClock");
    BtnPre = Object(*this, "BtnPre");
    ImgFrontPre = Object(*this, "ImgFrontPre");
    BtnNext = Object(*this, "BtnNext");
    ImgFrontNext = Object(*this, "ImgFrontNext");
    BtnStart = Object(*this, "BtnStart");
    engine::Ref<SelectMapUI> self(this);
    const auto bind = [&](const char* name, void (SelectMapUI::*click)()) {
        engine::ui::Button* button = Get<engine::ui::Button>(*this, name).Get();
        if (!button) return;
        // The listener keeps a Ref and resolves it at each click, so a click that finds no screen
        // does nothing.
        button->onClick.AddListener([self, click] {
            if (SelectMapUI* screen = self.Get()) (screen->*click)();
        });
    };
    bind("BtnPre", &SelectMapUI::OnClickBtnPre);
    bind("BtnNext", &SelectMapUI::OnClickBtnNext);
    bind("BtnStart", &SelectMapUI::OnClickBtnStart);
    bind("BtnClose", &SelectMapUI::OnClickBtnClose);
}

void SelectMapUI::Init() {
    IndexMap = UserData::SelectedBigMapIndex;
    Refresh();
}

void SelectMapUI::Refresh() {
    using layout_parts::SetShown;
    const int chapters = ChapterCount();
    // A selected index the server moved past the table shows the nearest chapter.
    if (chapters > 0 && (IndexMap < 0 || IndexMap >= chapters)) IndexMap = IndexMap < 0 ? 0 : chapters - 1;
    // With one chapter, or none, both tests hold and both arrows give way to their front images.
    const bool first = IndexMap < 1;
    const bool last = IndexMap >= chapters - 1;
    SetShown(BtnPre, !first);
    SetShown(ImgFrontPre, first);
    SetShown(BtnNext, !last);
    SetShown(ImgFrontNext, last);
    const BigMapInfo* map = Chapter(IndexMap);
    if (engine::ui::Image* image = ImgMap.Get(); image && map) {
        // Only the file name of the table's path is used; the folder comes from MapIconPath.
        const std::string path = std::string(Texts::MapIconPath) + LastPart(map->MapIconPath);
        auto sprite = engine::Sprite::Load(path);
        image->sprite = sprite ? sprite : engine::Sprite::Make(path);
    }
    // The open index itself counts as unlocked: with OpenBigMapIndex 2, indexes 0 to 2 can be
    // chosen and index 3 shows the lock text naming the chapter at index 2.
    isUnlocked = UserData::OpenBigMapIndex >= IndexMap;
    const std::string name = NameOf(map);
    if (engine::ui::Text* title = TextTile.Get()) title->text = std::to_string(IndexMap + 1) + "." + name;
    if (engine::ui::Text* des = TextDes.Get()) des->text = name;
    SetShown(engine::Ref<engine::GameObject>(TextClock ? TextClock->gameObject() : nullptr), !isUnlocked);
    SetShown(BtnStart, isUnlocked);
    if (engine::ui::Text* clock = TextClock.Get(); clock && !isUnlocked)
        clock->text = Format(GameDataManager::GetText(kLocked), NameOf(Chapter(IndexMap - 1)));
}

void SelectMapUI::OnClickBtnPre() {
    PlayButtonSound();
    if (IndexMap < 1) return;
    --IndexMap;
    Refresh();
}

void SelectMapUI::OnClickBtnNext() {
    PlayButtonSound();
    // Adding first and clamping later would not do here, because Refresh would redraw the same
    // last chapter for nothing.
    if (IndexMap >= ChapterCount() - 1) return;
    ++IndexMap;
    Refresh();
}

void SelectMapUI::OnClickBtnStart() {
    PlayButtonSound();
    // The button is hidden on a locked chapter; a press that still comes chooses nothing.
    if (!isUnlocked) return;
    // The selection is stored before the event goes out, so listeners that read it get the new
    // chapter.
    UserData::SelectedBigMapIndex = IndexMap;
    gameObject()->SetActive(false);
    EventDispatcher::TriggerEvent(Texts::EventOnUpdateSelectedBigMap);
}

void SelectMapUI::OnClickBtnClose() {
    PlayButtonSound();
    gameObject()->SetActive(false);
}
