#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/object/CloneMap.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// Copyable state plus a reference into its own hierarchy that the hook remaps.
struct Weapon : engine::MonoBehaviour {
    int ammo = 0;
    Ref<GameObject> muzzle;
    GameObject* outside = nullptr;
    int awakeCount = 0;
    bool childPresentAtAwake = false;

protected:
    void Awake() override {
        ++awakeCount;
        childPresentAtAwake = transform()->Find("Muzzle") != nullptr;
    }
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override {
        (void)source;
        muzzle = map.Remap(muzzle);
        outside = map.Remap(outside);
    }
};

// Looks copyable to the compiler but is not (a vector of unique_ptr): opts out with a deleted copy
// constructor, and the hook copies its state.
struct Holder : engine::MonoBehaviour {
    std::vector<std::unique_ptr<int>> values;
    std::unique_ptr<int> value = std::make_unique<int>(0);
    Holder() = default;
    Holder(const Holder&) = delete;

protected:
    void OnAfterClone(const engine::Component& source, const engine::CloneMap&) override {
        *value = *static_cast<const Holder&>(source).value;
    }
};

// References to objects and components anywhere in its own hierarchy, all remapped on copy.
struct Links : engine::MonoBehaviour {
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<engine::Component>> components;

protected:
    void OnAfterClone(const engine::Component&, const engine::CloneMap& map) override {
        for (auto& object : objects) object = map.Remap(object);
        for (auto& component : components) component = map.Remap(component);
    }
};

// The object's path of names below `root`, "" for root itself; "?" when it lies outside.
std::string PathIn(const GameObject* object, const GameObject* root) {
    std::string path;
    for (const GameObject* at = object; at != root; at = at->transform()->parent() ? at->transform()->parent()->gameObject() : nullptr) {
        if (!at) return "?";
        path = "/" + std::string(at->name) + path;
    }
    return path;
}

using Instantiating = RuntimeTest;

TEST_F(Instantiating, CopiesTheHierarchyComponentsAndRemapsReferences) {
    GameObject* other = GameObject::Create("Other");
    GameObject* prefab = GameObject::CreateTemplate("Gun");
    prefab->tag = "Weapon";
    prefab->layer = 8;
    GameObject* muzzle = GameObject::Create("Muzzle", prefab->transform());
    muzzle->transform()->SetLocalPosition({0, 0, 2});
    GameObject::Create("Off", prefab->transform())->SetActive(false);
    auto* weapon = prefab->AddComponent<Weapon>();
    weapon->ammo = 30;
    weapon->muzzle = muzzle;
    weapon->outside = other;
    *prefab->AddComponent<Holder>()->value = 7;
    EXPECT_EQ(weapon->awakeCount, 0);  // templates never wake
    EXPECT_EQ(prefab->scene(), nullptr);

    GameObject* copy = engine::Object::Instantiate(prefab, Vector3(5, 0, 0), engine::Quaternion::identity);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Gun(Clone)");
    EXPECT_EQ(copy->tag, "Weapon");
    EXPECT_EQ(copy->layer, 8);
    EXPECT_NE(copy->scene(), nullptr);
    auto* copied = copy->GetComponent<Weapon>();
    ASSERT_NE(copied, weapon);
    EXPECT_EQ(copied->ammo, 30);
    EXPECT_EQ(copied->awakeCount, 1);
    EXPECT_TRUE(copied->childPresentAtAwake);  // wakes once whole
    EXPECT_EQ(copied->muzzle.Get(), copy->transform()->Find("Muzzle")->gameObject());
    EXPECT_EQ(copied->outside, other);  // outside the copy: unchanged
    EXPECT_EQ(weapon->muzzle.Get(), muzzle);
    EXPECT_EQ(*copy->GetComponent<Holder>()->value, 7);
    EXPECT_EQ(copy->transform()->Find("Muzzle")->position(), Vector3(5, 0, 2));
    EXPECT_FALSE(copy->transform()->Find("Off")->gameObject()->activeSelf());
    EXPECT_NE(copy->GetInstanceID(), prefab->GetInstanceID());
}

TEST_F(Instantiating, ComponentOverloadReturnsTheCopysComponentUnderTheParent) {
    GameObject* parent = GameObject::Create("Pool");
    GameObject* prefab = GameObject::CreateTemplate("Enemy");
    prefab->transform()->SetLocalPosition({1, 2, 3});
    auto* weapon = prefab->AddComponent<Weapon>();
    Weapon* copy = engine::Object::Instantiate(weapon, parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));  // local placement kept
    GameObject* again = engine::Object::Instantiate(copy->gameObject());
    EXPECT_EQ(again->name, "Enemy(Clone)(Clone)");
    // Copied state includes the count of the live source's Awake; the copy adds its own.
    EXPECT_EQ(again->GetComponent<Weapon>()->awakeCount, copy->awakeCount + 1);
}


