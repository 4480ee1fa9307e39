#pragma once
// The shared game routines.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "game/battle/flow/SurvivalRewardType.h"

class GameHelper {
public:
    // The engine's frame time, kept between a quarter and five times the target frame's length.
    static float deltaTime();

    // Physics layer of living actors.
    static constexpr int ActorLayer = 8;

    // The picture of an in-battle reward; so far the weapon kinds (the skill icon of the id, else the
    // defense skill icon). Null for the other kinds and when no picture exists.
    static std::shared_ptr<const engine::Sprite> GetRewardIcon(SurvivalRewardType type, int id, int itemId);

    // The Base64 text of the raw LZ4 block of the text; none when it is empty or does not shrink.
    static std::optional<std::string> CompressToBase64(std::string_view json);
    static engine::Ref<engine::GameObject> TryLoadEffect(std::string_view path);
};
