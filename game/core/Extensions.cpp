/*
 * Compares floats component by component, parses integers, merges renderer boxes, projects points
 * to the screen, swaps texts and sprites for localised ones and converts times. Nothing is stored
 * here between calls; the changes land on the marker, image, label or object passed in. The vector
 * and quaternion checks rest on the float ones, and the two object-tree bounds share
 * RenderersBelow and a zero-extent test. Both sprite lookups take an answer equal to the sprite's
 * name to mean there is nothing to swap.
 */
#include "game/core/Extensions.h"

#include <cctype>
#include <stdexcept>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BattleContext.h"
#include "game/data/Localisation.h"

using engine::Bounds;
using engine::Vector3;

namespace {

constexpr std::string_view kLangSpritesFolder = "UIAssets/LangSprites/";
// DateTime ticks are 100 nanoseconds long, so 10000 of them make a millisecond.
constexpr std::int64_t kTicksPerMillisecond = 10000;

// Serves as the "nothing gathered yet" test while boxes are merged, so a running box of zero size
// is replaced by the next one instead of being grown.
bool HasZeroExtents(const Bounds& bounds) { return bounds.extents == Vector3::zero; }

std::vector<engine::Renderer*> RenderersBelow(const engine::GameObject& object) {
    std::vector<engine::Renderer*> renderers;
    object.GetComponentsInChildren(renderers);
    return renderers;
}

}  // namespace

// The range is half open: a difference of exactly -Epsilon passes and one of +Epsilon does not. A
// NaN on either side gives false, and so do two equal infinities, since their difference is NaN.
bool Extensions::Approximately(float left, float right) {
    const float difference = left - right;
    return -engine::Mathf::Epsilon <= difference && difference < engine::Mathf::Epsilon;
}

bool Extensions::Approximately(Vector3 left, Vector3 right) {
    return Approximately(left.x, right.x) && Approximately(left.y, right.y) && Approximately(left.z, right.z);
}

// Compares the raw components, so q and -q count as different although they describe the same
// rotation.
bool Extensions::Approximately(engine::Quaternion left, engine::Quaternion right) {
    return Approximately(left.x, right.x) && Approximately(left.y, right.y) && Approximately(left.z, right.z) &&
           Approximately(left.w, right.w);
}

bool Extensions::IsNaN(Vector3 vector) {
    return std::isnan(vector.x) || std::isnan(vector.y) || std::isnan(vector.z);
}

bool Extensions::IsInvaildVector(Vector3 vector) {
    return IsInvaildValue(vector.x) || IsInvaildValue(vector.y) || IsInvaildValue(vector.z);
}

// Infinities are refused as well as NaN, which makes this stricter than IsNaN.
bool Extensions::IsInvaildValue(float value) { return !std::isfinite(value); }

int Extensions::ToInt(std::string_view text) {
    std::string_view digits = text;
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front()))) digits.remove_prefix(1);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back()))) digits.remove_suffix(1);
    // std::from_chars skips no white space and accepts no plus sign, so both are removed first: "
    // +42 " is parsed as "42".
    if (digits.starts_with('+')) digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Overflow is tested before the format, so "99999999999" reports a range error rather than a
    // malformed text.
    if (error == std::errc::result_out_of_range) {
        throw std::out_of_range("Value was either too large or too small for an Int32: " + std::string(text));
    }
    // Parsing stops at the first character that is not a digit, so "12x" yields 12 with `end`
    // short of the text's end; comparing the two refuses such partial matches.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        throw std::invalid_argument("Input string was not in a correct format: " + std::string(text));
    }
    return value;
}

// Projects two points one step apart along the camera's right axis and measures the gap between
// them; the 2D distance leaves out the depth component of the screen points.
float Extensions::PixelsPerUnit(const engine::Camera& camera, float dist) {
    const engine::Transform* eye = camera.transform();
    const Vector3 point = eye->position() + eye->forward() * dist;
    const Vector3 a = camera.WorldToScreenPoint(point);
    const Vector3 b = camera.WorldToScreenPoint(point + eye->right());
    return engine::Vector2::Distance(a, b);
}

float Extensions::UnitsPerPixel(const engine::Camera& camera, float dist) { return 1.0f / PixelsPerUnit(camera, dist); }

Bounds Extensions::ComputeBounds(std::span<engine::Renderer* const> renderers) {
    if (renderers.empty()) return {};
    // Seeding from the first box keeps the origin out of the union. Every entry is dereferenced
    // without a liveness test, so callers must pass only live renderers.
    Bounds bounds = renderers.front()->bounds();
    for (std::size_t i = 1; i < renderers.size(); ++i) bounds.Encapsulate(renderers[i]->bounds());
    return bounds;
}

