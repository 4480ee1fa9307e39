#pragma once
// A resource against its need in a list: a bar filled current / total with its text ("3 / 4", or
// the description when one is given); with nothing needed, an empty grey bar.

#include <string>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GroupResourceItem : public engine::MonoBehaviour {
public:
    GroupResourceItem() = default;
    GroupResourceItem(const GroupResourceItem& other) = default;

    engine::Ref<engine::ui::Image> ImgFillProgress, ImagItemIcon;
    engine::Ref<engine::ui::Text> TextDesc;

    void Init(int current, int total, const std::string& desc);
    void Bind();

protected:
    void Awake() override { Bind(); }
};
