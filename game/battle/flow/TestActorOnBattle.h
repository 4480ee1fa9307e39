#pragma once
// Developer tools of the battle screen, live only while both test switches (SuperGame and TestSkill)
// are on: one spawns an enemy by troop id beside the hero, the other gives the hero a skill by id.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/InputField.h"

class TestActorOnBattle : public engine::MonoBehaviour {
public:
    TestActorOnBattle() = default;
    TestActorOnBattle(const TestActorOnBattle& other) = default;

    engine::Ref<engine::ui::InputField> inputField;

    void OnClickBtnTestActor();
};

class TestSkillOnBattle : public engine::MonoBehaviour {
public:
    static constexpr const char* TipNeedTestMode = "请在测试模式下使用";
    static constexpr const char* TipNeedSkillId = "请输入技能id";
    static constexpr const char* TipNoSuchSkill = "技能id {0} 不存在";

    TestSkillOnBattle() = default;
    TestSkillOnBattle(const TestSkillOnBattle& other) = default;

    engine::Ref<engine::ui::InputField> inputField;

    void OnClickTestSkill();
};
