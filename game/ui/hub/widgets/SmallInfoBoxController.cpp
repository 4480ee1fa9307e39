/*
 * Shows one reusable text box at a world position when an event asks for it, and hides it on the
 * next pointer press. Awake binds the parts by path and starts listening, so a request can arrive
 * before Start runs. The handler fills and places the box, then corrects its margins; Update
 * closes it, and isShow links the two. A part that is not found stays an empty reference, and the
 * steps that need it are skipped.
 */
#include "game/ui/hub/widgets/SmallInfoBoxController.h"

#include "engine/base/Debug.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutBuilder.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"

namespace {

template <class T>
engine::Ref<T> PartOf(engine::Transform* root, const char* path) {
    engine::Transform* found = root->Find(path);
    T* component = found ? found->gameObject()->GetComponent<T>() : nullptr;
    return component ? engine::Ref<T>(component) : engine::Ref<T>();
}

void SetBoxShown(const engine::Ref<engine::ui::RectTransform>& box, bool shown) {
    if (engine::ui::RectTransform* live = box.Get()) live->gameObject()->SetActive(shown);
}

}  // namespace

SmallInfoBoxController* SmallInfoBoxController::CreateLayout(engine::Transform* parent) {
    engine::ui::LayoutResult built = engine::ui::LayoutBuilder::BuildScreen("SmallInfoBoxController", parent);
    if (!built) {
        engine::Debug::LogError("SmallInfoBoxController: " + built.error);
        return nullptr;
    }
    // Added after the tree is built, since Awake looks its parts up by path.
    return built.root->AddComponent<SmallInfoBoxController>();
}

void SmallInfoBoxController::Awake() {
    engine::Transform* root = transform();
    PanelCanvas = PartOf<engine::ui::RectTransform>(root, "PanelCanvas");
    GroupBox = PartOf<engine::ui::RectTransform>(root, "PanelCanvas/GroupBox");
    VLGBox = PartOf<engine::ui::VerticalLayoutGroup>(root, "PanelCanvas/GroupBox");
    TextTitle = PartOf<engine::ui::Text>(root, "PanelCanvas/GroupBox/TextTitle");
    TextDesc = PartOf<engine::ui::Text>(root, "PanelCanvas/GroupBox/TextDesc");
    EventDispatcher::AddEventListener(Texts::EventOnShowSmallInfoBox, this, &SmallInfoBoxController::OnShowSmallInfoBox);
}

void SmallInfoBoxController::Start() {
    // A request may have opened the box between Awake and Start; hiding it then would lose that
    // request.
    if (!isShow) SetBoxShown(GroupBox, false);
}

void SmallInfoBoxController::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventOnShowSmallInfoBox, this, &SmallInfoBoxController::OnShowSmallInfoBox);
}

void SmallInfoBoxController::Update() {
    // A cell's click completes on release, so the press that opened the box came a frame before.
    if (isShow && engine::ui::Input::GetPointerDown()) {
        SetBoxShown(GroupBox, false);
        isShow = false;
    }
}

void SmallInfoBoxController::OnShowSmallInfoBox(std::string title, std::string desc, engine::Vector3 position) {
    isShow = true;
    SetBoxShown(GroupBox, true);
    if (engine::ui::Text* label = TextTitle.Get()) label->text = std::move(title);
    if (engine::ui::Text* label = TextDesc.Get()) label->text = std::move(desc);
    engine::ui::RectTransform* box = GroupBox.Get();
    if (!box) return;
    // The position has to be set before HoldInsidePanel, which reads the local position that
    // results from it.
    box->transform()->SetPosition(position);
    engine::ui::VerticalLayoutGroup* layout = VLGBox.Get();
    const engine::ui::RectTransform* panel = PanelCanvas.Get();
    if (layout && panel) HoldInsidePanel(*box, *panel, *layout);
}

void SmallInfoBoxController::HoldInsidePanel(const engine::ui::RectTransform& box, const engine::ui::RectTransform& panel,
                                             engine::ui::VerticalLayoutGroup& layout) {
    const float x = box.transform()->localPosition().x;
    const float halfWidth = box.rect().width / 2;
    const engine::Rect bounds = panel.rect();
    // x is taken as the box's centre. Padding on one side moves centred content by half its size,
    // hence the doubling: with x 500, width 200 and xMax 540 the overflow is 60, plus 10 gives 70,
    // so right becomes 140. The right edge is tested first, so a box past both edges is corrected
    // for the right one only.
    if (x + halfWidth > bounds.xMax()) {
        layout.padding.left = 0;
        layout.padding.right = 2 * static_cast<int>(x + halfWidth - bounds.xMax() + 10);
    } else if (x - halfWidth < bounds.xMin()) {
        layout.padding.left = 2 * static_cast<int>(bounds.xMin() - (x - halfWidth) + 10);
        layout.padding.right = 0;
    } else {
        // The same group serves every request, so margins left from an earlier position must be
        // cleared.
        layout.padding.left = 0;
        layout.padding.right = 0;
    }
    layout.SetLayout();
}
