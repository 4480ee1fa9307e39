/*
 * Turns each hit into one record per character and redraws the live records every frame while
 * running. SpawnDamageNumber appends records; Update removes the expired ones, runs the job that
 * fills a matrix, glyph data and colour per slot, then draws. Slots 0 to characterCount - 1 are
 * live, and slot i of the three output arrays belongs to character i. Start creates the tables;
 * until then spawning and updating return at once.
 */
#include "game/core/DamageNumbers.h"

#include <algorithm>
#include <string>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/object/Time.h"
#include "engine/render/Graphics.h"
#include "game/core/BattleContext.h"
#include "game/core/MathUtils.h"
#include "game/data/StaticDatas.h"

namespace {

using engine::Vector3;
using engine::Vector4;

// Must equal the length of `digits`: the quad's texture width, the glyph width and each
// character's offset all divide by it.
constexpr int kGlyphs = 15;
constexpr int kJobBatch = 64;

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

// Copies of a NativeArray share one storage, which is how the job hands its results back, so
// copied tables would have two objects writing to and disposing the same memory.
DamageNumbers::DamageNumbers(const DamageNumbers& other)
    : MonoBehaviour(other),
      materialJobs(other.materialJobs),
      digitTexture(other.digitTexture),
      StyleColors(other.StyleColors),
      fontSize(other.fontSize),
      fontSpaceSize(other.fontSpaceSize),
      useJobs(other.useJobs) {}

void DamageNumbers::UpdateCharacterJob::Execute(int index) {
    CharacterData& character = characters[index];
    const float t = (currentTime - character.spawnTime) / character.lifetime;
    if (t >= 1.0f) {
        // Expire compares a sum and this job a quotient, so rounding can let a finished entry get
        // here. With lifetime 0 the next Expire removes it.
        character.lifetime = 0;
        return;
    }
    // The pop's factor is 1.3 - 1 in single precision, so the pop ends at exactly 1.3 and settles
    // back at exactly 1.
    constexpr float pop = 1.3f - 1.0f;
    // Scale, lift and alpha; these values hold unchanged from t 0.375 to 0.75. At t 0.125 u is
    // 0.5, giving s 1.15, r 1 and a 0.5; at t 0.875 s is 0.75 and a 0.5.
    float s = 1;
    float r = 2;
    float a = 1;
    if (t < 0.25f) {
        const float u = 4 * t;
        s = 1 + pop * u;
        r = 2 * u;
        a = u;
    } else if (t < 0.375f) {
        s = 1.3f - pop * (8 * (t - 0.25f));
    } else if (t >= 0.75f) {
        const float u = 4 * (t - 0.75f);
        s = 1 - 0.5f * u;
        r = 2 + 0.1f * (t - 1);
        a = 1 - u;
    }
    const Vector3 centre = character.position + character.offset * s;
    const Vector3 right = Vector3::Cross(cameraUp, cameraForward).normalized();
    const Vector3 up = Vector3::Cross(cameraForward, right).normalized();
    engine::Matrix4x4 matrix = engine::Matrix4x4::identity;
    matrix.SetColumn(0, Vector4(right.x, right.y, right.z, 0));
    matrix.SetColumn(1, Vector4(up.x, up.y, up.z, 0));
    matrix.SetColumn(2, Vector4(cameraForward.x, cameraForward.y, cameraForward.z, 0));
    matrix.SetColumn(3, Vector4(centre.x, centre.y + r, centre.z, 1));
    // With the scale on the right, the quad is resized about its own centre before it is turned
    // and moved, and the lift r is not scaled.
    matrices[index] = matrix * engine::Matrix4x4::Scale(Vector3(s, s, 1));
    propertyBlockData[index] = engine::Vector2(character.uvOffset, s);
    propertyBlockColor[index] = Vector4(character.color.x, character.color.y, character.color.z, a);
    character.scale = s;
}

void DamageNumbers::Start() {
    useJobs = StaticDatas::UseDamageNumbersJobs || !supportsComputeShaders || useJobs;
    engine::Debug::Log(std::string(useJobs ? "DamageNumbers use Jobs" : "DamageNumbers use ComputeShader") +
               " useJobs: " + BoolText(useJobs) + " supportsComputeShaders: " + BoolText(supportsComputeShaders));
    BuildQuad();

    updatedCharacters = engine::NativeArray<CharacterData>(MAX_CHARACTERS, engine::Allocator::Persistent);
    characterCount = 0;
    matrices = engine::NativeArray<engine::Matrix4x4>(MAX_CHARACTERS, engine::Allocator::Persistent);
    propertyBlockData = engine::NativeArray<engine::Vector2>(MAX_CHARACTERS, engine::Allocator::Persistent);
    propertyBlockColor = engine::NativeArray<Vector4>(MAX_CHARACTERS, engine::Allocator::Persistent);
    activeMatricesPool.assign(MaxCharacterCount, engine::Matrix4x4::identity);
    activePropertiesPool.assign(MaxCharacterCount, Vector4());
    activeColorsPool.assign(MaxCharacterCount, Vector4());
    props = engine::MaterialPropertyBlock();
    if (materialJobs && digitTexture) materialJobs->SetTexture("_MainTex", digitTexture->path);

    // Set last, so that whoever gets this object through Instance() finds its tables made.
    instance_ = engine::Ref<DamageNumbers>(this);
}

void DamageNumbers::BuildQuad() {
    const int stripWidth = digitTexture ? static_cast<int>(digitTexture->rect.width) : 0;
    const float stripHeight = digitTexture ? digitTexture->rect.height : 0.0f;
    // For a strip of 300 by 40 pixels a glyph is 20 wide: fontSize 0.7 gives a fontWidth of 0.7 *
    // 20 / 40 = 0.35, and fontSpaceSize -0.45 a spaceWidth of -0.1575, so neighbours overlap.
    const int glyphWidth = stripWidth / kGlyphs;
    // A strip without height leaves the glyphs without width rather than dividing by zero.
    fontWidth = stripHeight > 0 ? fontSize * static_cast<float>(glyphWidth) / stripHeight : 0.0f;
    fontHeight = fontSize;
    spaceWidth = fontWidth * fontSpaceSize;

    const float w = fontWidth;
    const float h = fontHeight;
    digitQuad.vertices = {Vector3(-w / 2, h / 2, 0), Vector3(w / 2, h / 2, 0), Vector3(w / 2, -h / 2, 0),
                          Vector3(-w / 2, -h / 2, 0)};
    digitQuad.triangles = {0, 1, 2, 0, 2, 3};
    const float glyph = 1.0f / kGlyphs;
    digitQuad.uv = {engine::Vector2(0, 1), engine::Vector2(glyph, 1), engine::Vector2(glyph, 0), engine::Vector2(0, 0)};
    digitMesh = std::make_shared<engine::Mesh>();
    digitMesh->name = "DamageNumberQuad";
    digitMesh->bounds = engine::Bounds(Vector3(), Vector3(w, h, 0));
}

void DamageNumbers::SpawnDamageNumber(engine::Vector3 position, float damage) {
    if (!updatedCharacters.IsCreated()) return;  // before Start or after the end
    // The limits are exclusive: 80 still gives style 1. With fewer than three colours the last one
    // serves; with none the index is -1 and white is used.
    int style = damage > 80 ? 2 : damage > 30 ? 1 : 0;
    style = std::min(style, static_cast<int>(StyleColors.size()) - 1);
    const engine::Color color = style >= 0 ? StyleColors[style] : engine::Color::white;

    const int n = MathUtils::GetSpecialUnitNumberNoAlloc(damage, charBuffer, 4);
    if (n <= 0) return;
    const float x0 = -(fontWidth * static_cast<float>(n) + spaceWidth * static_cast<float>(n - 1)) / 2;
    const float now = engine::Time::time();
    for (int i = 0; i < n; ++i) {
        if (characterCount >= MAX_CHARACTERS) continue;
        CharacterData& character = updatedCharacters[characterCount];
        character.position = position;
        character.offset = Vector3(x0 + (fontWidth + spaceWidth) * static_cast<float>(i), 0, 0);
        character.color = Vector4(color.r, color.g, color.b, color.a);
        character.scale = 1;
        character.lifetime = 1;
        const auto glyph = digits.find(charBuffer[i]);
        // '1' has index 0 and '0' index 9, so their offsets are 0 and 0.6.
        character.uvOffset = glyph == std::string_view::npos ? -1.0f / kGlyphs : static_cast<float>(glyph) / kGlyphs;
        character.spawnTime = now;
        ++characterCount;
    }
}

void DamageNumbers::SpawnTestDamageNumbers(int count) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Transform* eye = camera->transform();
    for (int i = 0; i < count; ++i) {
        const Vector3 scatter(engine::Random::Range(-5.0f, 5.0f), engine::Random::Range(-5.0f, 5.0f),
                              engine::Random::Range(-5.0f, 5.0f));
        SpawnDamageNumber(eye->position() + eye->forward() * 15.0f + scatter,
                          static_cast<float>(engine::Random::Range(1, 9999)));
    }
}

