// Forwarded pointer input reaches each matching handler of the target object, not its children, and
// a click without handlers presses the object's button; a gone target takes nothing.

#include "engine/ui/EventForwarding.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/RuntimeFixture.h"
#include "engine/ui/Button.h"

namespace enginetest {
namespace {

using engine::ui::PointerEventData;

class AllHandlers : public engine::MonoBehaviour,
                    public engine::ui::IPointerClickHandler,
                    public engine::ui::IBeginDragHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IEndDragHandler,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler {
public:
    std::vector<std::string> heard;
    void OnPointerClick(const PointerEventData&) override { heard.push_back("click"); }
    void OnBeginDrag(const PointerEventData&) override { heard.push_back("begin"); }
    void OnDrag(const PointerEventData& e) override { heard.push_back("drag " + std::to_string(int(e.position.x))); }
    void OnEndDrag(const PointerEventData&) override { heard.push_back("end"); }
    void OnPointerDown(const PointerEventData&) override { heard.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { heard.push_back("up"); }
};

class Forwarding : public RuntimeTest {};

TEST_F(Forwarding, EachKindReachesItsHandlersOnTheTargetOnly) {
    engine::GameObject* target = engine::GameObject::Create("target");
    AllHandlers* first = target->AddComponent<AllHandlers>();
    AllHandlers* second = target->AddComponent<AllHandlers>();
    AllHandlers* child = engine::GameObject::Create("child", target->transform())->AddComponent<AllHandlers>();
    PointerEventData touch;
    touch.position = {7, 3};
    struct Case {
        const char* heard;
        std::function<int(engine::GameObject*, const PointerEventData&)> forward;
    } cases[] = {
        {"click", engine::ui::ForwardClick},         {"begin", engine::ui::ForwardBeginDrag},
        {"drag 7", engine::ui::ForwardDrag},         {"end", engine::ui::ForwardEndDrag},
        {"down", engine::ui::ForwardPointerDown},    {"up", engine::ui::ForwardPointerUp},
    };
    for (const Case& c : cases) {
        first->heard.clear();
        second->heard.clear();
        EXPECT_EQ(c.forward(target, touch), 2) << c.heard;
        EXPECT_EQ(first->heard, std::vector<std::string>{c.heard});
        EXPECT_EQ(second->heard, std::vector<std::string>{c.heard});
        EXPECT_EQ(c.forward(nullptr, touch), 0) << c.heard;
    }
    EXPECT_TRUE(child->heard.empty());
}

TEST_F(Forwarding, AClickWithoutHandlersPressesTheButtonThatTakesInput) {
    engine::GameObject* target = engine::GameObject::Create("button");
    auto* button = target->AddComponent<engine::ui::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EXPECT_EQ(engine::ui::ForwardClick(target, {}), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine::ui::ForwardDrag(target, {}), 0) << "a button takes no drag";
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace enginetest
