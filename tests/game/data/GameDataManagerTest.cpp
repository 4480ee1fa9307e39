#include "game/data/GameDataManager.h"
#include "game/data/GameLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace {

// Puts the translation tables and the language back as a fresh process has them.
class GameDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        GameDataManager::texts.reset();
        GameDataManager::images.reset();
        GameDataManager::CurrentLanguage = GameLanguage::CN;
    }
};

TEST_F(GameDataManagerTest, GetTextPicksTheLanguageEntryOrFallsBack) {
    GameDataManager::texts = GameDataManager::TranslationTable{
        {"提示", {"Tips", "提示", "提示(繁)", "ヒント", "팁", "Tips", "Mẹo", "Consejos", "Conseils", "نصائح",
                  "Tipps", "Dicas", "Советы"}},
        {"确定", {"OK", "确定", "確定"}},
        {"空白", {"", "空白"}},
        {"无译文", {}},
    };
    struct Case {
        GameLanguage language;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {GameLanguage::CN, "提示", "提示"},
        {GameLanguage::EN, "提示", "Tips"},
        {GameLanguage::RU, "提示", "Советы"},
        {GameLanguage::RU, "确定", "OK"},  // list shorter than the language's index: English
        {GameLanguage::CT, "确定", "確定"},
        {GameLanguage::EN, "空白", ""},         // an empty translation is shown as it stands
        {GameLanguage::EN, "不存在", "不存在"},  // no entry: the key
        {GameLanguage::EN, "", ""},
        {GameLanguage::EN, "无译文", "无译文"},  // an entry without translations must not be indexed
    };
    for (const auto& c : cases) {
        GameDataManager::CurrentLanguage = c.language;
        EXPECT_EQ(GameDataManager::GetText(c.key), c.expected)
            << "key " << c.key << " language " << static_cast<int>(c.language);
        // The view answers alike, and reads the table's own text or the caller's key, never a copy
        // that is gone once it returns.
        const std::string_view view = Localisation::TextView(c.key);
        EXPECT_EQ(view, c.expected) << "key " << c.key << " language " << static_cast<int>(c.language);
        const auto entry = GameDataManager::texts->find(std::string_view(c.key));
        const bool fromTable = entry != GameDataManager::texts->end() &&
                               std::any_of(entry->second.begin(), entry->second.end(),
                                           [&](const std::string& text) { return text.data() == view.data(); });
        EXPECT_TRUE(fromTable || view.data() == c.key) << "key " << c.key;
    }
}

TEST_F(GameDataManagerTest, UnsetTablesAnswerWithTheKey) {
    GameDataManager::CurrentLanguage = GameLanguage::EN;
    EXPECT_EQ(GameDataManager::GetText("提示"), "提示");
    EXPECT_EQ(GameDataManager::GetImage("Banner_CN"), "Banner_CN");
}

TEST_F(GameDataManagerTest, GetImageReadsTheImageTableOnly) {
    GameDataManager::texts = GameDataManager::TranslationTable{{"Banner", {"FromTexts"}}};
    GameDataManager::images = GameDataManager::TranslationTable{{"Banner", {"Banner_EN", "Banner_CN"}}};
    GameDataManager::CurrentLanguage = GameLanguage::EN;
    EXPECT_EQ(GameDataManager::GetImage("Banner"), "Banner_EN");
    GameDataManager::CurrentLanguage = GameLanguage::JP;
    EXPECT_EQ(GameDataManager::GetImage("Banner"), "Banner_EN");
    GameDataManager::images.reset();
    EXPECT_EQ(GameDataManager::GetImage("Banner"), "Banner");
}

}  // namespace
