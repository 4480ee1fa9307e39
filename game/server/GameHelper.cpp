#include "game/server/GameHelper.h"

#include <cmath>
#include <exception>

#include "engine/base/Debug.h"
#include "engine/object/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "game/core/Base64.h"
#include "game/core/Lz4Block.h"
#include "game/core/BattleContext.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"

float GameHelper::deltaTime() { return BattleContext::DeltaTime(); }

int GameHelper::GameFrameCountPerCycle() {
    const int rate = engine::Application::targetFrameRate();
    return rate > 0 ? rate : 60;
}

float GameHelper::GameTime() { return engine::Time::time(); }

float GameHelper::SurvivalAdaptiveFov(float fov) {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (width <= 0 || height <= 0) return fov;
    const double toRad = 3.14159265358979323846 / 180.0;
    const double reference = width < height ? 0.5625 : 1.7777778;
    const double horizontal = 2 * std::atan(reference * std::tan(fov * toRad / 2));
    return static_cast<float>(2 * std::atan(std::tan(horizontal / 2) / (static_cast<double>(width) / height)) / toRad);
}

std::optional<std::string> GameHelper::CompressToBase64(std::string_view json) {
    if (json.empty()) return std::nullopt;
    try {
        // Room for the worst case, and the unpacked size in front, so that a short or incompressible
        // text still packs and the reader knows how much it unpacks to.
        auto packed = Lz4Block::Compress(json);
        if (!packed) {
            // Only a text beyond the block format's 2 GB limit gets here; it is not dropped unsaid.
            engine::Debug::LogError("BattleRecordtoto" + std::to_string(json.size()) + " bytes do not fit one block");
            return std::nullopt;
        }
        std::string result = Base64::Encode(*packed);
        // The record is the player's whole battle: its size is worth a line, its contents are not.
        engine::Debug::Log("CompressedBattleRecord: " + std::to_string(json.size()) + " bytes packed into " +
                           std::to_string(result.size()) + " characters");
        return result;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("BattleRecordtoto") + e.what());
        return std::nullopt;
    }
}

std::shared_ptr<const engine::Sprite> GameHelper::GetRewardIcon(SurvivalRewardType type, int id, int itemId) {
    const int key = itemId >= 1 ? itemId : id;
    switch (type) {
        case SurvivalRewardType::Weapon:
        case SurvivalRewardType::DefaultWeapon: {
            if (auto icon = engine::Sprite::Load(Texts::SkillIconDirPath + std::to_string(key))) return icon;
            return engine::Sprite::Load(Texts::DefenseSkillIconPath + std::to_string(key));
        }
        default: return nullptr;
    }
}
