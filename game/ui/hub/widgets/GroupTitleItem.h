#pragma once
// A title in a list: all four styled labels get the title's translated name; the template shows the
// style it needs. Widgets are found by name under the cell.

#include <string>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

class GroupTitleItem : public engine::MonoBehaviour {
public:
    GroupTitleItem() = default;
    GroupTitleItem(const GroupTitleItem& other) = default;

    engine::Ref<engine::ui::Text> TextTitle1, TextTitle2, TextTitle3, TextTitle4;

    // Any title record with its translated name (RealName).
    template <class Title>
    void Init(const Title& titleInfo) {
        SetName(titleInfo.RealName());
    }
    void SetName(const std::string& name);
    void Bind();

protected:
    void Awake() override { Bind(); }
};
