#pragma once
// A statistic in a list: its name and value as given; the icon is the template's.

#include <string>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GroupStatsItem : public engine::MonoBehaviour {
public:
    GroupStatsItem() = default;
    GroupStatsItem(const GroupStatsItem& other) = default;

    engine::Ref<engine::ui::Image> ImgScoreIcon;
    engine::Ref<engine::ui::Text> TextScoreName, TextScoreNumber;

    void Init(const std::string& name, const std::string& value);
    void Bind();

protected:
    void Awake() override { Bind(); }
};
