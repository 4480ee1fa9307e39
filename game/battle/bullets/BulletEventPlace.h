#pragma once

#include "game/data/JsonRecord.h"

// Where a data-driven event trigger fires; the values are flags stored in the tables.
enum class BulletEventPlace : int {
    None = 0,
    Update = 1,
    Destroy = 2,
    Damage = 4,
    Shield = 8,
    Kill = 16,
    Bounce = 32,
    Hurt = 64,
    Heal = 128,
    Hit = 256,
    FireEvent = 512,
    SkinSkillEvent = 1024,
    Attack = 2048,
    Inside = 4096,
    Outside = 8192,
    Crit = 16384,
    Pick = 32768,
};
SC_JSON_ENUM(BulletEventPlace, None, Update, Destroy, Damage, Shield, Kill, Bounce, Hurt, Heal, Hit, FireEvent,
             SkinSkillEvent, Attack, Inside, Outside, Crit, Pick)

constexpr BulletEventPlace operator|(BulletEventPlace a, BulletEventPlace b) {
    return static_cast<BulletEventPlace>(static_cast<int>(a) | static_cast<int>(b));
}
// Whether the two share a flag.
constexpr bool HasAny(BulletEventPlace a, BulletEventPlace b) { return (static_cast<int>(a) & static_cast<int>(b)) != 0; }
