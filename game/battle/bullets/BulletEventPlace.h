#pragma once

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
