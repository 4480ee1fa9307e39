/*
 * Checks which property value a renderer ends up with when its property blocks lie over its shared
 * materials, and how renderers copy materials, hold points and are told apart by type. Blocks can
 * be written by copying one out, changing it and storing it back, or by calls that set floats in
 * place. The tests of the in-place calls treat two renderers alike except for the route under test
 * and then compare the effective values index by index. Both renderers share the same material
 * objects, so a difference can come from their blocks alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <typeinfo>

#include "engine/object/RuntimeFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::Renderer;
using engine::Vector3;

class RenderersTest : public RuntimeTest {
protected:
    // Two materials that share one renderer: a body with "_Hit" 0.25 and "_Alpha" 1, and eyes.
    std::shared_ptr<Material> body = MakeMaterial("Body", 0.25f);
    // Of the properties set on the two materials only "_Hit" differs, so a value read through the
    // wrong material index shows up there.
    std::shared_ptr<Material> eyes = MakeMaterial("Eyes", 0.0f);

    // "_Dissolve" is left unset, so a value found for it in a test must come from a property
    // block.
    static std::shared_ptr<Material> MakeMaterial(const char* name, float hit) {
        auto material = std::make_shared<Material>(name);
        material->SetFloat("_Hit", hit);
        material->SetFloat("_Alpha", 1.0f);
        material->SetColor("_Color", Color::red);
        return material;
    }

    // Index 0 is the body and index 1 the eyes. The material objects are not copied here, so a
    // direct write to one would show on every renderer made in the same test.
    engine::MeshRenderer* MakeActorRenderer() {
        auto* renderer = GameObject::Create("actor")->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterials({body, eyes});
        return renderer;
    }
};

// A value is looked up in the block for the material index first, then in the block for the whole
// renderer, then in the material, and is zero if none has it. For "_Alpha" at index 1 that means
// 0.2 over 0.5 over 1.
TEST_F(RenderersTest, EffectiveValueLayersIndexBlockOverWholeBlockOverMaterial) {
    Renderer* renderer = MakeActorRenderer();
    MaterialPropertyBlock whole;
    whole.SetFloat("_Alpha", 0.5f);
    whole.SetColor("_Color", Color::blue);
    renderer->SetPropertyBlock(whole);
    MaterialPropertyBlock eyesOnly;
    eyesOnly.SetFloat("_Alpha", 0.2f);
    eyesOnly.SetFloat("_Dissolve", 0.7f);
    renderer->SetPropertyBlock(eyesOnly, 1);

    struct Case {
        const char* property;
        int index;
        float expected;
    };
    const Case cases[] = {
        {"_Hit", 0, 0.25f},     {"_Hit", 1, 0.0f},      // materials
        {"_Alpha", 0, 0.5f},    {"_Alpha", 1, 0.2f},    // whole block, then the index block over it
        {"_Dissolve", 0, 0.0f}, {"_Dissolve", 1, 0.7f}, // only index 1 has it
        {"_Alpha", 5, 0.5f},                            // no material there: the blocks still count
        {"_Hit", 5, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " @" + std::to_string(c.index));
        EXPECT_FLOAT_EQ(renderer->EffectiveFloat(c.property, c.index), c.expected);
    }
    // The block at index 1 has no colour, so the whole block's blue shows through it: the layers
    // are resolved property by property, and one block does not hide another as a whole.
    EXPECT_EQ(renderer->EffectiveColor("_Color", 1), Color::blue);
    // The blocks never touch the shared materials.
    EXPECT_FLOAT_EQ(body->GetFloat("_Alpha"), 1.0f);
    // Setting blocks does not give the renderer its own material copy either, unlike asking for
    // material().
    EXPECT_EQ(renderer->sharedMaterial(), body);
}

// Setting one float in place leaves each block as the read-modify-write round trip would.
TEST_F(RenderersTest, FloatSetInPlaceMatchesTheRoundTrip) {
    Renderer* inPlace = MakeActorRenderer();
    Renderer* roundTrip = MakeActorRenderer();
    // Hides the fixture's material of the same name inside this test; MakeActorRenderer still uses
    // the material.
    MaterialPropertyBlock eyes;
    eyes.SetColor("_Color", Color::blue);
    eyes.SetFloat("_Alpha", 0.2f);
    inPlace->SetPropertyBlock(eyes, 1);
    roundTrip->SetPropertyBlock(eyes, 1);
    MaterialPropertyBlock block;
    // The writes cover the different starting points: index 0 has no block, so the first write has
    // to create one, while at index 1 "_Alpha" is overwritten and the other two are added beside
    // the colour.
    for (const auto& [property, value] : {std::pair{"_Dissolve", 0.4f}, std::pair{"_Alpha", 0.9f}, std::pair{"_Hit", 1.0f}}) {
        for (int index = 0; index < 2; ++index) {
            inPlace->SetPropertyBlockFloat(index, property, value);
            // Reading replaces the whole content of the block, so one block can serve both indices
            // without carrying values from one to the other.
            roundTrip->GetPropertyBlock(block, index);
            block.SetFloat(property, value);
            roundTrip->SetPropertyBlock(block, index);
        }
    }
    for (const char* property : {"_Dissolve", "_Alpha", "_Hit"}) {
        for (int index = 0; index < 2; ++index) {
            EXPECT_FLOAT_EQ(inPlace->EffectiveFloat(property, index), roundTrip->EffectiveFloat(property, index))
                << property << " @" << index;
        }
    }
    EXPECT_EQ(inPlace->EffectiveColor("_Color", 1), Color::blue);
    // Checked against a number as well, since two routes that both ignored the write would still
    // agree with each other.
    EXPECT_FLOAT_EQ(inPlace->EffectiveFloat("_Alpha", 1), 0.9f);
}

// The one-pass form over the first materials sets what the per-index form sets, between and
// around blocks that are already there, and touches no block past the count.
TEST_F(RenderersTest, FloatSetOverTheFirstMaterialsMatchesOneByOne) {
    Renderer* bulk = MakeActorRenderer();
    Renderer* single = MakeActorRenderer();
    MaterialPropertyBlock existing;
    existing.SetColor("_Color", Color::blue);
    existing.SetFloat("_Alpha", 0.2f);
    // With a count of 3 the call covers indices 0 to 2. Index 1 already has a block, 0 and 2 need
    // new ones on either side of it, and -1 and 4 lie outside.
    for (int index : {-1, 1, 4}) {
        bulk->SetPropertyBlock(existing, index);
        single->SetPropertyBlock(existing, index);
    }
    for (const auto& [property, value] : {std::pair{"_Dissolve", 0.4f}, std::pair{"_Alpha", 0.9f}}) {
        bulk->SetPropertyBlockFloats(3, property, value);
        for (int index = 0; index < 3; ++index) single->SetPropertyBlockFloat(index, property, value);
    }
    // A count of zero writes nothing. The other renderer gets no matching call, so a stray "_Hit"
    // of 1 would show in the comparison below.
    bulk->SetPropertyBlockFloats(0, "_Hit", 1.0f);
    for (int index = -1; index <= 4; ++index) {
        SCOPED_TRACE("@" + std::to_string(index));
        for (const char* property : {"_Dissolve", "_Alpha", "_Hit"}) {
            EXPECT_FLOAT_EQ(bulk->EffectiveFloat(property, index), single->EffectiveFloat(property, index)) << property;
        }
        EXPECT_EQ(bulk->EffectiveColor("_Color", index), single->EffectiveColor("_Color", index));
    }
    EXPECT_FLOAT_EQ(bulk->EffectiveFloat("_Alpha", 4), 0.2f);
    EXPECT_FLOAT_EQ(bulk->EffectiveFloat("_Alpha", 2), 0.9f);
    // Index 3 is the first one past the count; an empty result shows that no block was created
    // there.
    MaterialPropertyBlock past;
    bulk->GetPropertyBlock(past, 3);
    EXPECT_TRUE(past.isEmpty());
}

// Several floats in one pass leave each block as one pass per float does, whichever blocks stood
// before and in whatever order they were made, and nothing past the count.
TEST_F(RenderersTest, SeveralFloatsInOnePassMatchOnePassEach) {
    const engine::PropertyId hit{"_Hit"};
    const engine::PropertyId dissolve{"_Dissolve"};
    const engine::PropertyId alpha{"_Alpha"};
    // Each write points to its PropertyId instead of holding it, so the ids have to outlive the
    // array.
    const std::array<Renderer::FloatWrite, 3> writes{{{&hit, 0.0f}, {&dissolve, 1.0f}, {&alpha, 0.25f}}};
    // The layouts are no block at all, one that a new block must go before, both made in reverse
    // order, and blocks outside the count of 2 with one inside. Index 2 in the last layout must
    // keep its 0.7.
    const std::vector<std::vector<int>> layouts{{}, {1}, {1, 0}, {-1, 2, 0}};
    for (const std::vector<int>& before : layouts) {
        SCOPED_TRACE(testing::PrintToString(before));
        Renderer* merged = MakeActorRenderer();
        Renderer* each = MakeActorRenderer();
        MaterialPropertyBlock existing;
        existing.SetFloat("_Alpha", 0.7f);
        existing.SetColor("_Color", Color::blue);
        for (int index : before) {
            merged->SetPropertyBlock(existing, index);
            each->SetPropertyBlock(existing, index);
        }
        merged->SetPropertyBlockFloats(2, writes);
        // The reference route is the bulk call with a single float, which the test before this one
        // compares with setting each index by itself.
        for (const Renderer::FloatWrite& write : writes) each->SetPropertyBlockFloats(2, *write.property, write.value);
        for (int index = -1; index <= 2; ++index) {
            MaterialPropertyBlock left;
            MaterialPropertyBlock right;
            merged->GetPropertyBlock(left, index);
            each->GetPropertyBlock(right, index);
            for (const char* property : {"_Hit", "_Dissolve", "_Alpha"}) {
                // Presence is compared apart from the value because "_Hit" is written as 0, and at
                // indices 1 and 2 a missing entry would read as 0 too.
                EXPECT_EQ(left.properties().FindFloat(property) != nullptr, right.properties().FindFloat(property) != nullptr)
                    << property << " @" << index;
                EXPECT_FLOAT_EQ(merged->EffectiveFloat(property, index), each->EffectiveFloat(property, index))
                    << property << " @" << index;
            }
            EXPECT_EQ(merged->EffectiveColor("_Color", index), each->EffectiveColor("_Color", index)) << index;
        }
    }
}

// Writes by a property's number and by its name land in the same entry, whichever came first, and
// copies of a block keep both ways of finding it.
TEST_F(RenderersTest, PropertiesWrittenByNumberAreThoseWrittenByName) {
    const engine::PropertyId alpha{"_Alpha"};
    // Making an id again from the same name gives the same number, so separately made ids can be
    // used for one property.
    EXPECT_EQ(engine::PropertyId("_Alpha").id(), alpha.id());
    EXPECT_NE(engine::PropertyId("_Dissolve").id(), alpha.id());
    EXPECT_EQ(alpha.name(), "_Alpha");

    Renderer* renderer = MakeActorRenderer();
    renderer->SetPropertyBlockFloat(0, "_Hit", 0.5f);
    renderer->SetPropertyBlockFloat(0, "_Alpha", 0.3f);  // by name first
    renderer->SetPropertyBlockFloats(2, alpha, 0.6f);    // then by number: index 0 has it, index 1 not yet
    renderer->SetPropertyBlockFloat(1, "_Alpha", 0.7f);  // by name after the number
    MaterialPropertyBlock copy;
    for (int index = 0; index < 2; ++index) {
        renderer->GetPropertyBlock(copy, index);
        // Index 0 goes from 0.3 by name to 0.6 by number; index 1 gets 0.6 by number first and
        // then 0.7 by name. The later write has to win in both orders.
        EXPECT_FLOAT_EQ(copy.GetFloat("_Alpha"), index == 0 ? 0.6f : 0.7f) << index;
        EXPECT_FLOAT_EQ(*copy.properties().FindFloat(alpha), index == 0 ? 0.6f : 0.7f) << index;
    }
    // Written back and written again by number: still one entry, so a later name write is seen.
    copy.SetFloat(alpha, 0.1f);
    // If the name made a second entry, the lookup by number below would still find 0.1.
    copy.SetFloat("_Alpha", 0.2f);
    EXPECT_FLOAT_EQ(*copy.properties().FindFloat(alpha), 0.2f);
    // The result is a pointer, and null means that the block has no such entry, which a plain zero
    // could not express.
    EXPECT_EQ(copy.properties().FindFloat(engine::PropertyId("_Never")), nullptr);
    EXPECT_FLOAT_EQ(renderer->EffectiveFloat("_Hit", 0), 0.5f);
    EXPECT_FLOAT_EQ(renderer->EffectiveFloat("_Alpha", 0), 0.6f);
}

TEST_F(RenderersTest, PropertyBlocksAreCopiesReadModifiedAndWrittenBack) {
    Renderer* renderer = MakeActorRenderer();
    EXPECT_FALSE(renderer->HasPropertyBlock());
    MaterialPropertyBlock block;
    // A leftover value from earlier use, there to show that reading from a renderer without blocks
    // empties the caller's block instead of leaving it as it was.
    block.SetFloat("_Stale", 1.0f);
    renderer->GetPropertyBlock(block, 0);
    EXPECT_TRUE(block.isEmpty());  // filled with what the renderer has: nothing

    // The per-index update loop an actor runs for its fades and highlight.
    for (float dissolve : {0.4f, 0.1f}) {
        for (int index = 0; index < 2; ++index) {
            renderer->GetPropertyBlock(block, index);
            block.SetFloat("_Dissolve", dissolve);
            renderer->SetPropertyBlock(block, index);
        }
        // After the loop the block holds the content of index 1. Without this read the write below
        // would store that content at index 0.
        renderer->GetPropertyBlock(block, 0);
        block.SetFloat("_Hit", 1.0f);
        renderer->SetPropertyBlock(block, 0);
    }
    EXPECT_TRUE(renderer->HasPropertyBlock());
    EXPECT_FLOAT_EQ(renderer->EffectiveFloat("_Dissolve", 0), 0.1f);
    EXPECT_FLOAT_EQ(renderer->EffectiveFloat("_Dissolve", 1), 0.1f);
    EXPECT_FLOAT_EQ(renderer->EffectiveFloat("_Hit", 0), 1.0f);  // kept through the later writes
    EXPECT_FLOAT_EQ(renderer->EffectiveFloat("_Hit", 1), 0.0f);

    block.SetFloat("_Hit", 0.0f);  // changing the caller's block alone changes nothing drawn
    EXPECT_FLOAT_EQ(renderer->EffectiveFloat("_Hit", 0), 1.0f);

    // Storing an empty block takes the renderer's block away. Once both indices are emptied no
    // block is left, and "_Hit" falls back to the body's 0.25.
    block.Clear();
    renderer->SetPropertyBlock(block, 0);
    renderer->SetPropertyBlock(block, 1);
    EXPECT_FALSE(renderer->HasPropertyBlock());
    EXPECT_FLOAT_EQ(renderer->EffectiveFloat("_Hit", 0), 0.25f);
}

TEST_F(RenderersTest, MaterialsAreOwnCopiesAndClonesKeepNoBlocks) {
    auto* renderer = MakeActorRenderer();
    auto* other = GameObject::Create("other")->AddComponent<engine::MeshRenderer>();
    other->SetSharedMaterials({body, eyes});

    // The first call copies every shared material and keeps the copies on the renderer, which is
    // why later calls return the same pointers and material() is the first of them.
    const auto own = renderer->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], body);
    EXPECT_NE(own[1], eyes);
    EXPECT_EQ(renderer->materials(), own);  // copied once
    EXPECT_EQ(renderer->material(), own[0]);
    own[1]->SetFloat("_Hit", 1.0f);
    EXPECT_FLOAT_EQ(eyes->GetFloat("_Hit"), 0.0f);
    EXPECT_EQ(other->sharedMaterials()[1], eyes);

    // Stealth swaps whole arrays and back.
    auto stealth = MakeMaterial("Stealth", 0.0f);
    renderer->SetSharedMaterials({stealth, stealth});
    EXPECT_EQ(renderer->sharedMaterials()[1], stealth);
    // Puts the same private instances back without copying them, so the "_Hit" of 1 written to the
    // eyes' copy above is still there.
    renderer->SetMaterials(own);
    EXPECT_FLOAT_EQ(renderer->EffectiveFloat("_Hit", 1), 1.0f);

    MaterialPropertyBlock block;
    block.SetFloat("_Alpha", 0.0f);
    renderer->SetPropertyBlock(block);
    // The clone starts with the same material pointers as its source but without the block that
    // was set just before.
    auto* copy = engine::Object::Instantiate(renderer);
    EXPECT_FALSE(copy->HasPropertyBlock());
    EXPECT_EQ(copy->sharedMaterials(), renderer->sharedMaterials());
    EXPECT_NE(copy->materials()[0], renderer->sharedMaterials()[0]);  // the copy makes its own
}

TEST_F(RenderersTest, KindsAreToldApartByExactType) {
    GameObject* actor = GameObject::Create("actor");
    auto child = [&](const char* name) { return GameObject::Create(name, actor->transform()); };
    // Listed in the order in which the search below has to return them: the actor's own renderer
    // first, then its children as they were created.
    std::vector<Renderer*> drawn = {
        actor->AddComponent<engine::SkinnedMeshRenderer>(),
        child("weapon")->AddComponent<engine::MeshRenderer>(),
        child("shadow")->AddComponent<engine::SpriteRenderer>(),
        child("base")->AddComponent<Renderer>(),
    };
    child("fx")->AddComponent<engine::ParticleSystemRenderer>();
    child("trail")->AddComponent<engine::TrailRenderer>();
    child("aim")->AddComponent<engine::LineRenderer>();

    std::vector<Renderer*> all;
    actor->GetComponentsInChildren(all);
    EXPECT_EQ(all.size(), 7u);
    // Dereferencing inside typeid gives the object's real class, and the comparison is exact: a
    // class derived from one of these three would stay in the list, where a dynamic_cast would
    // catch it. Erasing keeps the order of the rest, on which the final comparison depends.
    std::erase_if(all, [](const Renderer* renderer) {
        const std::type_info& type = typeid(*renderer);
        return type == typeid(engine::ParticleSystemRenderer) || type == typeid(engine::TrailRenderer) ||
               type == typeid(engine::LineRenderer);
    });
    EXPECT_EQ(all, drawn);
}

TEST_F(RenderersTest, LineAndTrailPoints) {
    auto* line = GameObject::Create("line")->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(1);
    // Growing the line by one adds a point at zero, which the next line then fills; a point has to
    // exist before it can be set.
    line->SetPositionCount(line->positionCount() + 1);
    line->SetPosition(1, {1, 2, 3});
    EXPECT_EQ(line->GetPositions(), (std::vector<Vector3>{Vector3::zero, {1, 2, 3}}));
    line->SetPosition(2, {9, 9, 9});  // past the end: refused
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(-1), Vector3::zero);
    // One error comes from setting index 2 and one from reading index -1. The bad read returns the
    // zero vector, and the bad write does not lengthen the line.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 2);
    line->SetPositionCount(0);
    EXPECT_EQ(line->positionCount(), 0);

    auto* trail = GameObject::Create("trail")->AddComponent<engine::TrailRenderer>();
    // Unlike a line, a trail grows with each added point, so no count has to be set first.
    trail->AddPosition({1, 0, 0});
    trail->AddPosition({2, 0, 0});
    EXPECT_EQ(trail->GetPosition(1), Vector3(2, 0, 0));
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace enginetest