engine::Camera* DamageNumbers::FindCamera() {
    if (BattleContext::MainCamera) return BattleContext::Camera();
    return engine::Camera::main();
}

void DamageNumbers::Update() {
    // While stopped nothing is drawn or expired, yet spawning still fills the table. Ages come
    // from the clock, so entries that outlived their second meanwhile go at the next Expire.
    if (!isStarting || characterCount == 0 || !updatedCharacters.IsCreated()) return;
    if (engine::Camera* camera = FindCamera()) {
        const float now = engine::Time::time();
        // Must precede the job: expiry moves records between slots, and the job then makes the
        // output arrays match the new order.
        Expire(now);
        const engine::Transform* eye = camera->transform();
        UpdateCharacterJob job;
        job.characters = updatedCharacters;
        job.matrices = matrices;
        job.propertyBlockData = propertyBlockData;
        job.propertyBlockColor = propertyBlockColor;
        job.deltaTime = engine::Time::deltaTime();
        job.currentTime = now;
        job.cameraPosition = eye->position();
        job.cameraForward = eye->forward();
        job.cameraUp = eye->up();
        // Each index writes only its own slot, so batches can run side by side. Complete waits for
        // them because Draw reads the results next.
        job.Schedule(MAX_CHARACTERS, kJobBatch).Complete();
    }
    Draw();
}