// Objects made, moved and given components in an order unlike the tree's own: every reference of
// every copied component still lands on the copy's matching object or component.
TEST_F(Instantiating, ReferencesAcrossTheTreeLandOnTheCopysCounterpartsWhateverOrderTheSourceWasMadeIn) {
    GameObject* root = GameObject::CreateTemplate("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* b = GameObject::Create("B", root->transform());
    GameObject* c = GameObject::Create("C", root->transform());
    GameObject* late = GameObject::Create("Late", root->transform());
    b->transform()->SetParent(late->transform(), false);
    a->transform()->SetParent(late->transform(), false);
    GameObject* tree[] = {root, a, b, c, late};
    std::vector<Links*> links{c->AddComponent<Links>(), root->AddComponent<Links>(), a->AddComponent<Links>()};
    for (Links* link : links) {
        for (GameObject* object : tree) link->objects.emplace_back(object);
        for (Links* other : links) link->components.emplace_back(other);
        link->components.emplace_back(b->transform());
    }

    GameObject* copy = engine::Object::Instantiate(root);
    ASSERT_NE(copy, nullptr);
    for (Links* source : links) {
        const std::string where = PathIn(source->gameObject(), root);
        Transform* found = where.empty() ? copy->transform() : copy->transform()->Find(where.substr(1));
        ASSERT_NE(found, nullptr) << where;
        auto* copied = found->GetComponent<Links>();
        ASSERT_NE(copied, source);
        ASSERT_EQ(copied->objects.size(), source->objects.size());
        for (std::size_t i = 0; i < source->objects.size(); ++i) {
            EXPECT_EQ(PathIn(copied->objects[i].Get(), copy), PathIn(source->objects[i].Get(), root)) << where << " " << i;
        }
        for (std::size_t i = 0; i < source->components.size(); ++i) {
            const engine::Component* was = source->components[i].Get();
            const engine::Component* now = copied->components[i].Get();
            ASSERT_NE(now, nullptr);
            EXPECT_NE(now, was);
            EXPECT_EQ(typeid(*now), typeid(*was));
            EXPECT_EQ(PathIn(now->gameObject(), copy), PathIn(was->gameObject(), root)) << where << " " << i;
        }
    }
}

// Makes a copy of another template from its own copy's OnAfterClone, as a part that makes its own
// parts would.
struct Maker : engine::MonoBehaviour {
    GameObject* other = nullptr;
    GameObject* made = nullptr;

protected:
    void OnAfterClone(const engine::Component&, const engine::CloneMap&) override {
        if (other) made = engine::Object::Instantiate(other);
    }
};

// Copies made one after another, and one made from inside another's OnAfterClone: each copy's
// references land on its own counterparts, and one to an object outside it stays as it was, though
// that object was copied by an earlier Instantiate; the copy being told goes on to its own next
// component after the one made inside it.
TEST_F(Instantiating, EachCopyRemapsByItsOwnTreeAloneNestedOrNot) {
    auto withPart = [](const char* name) {
        GameObject* root = GameObject::CreateTemplate(name);
        GameObject* part = GameObject::Create("Part", root->transform());
        return std::pair{root, part};
    };
    const auto [first, firstPart] = withPart("First");
    const auto [second, secondPart] = withPart("Second");
    const auto [third, thirdPart] = withPart("Third");
    first->AddComponent<Links>()->objects = {firstPart};
    third->AddComponent<Links>()->objects = {thirdPart};
    second->AddComponent<Maker>()->other = third;
    second->AddComponent<Links>()->objects = {secondPart, firstPart};

    GameObject* firstCopy = engine::Object::Instantiate(first);
    ASSERT_NE(firstCopy, nullptr);
    EXPECT_EQ(firstCopy->GetComponent<Links>()->objects[0].Get(), firstCopy->transform()->Find("Part")->gameObject());
    GameObject* secondCopy = engine::Object::Instantiate(second);
    ASSERT_NE(secondCopy, nullptr);
    GameObject* thirdCopy = secondCopy->GetComponent<Maker>()->made;
    ASSERT_NE(thirdCopy, nullptr);
    EXPECT_EQ(thirdCopy->name, "Third(Clone)");
    EXPECT_EQ(thirdCopy->GetComponent<Links>()->objects[0].Get(), thirdCopy->transform()->Find("Part")->gameObject());
    const Links* secondLinks = secondCopy->GetComponent<Links>();
    ASSERT_EQ(secondLinks->objects.size(), 2u);
    EXPECT_EQ(secondLinks->objects[0].Get(), secondCopy->transform()->Find("Part")->gameObject());
    EXPECT_EQ(secondLinks->objects[1].Get(), firstPart);
}

}  // namespace
}  // namespace enginetest
