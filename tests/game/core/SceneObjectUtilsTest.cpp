/*
 * Exercises the object, transform and UI helper functions against the engine runtime that the
 * RuntimeTest base provides. Tests build small hierarchies under or beside a per-test root, call a
 * helper and inspect the outcome. Destruction has two stages that several checks rely on: the call
 * marks or schedules the target, and Frames() then steps the runtime so that it leaves the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/RuntimeFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiObject.h"
#include "game/core/Extensions.h"
#include "game/core/SceneObjectExtensions.h"
#include "game/core/SceneObjectUtils.h"
#include "game/core/TransformExtensions.h"
#include "game/core/UiExtensions.h"

namespace {

using engine::GameObject;
using engine::Transform;

class SceneObjectUtilsTest : public enginetest::RuntimeTest {
protected:
    // Made anew for each test by a member initialiser, which runs after the RuntimeTest base is
    // constructed and before the test body.
    GameObject* root = GameObject::Create("root");

    GameObject* Child(const char* name, GameObject* parent) { return GameObject::Create(name, parent->transform()); }
};

// The search finishes one branch before it enters the next, so root/first/middle/target wins over
// root/target although it lies two levels deeper. FindChild differs: it follows a slash-separated
// path that has to begin at a direct child.
TEST_F(SceneObjectUtilsTest, FindInChildrenSearchesDepthFirst) {
    GameObject* first = Child("first", root);
    GameObject* grandchild = Child("target", Child("middle", first));
    Child("target", root);  // the second child matches too, but later
    EXPECT_EQ(SceneObjectUtils::FindInChildren(*root->transform(), "target"), grandchild->transform());
    EXPECT_EQ(SceneObjectUtils::FindInChildren(*root->transform(), "root"), nullptr);  // itself is not searched
    EXPECT_EQ(SceneObjectUtils::FindInChildren(*root->transform(), "none"), nullptr);
    EXPECT_EQ(SceneObjectUtils::FindChild(*root->transform(), "first/middle/target"), grandchild->transform());
    EXPECT_EQ(SceneObjectUtils::FindChild(*root->transform(), "middle"), nullptr);  // not a direct child
}

// Counts its own Awake calls, to tell a fresh component from the old one.
class Marker : public engine::MonoBehaviour {
public:
    // Stays 0 until a test sets it, so a non-zero value gives away the old component.
    int generation = 0;
};

// ReplaceComponent returns a new component at once while the old one is already flagged as
// destroyed. The count is taken after a frame, when the old one has left the object's list.
TEST_F(SceneObjectUtilsTest, ReplaceAndDestroyComponents) {
    Marker* old = root->AddComponent<Marker>();
    old->generation = 1;
    Marker* fresh = SceneObjectUtils::ReplaceComponent<Marker>(*root);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->generation, 0);
    EXPECT_TRUE(old->IsDestroyed());
    Frames(1);
    EXPECT_EQ(root->GetComponents<Marker>().size(), 1u);

    std::vector<Marker*> recycled;
    // The callback receives each component being destroyed, here just the fresh one. With none
    // left, the second call returns false and the recycled list keeps its single entry.
    EXPECT_TRUE(SceneObjectUtils::DestroyComponent<Marker>(*root, [&](Marker* m) { recycled.push_back(m); }));
    EXPECT_EQ(recycled, std::vector<Marker*>{fresh});
    Frames(1);
    EXPECT_FALSE(SceneObjectUtils::DestroyComponent<Marker>(*root));
    EXPECT_EQ(recycled.size(), 1u);

    auto* added = SceneObjectUtils::GetOrAddComponent<Marker>(*root);
    EXPECT_EQ(SceneObjectExtensions::GetOrAddComponent<Marker>(*root->transform()), added);
}

TEST_F(SceneObjectUtilsTest, RenderersInChildrenSkipInactiveObjects) {
    EXPECT_TRUE(SceneObjectUtils::GetRenderersInChildren(*root).empty());
    auto* shown = Child("shown", root)->AddComponent<engine::Renderer>();
    GameObject* hidden = Child("hidden", root);
    hidden->AddComponent<engine::Renderer>();
    hidden->SetActive(false);
    EXPECT_EQ(SceneObjectUtils::GetRenderersInChildren(*root), std::vector<engine::Renderer*>{shown});
}

// The count covers direct children, so the grandchild under a does not add to the 2. The Ref
// handles turn false once their object is destroyed, which makes them usable for checks after the
// frame, where a raw pointer would dangle.
TEST_F(SceneObjectUtilsTest, DestroyChildrenTakesEveryDirectChildAtTheFrameEnd) {
    engine::Ref<GameObject> a(Child("a", root));
    engine::Ref<GameObject> b(Child("b", root));
    Child("grandchild", a.Get());
    TransformExtensions::DestroyChildren(*root->transform());
    EXPECT_EQ(root->transform()->childCount(), 2);  // still there until the frame ends
    Frames(1);
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(SceneObjectUtilsTest, InstantiateWithLifeIsDestroyedLater) {
    GameObject* prefab = GameObject::CreateTemplate("bullet");
    // A life of 0 means no timed destruction: this copy is still alive at the end, after 0.4 s of
    // frames.
    GameObject* kept = SceneObjectUtils::Instantiate(*prefab, {1, 2, 3}, engine::Quaternion::identity, 0.0f);
    engine::Ref<GameObject> shortLived(
        SceneObjectUtils::Instantiate(*prefab, {4, 5, 6}, engine::Quaternion::Euler(0, 90, 0), 0.25f));
    ASSERT_TRUE(shortLived);
    EXPECT_EQ(shortLived->transform()->position(), engine::Vector3(4, 5, 6));
    // Two frames of 0.1 s reach 0.2 s, short of the 0.25 s life; two more reach 0.4 s and pass it.
    Frames(2, 0.1f);
    EXPECT_TRUE(shortLived);
    Frames(2, 0.1f);
    EXPECT_FALSE(shortLived);
    EXPECT_TRUE(engine::IsAlive(kept));
}

struct IDamageSink {
    virtual ~IDamageSink() = default;
};
class SinkA : public engine::MonoBehaviour, public IDamageSink {};
class NotASink : public engine::MonoBehaviour {};
class SinkB : public engine::MonoBehaviour, public IDamageSink {};

// SinkA on the child must not appear, since the lookup stays on the object itself, and NotASink is
// skipped for lack of the interface. The expected order is the order in which the components were
// added.
TEST_F(SceneObjectUtilsTest, GetInterfacesListsOwnScriptsInOrder) {
    auto* a = root->AddComponent<SinkA>();
    root->AddComponent<NotASink>();
    auto* b = root->AddComponent<SinkB>();
    Child("child", root)->AddComponent<SinkA>();
    const std::vector<IDamageSink*> expected{a, b};
    EXPECT_EQ(Extensions::GetInterfaces<IDamageSink>(*root), expected);
}

TEST_F(SceneObjectUtilsTest, RectTransformOnlyForUiObjects) {
    GameObject* ui = engine::ui::CreateUiObject("panel");
    EXPECT_EQ(TransformExtensions::RectTransform(*ui->transform()), ui->GetComponent<engine::ui::RectTransform>());
    EXPECT_EQ(TransformExtensions::RectTransform(*root->transform()), nullptr);
}

// SetValue writes the state without raising onValueChanged, so the counter stays 0 until SetIsOn
// goes through the notifying path.
TEST_F(SceneObjectUtilsTest, SetValueChangesAToggleSilently) {
    auto* toggle = engine::ui::CreateWidget<engine::ui::Toggle>("sound", nullptr);
    int raised = 0;
    toggle->onValueChanged.AddListener([&](bool) { ++raised; });
    UiExtensions::SetValue(*toggle, false);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(raised, 0);
    toggle->SetIsOn(true);  // the listener is still there
    EXPECT_EQ(raised, 1);
}

}  // namespace
