/*
 * Turns each tip event into a short-lived copy of a hidden template. CreateLayout puts a
 * TipMessageItem with its labels on the template before it adds the controller; Awake then finds
 * the template, hides it and starts listening. OnShowTipMessage copies it, fills in the text and
 * sets a timer that destroys the copy.
 */
#include "game/ui/hub/widgets/TipMessageController.h"

#include "engine/base/Debug.h"
#include "engine/object/Later.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/ui/hub/widgets/TipMessageItem.h"

TipMessageController* TipMessageController::CreateLayout(engine::Transform* parent) {
    engine::ui::LayoutResult built = engine::ui::LayoutBuilder::BuildScreen("TipMessageController", parent);
    if (!built) {
        engine::Debug::LogError("TipMessageController: " + built.error);
        return nullptr;
    }
    engine::Transform* root = built.root->transform();
    if (engine::Transform* item = root->Find("TipRoot/ItemTemplate")) {
        // The item goes on the template itself, so that each copy brings its own and no label has
        // to be looked up per toast.
        auto* toast = item->gameObject()->AddComponent<TipMessageItem>();
        if (engine::Transform* label = item->Find("TextContent")) {
            toast->TextContent = engine::Ref<engine::ui::Text>(label->gameObject()->GetComponent<engine::ui::Text>());
        }
        if (engine::Transform* label = item->Find("TMPTextContent")) {
            toast->TMPTextContent = engine::Ref<engine::ui::Text>(label->gameObject()->GetComponent<engine::ui::Text>());
        }
    }
    return built.root->AddComponent<TipMessageController>();
}

void TipMessageController::Awake() {
    engine::Transform* root = transform();
    if (engine::Transform* tips = root->Find("TipRoot")) TipRoot = engine::Ref<engine::Transform>(tips);
    if (engine::Transform* item = root->Find("TipRoot/ItemTemplate")) {
        ItemTemplate = engine::Ref<engine::GameObject>(item->gameObject());
        item->gameObject()->SetActive(false);
    }
    EventDispatcher::AddEventListener(Texts::EventOnShowTipMessage, this, &TipMessageController::OnShowTipMessage);
}

void TipMessageController::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventOnShowTipMessage, this, &TipMessageController::OnShowTipMessage);
}

void TipMessageController::OnShowTipMessage(std::string content) {
    engine::GameObject* templateObject = ItemTemplate.Get();
    engine::Transform* under = TipRoot.Get();
    if (!templateObject || !under) return;
    engine::GameObject* copy = engine::Object::Instantiate(templateObject, under);
    copy->transform()->SetLocalPosition({0, 0, 0});
    copy->transform()->SetLocalRotation(engine::Quaternion::identity);
    copy->transform()->SetLocalScale({1, 1, 1});
    // The template was hidden in Awake, so the copy has to be switched on explicitly.
    copy->SetActive(true);
    if (auto* item = copy->GetComponent<TipMessageItem>()) item->Init(content);
    // The timer keeps a Ref instead of the raw pointer, because the copy may be gone before the
    // time is up; Get then gives null and nothing is destroyed twice. The controller is not
    // captured, so the timer does not need it alive.
    engine::Ref<engine::GameObject> toast(copy);
    engine::RunAfterRealtime(ShowSeconds, [toast] {
        if (engine::GameObject* live = toast.Get()) engine::Object::Destroy(live);
    });
}
