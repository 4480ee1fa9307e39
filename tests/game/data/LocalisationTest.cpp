/*
 * Checks how translations are loaded from the fixture tables, merged from a payload, saved to and
 * read from the data folder, and shown by labels. The tables, the current language and the started
 * flag are static, so the fixture sets them before each test and the tests then call InitLanguages
 * when they want a loaded table. Payloads are written as JSON text and merged directly or by way
 * of a saved file. Results are read through GetText and the captured logs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LocalFilesTest.h"
#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Format.h"
#include "game/data/DataFiles.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/TextLanguage.h"
#include "game/data/TextTranslateUpdate.h"
#include "game/data/Texts.h"

namespace {

using engine::LogLevel;

// Tables from tests/fixtures/localisation, local files in a fresh data folder.
class LocalisationTest : public LocalFilesTest {
protected:
    // The base constructor has already built the runtime when this body runs. The statics can
    // still hold what an earlier test loaded, and InitLanguages keeps a table that is already
    // there, so both are emptied here.
    LocalisationTest() : LocalFilesTest(std::filesystem::path(SC_SOURCE_DIR) / "tests/fixtures/localisation") {
        GameDataManager::texts.reset();
        GameDataManager::images.reset();
        GameDataManager::CurrentLanguage = GameLanguage::EN;
        TextTranslateUpdate::IsStarted = false;
    }

    static TextTranslate Payload(const char* json) {
        return json_record::ReadRecord<TextTranslate>(json_record::ParseJson(json, "payload"), "payload");
    }

};

TEST_F(LocalisationTest, InitLanguagesLoadsBothTablesOnce) {
    GameDataManager::InitLanguages();
    ASSERT_TRUE(GameDataManager::texts);
    EXPECT_EQ(GameDataManager::GetText("确定"), "OK");
    EXPECT_EQ(GameDataManager::GetImage("Banner"), "Banner_EN");
    // A null translation list in the table answers its key.
    EXPECT_EQ(GameDataManager::GetText("未译"), "未译");

    // A merged text survives a second call.
    TextTranslateUpdate::DoUpdateConfig(Payload(R"({"Texts":{"确定":["Okay"]}})"));
    // A reload would bring back the table's own "OK" and lose the merged text.
    GameDataManager::InitLanguages();
    EXPECT_EQ(GameDataManager::GetText("确定"), "Okay");
}

// The merge works key by key. With English as the current language the first string of a list is
// the answer, so ["Hint","提示"] gives "Hint", while a key absent from the payload keeps its table
// text.
TEST_F(LocalisationTest, PayloadReplacesAndAddsEntriesAndKeepsTheRest) {
    GameDataManager::InitLanguages();
    TextTranslateUpdate::DoUpdateConfig(
        Payload(R"({"UpdateDate":"2025-01-02","Texts":{"提示":["Hint","提示"],"新的":["New","新的"]}})"));
    EXPECT_EQ(StaticDatas::TranslateDate, "2025-01-02");
    EXPECT_EQ(GameDataManager::GetText("提示"), "Hint");
    EXPECT_EQ(GameDataManager::GetText("新的"), "New");
    EXPECT_EQ(GameDataManager::GetText("确定"), "OK");
}

TEST_F(LocalisationTest, ServerTranslationWithAnExtraPlaceholderIsShownUnformatted) {
    GameDataManager::InitLanguages();
    TextTranslateUpdate::DoUpdateConfig(Payload(R"({"Texts":{"获得{0}":["Got {0} of {1}"]}})"));
    std::string shown;
    // One argument fills {0} but nothing fills {1}. Format then returns the whole text untouched,
    // with {0} still in it, and logs a single warning instead of throwing.
    EXPECT_NO_THROW(shown = Format(GameDataManager::GetText("获得{0}"), 3));
    EXPECT_EQ(shown, "Got {0} of {1}");
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
}

TEST_F(LocalisationTest, SavedPayloadIsMergedByTheFirstInstanceAtStartUp) {
    GameDataManager::InitLanguages();
    TextTranslateUpdate::DoSaveTextTranslate(Payload(R"({"UpdateDate":"2025-03-04","Texts":{"确定":["Sure"]}})"));
    EXPECT_EQ(logs.Count(LogLevel::Info, "use translate :translate_a20241115_TAP.dat"), 1);
    EXPECT_TRUE(std::filesystem::exists(DataFiles::DataPath() + "translate_a20241115_TAP.dat"));

    // No frame is stepped before the checks, so the saved file has to be merged while the
    // component is being added. The fixture's cleared IsStarted flag is what lets this instance
    // count as the first.
    engine::GameObject::Create("Translate")->AddComponent<TextTranslateUpdate>();
    EXPECT_TRUE(TextTranslateUpdate::IsStarted);
    EXPECT_EQ(GameDataManager::GetText("确定"), "Sure");
    EXPECT_EQ(StaticDatas::TranslateDate, "2025-03-04");
}

TEST_F(LocalisationTest, SavedPayloadBeforeTheTableIsLoadedIsAWarning) {
    TextTranslateUpdate::DoSaveTextTranslate(Payload(R"({"Texts":{"确定":["Sure"]}})"));
    // Reading a saved payload with no table loaded must leave `texts` empty. If it created a table
    // holding just the payload, InitLanguages would take it for a loaded one and the shipped texts
    // would never appear.
    TextTranslateUpdate::DoReadTextTranslate();
    EXPECT_EQ(logs.Count(LogLevel::Warning, "DoReadTextTranslate:"), 1);
    // The shipped table still loads afterwards.
    EXPECT_FALSE(GameDataManager::texts);
    GameDataManager::InitLanguages();
    EXPECT_EQ(GameDataManager::GetText("确定"), "OK");
}

TEST_F(LocalisationTest, UnreadableSavedPayloadLeavesTheTable) {
    GameDataManager::InitLanguages();
    // Nothing has been saved in this test, so the folder may not exist yet and the stream would
    // not create it. The text written next is cut off on purpose and does not parse as JSON.
    std::filesystem::create_directories(DataFiles::DataPath());
    std::ofstream(DataFiles::DataPath() + "translate_a20241115_TAP.dat") << "[1, 2";
    TextTranslateUpdate::DoReadTextTranslate();
    EXPECT_EQ(logs.Count(LogLevel::Warning, "DoReadTextTranslate:"), 1);
    EXPECT_EQ(GameDataManager::GetText("确定"), "OK");
}

TEST_F(LocalisationTest, LabelRetranslatesTheTextItWasCreatedWith) {
    GameDataManager::InitLanguages();
    engine::GameObject* object = engine::GameObject::Create("Label");
    auto* label = object->AddComponent<engine::ui::Text>("确定");
    object->AddComponent<TextLanguage>();
    // The translation is checked after one frame, which gives the new components their chance to
    // start.
    runtime->StepFrames(1, 0.1f);
    EXPECT_EQ(label->text, "OK");

    // Overwriting the shown text proves that the label remembers its original key: looking up "set
    // by code" could not give the Traditional Chinese text expected below.
    label->text = "set by code";
    GameDataManager::CurrentLanguage = GameLanguage::CT;
    EventDispatcher::TriggerEvent(Texts::EventOnChangeLanguage);
    EXPECT_EQ(label->text, "確定");

    // Once destroyed it no longer listens.
    engine::Object::DestroyImmediate(object);
    // A listener left behind would now be called for a destroyed label; the check is that no
    // exception gets logged.
    EventDispatcher::TriggerEvent(Texts::EventOnChangeLanguage);
    EXPECT_EQ(logs.Count(LogLevel::Exception), 0);
}

}  // namespace
