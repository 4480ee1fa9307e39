// The chapter chooser opened by the hub: its arrows at the ends, which chapters may be chosen and the
// lock text naming the chapter before, and a choice the hub's title follows while a close keeps the old.
#include <string>

#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "tests/game/ui/hub/MapScreensFixture.h"

namespace menutest {
namespace {

// Drives the chapter chooser through its open event and its buttons, then reads the outcome from
// what is shown, from UserData and from the hub's title. OpenBigMapIndex and SelectedBigMapIndex
// must be set before Open, since the screen takes its starting chapter and its locks from them.
// Those indices count from 0, while titles and map icons count from 1. One test walks a table of
// open and shown chapters; the other follows a choice through a close and a start.
class SelectMap : public MapScreens {
protected:
    SelectMap() { Place(); }
    // Opened as the hub's chapter button opens it.
    engine::ui::UiDriver Open() {
        EventDispatcher::TriggerEvent(Texts::EventOpenSelectMapUI);
        return engine::ui::UiDriver(menu->SelectMapUI()->gameObject());
    }
};

TEST_F(SelectMap, ArrowsStopAtTheEndsAndOnlyChaptersAfterAPassedOneMayBeChosen) {
    struct Case {
        int open, shown;
        bool pre, next, start;
        std::string title, lock;
    };
    const Case cases[] = {
        {0, 0, false, true, true, "1.第1章", ""},
        {0, 1, true, true, false, "2.第2章", "通关第1章后解锁"},
        {1, 1, true, true, true, "2.第2章", ""},
        {1, 2, true, false, false, "3.第3章", "通关第2章后解锁"},
        {2, 2, true, false, true, "3.第3章", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + " open " + std::to_string(c.open));
        UserData::OpenBigMapIndex = c.open;
        UserData::SelectedBigMapIndex = 0;
        const auto screen = Open();
        // The selected index is 0, so the screen starts at the first chapter and c.shown presses
        // reach the wanted one. A missing arrow stops the test here, before the checks run against
        // the wrong chapter.
        for (int i = 0; i < c.shown; ++i) ASSERT_TRUE(screen.Press("BtnNext"));
        // Each arrow has an image that takes its place when it is hidden, and the start button and
        // the lock text take turns the same way, so both halves of each pair are checked.
        EXPECT_EQ(screen.IsShown("BtnPre"), c.pre);
        EXPECT_EQ(screen.IsShown("ImgFrontPre"), !c.pre);
        EXPECT_EQ(screen.IsShown("BtnNext"), c.next);
        EXPECT_EQ(screen.IsShown("ImgFrontNext"), !c.next);
        EXPECT_EQ(screen.IsShown("BtnStart"), c.start);
        EXPECT_EQ(screen.IsShown("TextClock"), !c.start);
        EXPECT_EQ(screen.ReadText("TextTile"), c.title);
        if (!c.start) {
            EXPECT_EQ(screen.ReadText("TextClock"), c.lock);
        }
        EXPECT_EQ(menu->SelectMapUI()->ImgMap->sprite->path, "UIAssets/UISprites/MapIcons/Map" + std::to_string(c.shown + 1));
    }
}

TEST_F(SelectMap, ItOpensAtTheSelectedChapterAndTheStartChoosesItForTheHub) {
    UserData::OpenBigMapIndex = 2;
    UserData::SelectedBigMapIndex = 1;
    auto screen = Open();
    EXPECT_EQ(screen.ReadText("TextTile"), "2.第2章");
    ASSERT_TRUE(screen.Press("BtnPre"));
    ASSERT_TRUE(screen.Press("BtnClose"));
    EXPECT_EQ(UserData::SelectedBigMapIndex, 1) << "a close keeps the old choice";
    EXPECT_FALSE(menu->SelectMapUI()->gameObject()->activeSelf());

    screen = Open();
    // The earlier step back was dropped by the close, so the screen starts at index 1 again and a
    // single press reaches 2.
    ASSERT_TRUE(screen.Press("BtnNext"));
    ASSERT_TRUE(screen.Press("BtnStart"));
    EXPECT_EQ(UserData::SelectedBigMapIndex, 2);
    EXPECT_FALSE(menu->SelectMapUI()->gameObject()->activeSelf());
    EXPECT_EQ(engine::ui::UiDriver(menu->MainUI()->gameObject()).ReadText("TextTitle"), "3.第3章");
}

}  // namespace
}  // namespace menutest
