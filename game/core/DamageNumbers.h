#pragma once
// Floating damage numbers, all drawn at once: each number is split into characters, each
// character is a record of a fixed table, and each frame a parallel job animates every character
// (pop, settle, hold, shrink and fade over one second, facing the camera) before the live ones
// are drawn as instanced quads whose glyph comes from a per-instance offset into a digit strip.
// Placed in the battle scene; the battle starts and stops the per-frame work.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/jobs/IJobParallelFor.h"
#include "engine/jobs/NativeArray.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

class DamageNumbers : public engine::MonoBehaviour {
public:
    // One character; fourteen floats in this order.
    struct CharacterData {
        engine::Vector3 position;  // of the hit
        engine::Vector3 offset;    // from the hit before animation scaling; only x is used
        engine::Vector4 color;
        float scale = 0;
        float lifetime = 0;  // 0 once the job found it over
        float uvOffset = 0;  // glyph index / 15
        float spawnTime = 0;
    };

    // Animates one character: its matrix, glyph data and colour.
    struct UpdateCharacterJob : engine::IJobParallelFor<UpdateCharacterJob> {
        engine::NativeArray<CharacterData> characters;
        engine::NativeArray<engine::Matrix4x4> matrices;
        engine::NativeArray<engine::Vector2> propertyBlockData;
        engine::NativeArray<engine::Vector4> propertyBlockColor;
        float deltaTime = 0;
        float currentTime = 0;
        engine::Vector3 cameraPosition;
        engine::Vector3 cameraForward;
        engine::Vector3 cameraUp;

        void Execute(int index);
    };

    // The quad's corners, triangles and texture coordinates; the recorded mesh keeps only its box.
    struct DigitQuad {
        std::array<engine::Vector3, 4> vertices{};
        std::array<int, 6> triangles{};
        std::array<engine::Vector2, 4> uv{};
    };

    static constexpr int MAX_CHARACTERS = 5000;
    static constexpr int MaxCharacterCount = 1023;
    // The glyph order of the strip.
    static constexpr std::string_view digits = "1234567890.KMBT";
    // Without a device that runs compute kernels the job path is the only one.
    static constexpr bool supportsComputeShaders = false;

    // Inline: every hit asks.
    static DamageNumbers* Instance() { return instance_.Get(); }

    DamageNumbers() = default;
    // A copy takes the settings only; the tables are made when it starts.
    DamageNumbers(const DamageNumbers& other);

    // Settings of the placed object.
    std::shared_ptr<engine::Material> materialJobs;
    // The glyph strip: 15 glyphs side by side; its rectangle gives the texture's size in pixels.
    std::shared_ptr<const engine::Sprite> digitTexture;
    std::vector<engine::Color> StyleColors{engine::Color(1, 1, 1, 1), engine::Color(1, 0.965f, 0, 1),
                                           engine::Color(1, 0.415f, 0.325f, 1)};
    float fontSize = 0.7f;
    float fontSpaceSize = -0.45f;
    bool useJobs = false;

    // Adds the characters of one number at the hit; characters beyond the table's 5,000 are dropped.
    void SpawnDamageNumber(engine::Vector3 position, float damage);
    void StartUpdate() { isStarting = true; }
    void StopUpdate() { isStarting = false; }
    // Numbers with random damage 15 units in front of the main camera, scattered by up to 5.
    void SpawnTestDamageNumbers(int count);

    // Read by tests and tools.
    int CharacterCount() const { return characterCount; }
    const CharacterData& Character(int index) const { return updatedCharacters[index]; }
    float FontWidth() const { return fontWidth; }
    float SpaceWidth() const { return spaceWidth; }
    const DigitQuad& Quad() const { return digitQuad; }
    const std::shared_ptr<engine::Mesh>& DigitMesh() const { return digitMesh; }
    bool IsStarting() const { return isStarting; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildQuad();
    // The battle world's camera while a battle world exists, else the engine's main camera.
    static engine::Camera* FindCamera();
    void Expire(float now);
    void Draw();
    void DrawPools(int count);

    static inline engine::Ref<DamageNumbers> instance_;

    std::array<char, 32> charBuffer{};
    float fontWidth = 0;
    float fontHeight = 0;
    float spaceWidth = 0;
    std::shared_ptr<engine::Mesh> digitMesh;
    DigitQuad digitQuad;
    engine::NativeArray<CharacterData> updatedCharacters;
    int characterCount = 0;
    engine::Bounds bounds{engine::Vector3(), engine::Vector3(100, 100, 100)};

    engine::NativeArray<engine::Matrix4x4> matrices;
    engine::NativeArray<engine::Vector2> propertyBlockData;
    engine::NativeArray<engine::Vector4> propertyBlockColor;
    std::vector<engine::Matrix4x4> activeMatricesPool;
    std::vector<engine::Vector4> activePropertiesPool;
    std::vector<engine::Vector4> activeColorsPool;
    engine::MaterialPropertyBlock props;

    bool isStarting = false;
};