void DamageNumbers::Expire(float now) {
    // Runs backwards because the last live record fills the gap: it was already tested and kept,
    // so it needs no second look. With 5 entries and slot 2 expired, slot 4 is copied to 2 and the
    // count becomes 4.
    for (int i = characterCount - 1; i >= 0; --i) {
        const CharacterData& character = updatedCharacters[i];
        if (now >= character.spawnTime + character.lifetime) {
            updatedCharacters[i] = updatedCharacters[characterCount - 1];
            --characterCount;
        }
    }
}

void DamageNumbers::Draw() {
    int filled = 0;
    for (int j = 0; j < characterCount; ++j) {
        activeMatricesPool[filled] = matrices[j];
        const engine::Vector2 data = propertyBlockData[j];
        activePropertiesPool[filled] = Vector4(data.x, data.y, 0, 0);
        activeColorsPool[filled] = propertyBlockColor[j];
        // A full pool is drawn and refilled from 0: 5,000 characters make four draws of 1,023 and
        // one of 908.
        if (++filled == MaxCharacterCount) {
            DrawPools(filled);
            filled = 0;
        }
    }
    if (filled > 0) DrawPools(filled);
}

void DamageNumbers::DrawPools(int count) {
    // Entries from `count` on may be leftovers of an earlier batch; the count given to the draw
    // call leaves them out.
    props.SetVectorArray("_PropertyBlockData", activePropertiesPool);
    props.SetVectorArray("_PropertyBlockColor", activeColorsPool);
    engine::Graphics::DrawMeshInstanced(digitMesh, 0, materialJobs, activeMatricesPool, count, &props);
}

void DamageNumbers::OnDestroy() {
    updatedCharacters.Dispose();
    characterCount = 0;
    matrices.Dispose();
    propertyBlockData.Dispose();
    propertyBlockColor.Dispose();
    activeMatricesPool = {};
    activePropertiesPool = {};
    activeColorsPool = {};
    props.Clear();
    digitMesh.reset();
    // An instance started later may hold the reference by now; it then stays registered.
    if (instance_.Get() == this) instance_.Reset();
}