Bounds Extensions::ComputeLocalBounds(std::span<engine::Renderer* const> renderers, const engine::Transform& root) {
    Bounds bounds;
    bool started = false;
    for (const engine::Renderer* renderer : renderers) {
        if (!engine::IsAlive(renderer)) continue;
        const Bounds world = renderer->bounds();
        const Vector3 min = world.min();
        const Vector3 max = world.max();
        for (int corner = 0; corner < 8; ++corner) {
            // Bits 0, 1 and 2 of `corner` choose max over min for x, y and z: corner 5 (binary
            // 101) is max x, min y, max z. All eight are needed because a rotated root can turn
            // any of them into an extreme.
            const Vector3 point((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
            const Vector3 local = root.InverseTransformPoint(point);
            // The first corner replaces the default box, which would otherwise pull the origin
            // into the result.
            if (!started) {
                bounds = Bounds(local, Vector3::zero);
                started = true;
            } else {
                bounds.Encapsulate(local);
            }
        }
    }
    return bounds;
}

Bounds Extensions::GetLocalBounds(const engine::GameObject& object) {
    const engine::Transform& root = *object.transform();
    Bounds running;
    for (const engine::Renderer* renderer : RenderersBelow(object)) {
        const Bounds world = renderer->bounds();
        const Vector3 localMin = root.InverseTransformPoint(world.min());
        const Vector3 localMax = root.InverseTransformPoint(world.max());
        const Bounds local(root.InverseTransformPoint(world.center), localMax - localMin);
        if (HasZeroExtents(running)) {
            running = local;
        } else {
            running.Encapsulate(local.min());
            running.Encapsulate(local.max());
        }
    }
    // Only the size is scaled; the centre stays in root's local space. The absolute value keeps
    // sizes positive under a mirrored scale: size 2 with scale -3 gives 6.
    const Vector3 size = running.size();
    const Vector3 scale = root.lossyScale();
    return {running.center, {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), std::fabs(size.z * scale.z)}};
}

Bounds Extensions::GetWorldBounds(const engine::GameObject& object) {
    Bounds running;
    for (const engine::Renderer* renderer : RenderersBelow(object)) {
        if (HasZeroExtents(running)) {
            running = renderer->bounds();
        } else {
            running.Encapsulate(renderer->bounds());
        }
    }
    return running;
}

engine::Rect Extensions::GetScreenPositionFromRect(const engine::ui::RectTransform& rect, const engine::Camera& camera) {
    std::array<Vector3, 4> corners = rect.GetWorldCorners();
    for (Vector3& corner : corners) corner = camera.WorldToScreenPoint(corner);
    const Vector3 size = corners[2] - corners[0];
    // Screen points count y upwards, so it is flipped here: on a screen 1080 high, a top corner at
    // y 1000 gives 80.
    return {corners[1].x, static_cast<float>(engine::Screen::height()) - corners[1].y, size.x, size.y};
}

void Extensions::ToProgressTop(engine::Transform& marker, const engine::ui::Image& fill) {
    const engine::Rect area = fill.rectTransform()->rect();
    Vector3 local = marker.localPosition();
    // With yMin -50, height 200 and a fill of 0.25 the marker goes to y 0; its x and z are kept.
    local.y = area.yMin() + area.height * fill.fillAmount();
    marker.SetLocalPosition(local);
}

std::string Extensions::Random(std::span<const std::string> texts) {
    if (texts.empty()) return {};
    // Relies on Range leaving out its upper bound, and draws from engine::Random rather than from
    // the rng behind Shuffle.
    return texts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(texts.size())))];
}

std::string Extensions::ToLocale(std::string_view text) { return Localisation::GetText(text); }

void Extensions::ToLocale(engine::ui::Image* image) {
    if (!engine::IsAlive(image) || !image->sprite) return;
    const std::string& name = image->sprite->name;
    const std::string answer = Localisation::GetImage(name);
    if (answer == name) return;
    // An answer containing a slash is taken as a full path; a bare name is looked up in the
    // language sprites folder.
    const std::string path =
        answer.find('/') != std::string::npos ? answer : std::string(kLangSpritesFolder) + answer;
    image->sprite = engine::Sprite::Load(path);
}

void Extensions::ToLocale(engine::ui::Text* text) {
    if (!engine::IsAlive(text)) return;
    // The label's current text is the lookup key, so a second call looks up the already translated
    // text.
    std::string translated = Localisation::GetText(text->text);
    if (translated != text->text) text->text = std::move(translated);
}

void Extensions::ToLocale(engine::GameObject* object) {
    if (!engine::IsAlive(object)) return;
    std::vector<engine::ui::Text*> labels;
    object->GetComponentsInChildren(labels, true);
    for (engine::ui::Text* label : labels) label->text = Localisation::GetText(label->text);
}

std::shared_ptr<const engine::Sprite> Extensions::GetLocale(std::shared_ptr<const engine::Sprite> sprite) {
    if (!sprite) return sprite;
    const std::string answer = Localisation::GetImage(sprite->name);
    if (answer == sprite->name) return sprite;
    return engine::Sprite::Load(std::string(kLangSpritesFolder) + answer);
}

void Extensions::SetImgGray(engine::ui::Image* image, bool isGray) {
    if (!engine::IsAlive(image)) return;
    if (!isGray) {
        image->material = nullptr;
        return;
    }
    // Both the hook and the material it returns may be empty; the image then keeps its current
    // material and only a warning is logged.
    std::shared_ptr<engine::Material> gray = MenuContext::UIGrayMat ? MenuContext::UIGrayMat() : nullptr;
    if (!gray) {
        engine::Debug::LogWarning("SetImgGray: no menu grey material yet");
        return;
    }
    image->material = gray;
    image->material->SetFloat("_Gray", 1.0f);
}

std::int64_t Extensions::GetTimestamp() { return GetTime(DateTime::UtcNow()); }

std::int64_t Extensions::GetTime(const DateTime& time) {
    // Integer division drops the part below a millisecond, towards zero: 25000 ticks after the
    // epoch give 2, and 15000 before it give -1.
    return (time.ToUniversalTime().Ticks() - DateTime::UnixEpochTicks) / kTicksPerMillisecond;
}

DateTime Extensions::ToLocalDateTime(std::int64_t milliseconds) {
    return DateTime::FromUnixTimeMilliseconds(milliseconds).ToLocalTime();
}

DateTime Extensions::ToUTDateTime(std::int64_t milliseconds) { return DateTime::FromUnixTimeMilliseconds(milliseconds); }

// Neither time is converted first, so one instant held once as UTC and once as local time can fall
// on two different days.
bool Extensions::IsSameDay(const DateTime& a, const DateTime& b) { return a.Date().Ticks() == b.Date().Ticks(); }
