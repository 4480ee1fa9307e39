#pragma once
// Small helpers that every subsystem calls: float and vector comparisons, engine-null tests, bounds of
// object trees, camera scale, date-time conversions, in-place translation of texts and images,
// greying of images and list helpers with a shared random source. Main thread only.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "game/core/DateTime.h"
#include "game/core/Format.h"

namespace engine {
class Camera;
class Collider;
class Renderer;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace extensions_detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept EnginePointer = std::is_pointer_v<T> && std::derived_from<std::remove_cv_t<std::remove_pointer_t<T>>, engine::Object>;

template <class T>
concept TextLike = std::convertible_to<const T&, std::string_view>;

// The standard conversions of the few kinds the game converts between; nullopt when they fail.
template <class T, class V>
std::optional<T> Convert(const V& value) {
    if constexpr (std::is_same_v<T, V>) {
        return value;
    } else if constexpr ((std::is_integral_v<T> || std::is_floating_point_v<T>) && TextLike<V>) {
        std::string_view text(value);
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
        if (text.starts_with('+')) text.remove_prefix(1);
        if constexpr (std::is_same_v<T, bool>) {
            if (text == "True" || text == "true") return true;
            if (text == "False" || text == "false") return false;
            return std::nullopt;
        } else {
            T parsed{};
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
            if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
            return parsed;
        }
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_floating_point_v<V>) {
        // Whole-number conversions round halves to even and refuse what does not fit.
        const V rounded = std::nearbyint(value);
        if (!(rounded >= static_cast<V>(std::numeric_limits<T>::min()) &&
              rounded <= static_cast<V>(std::numeric_limits<T>::max()))) {
            return std::nullopt;
        }
        return static_cast<T>(rounded);
    } else if constexpr (std::is_same_v<T, std::string> && std::is_same_v<V, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_same_v<T, std::string> && std::is_arithmetic_v<V>) {
        // The standard text: shortest round-trip digits, "True" and "False".
        return Format("{0}", value);
    } else if constexpr (std::is_convertible_v<const V&, T>) {
        return static_cast<T>(value);
    } else {
        return std::nullopt;
    }
}

}  // namespace extensions_detail

class Extensions {
public:
    // The shared source of Shuffle, seeded from the clock once.
    static inline engine::RandomState rng;

    // Comparisons and checks. Approximately is in effect exact equality: within the smallest float step.
    static bool Approximately(float left, float right);
    static bool Approximately(engine::Vector3 left, engine::Vector3 right);
    static bool Approximately(engine::Quaternion left, engine::Quaternion right);
    static bool IsNaN(engine::Vector3 vector);
    static bool IsInvaildVector(engine::Vector3 vector);
    static bool IsInvaildValue(float value);
    // The decimal integer of the text; throws std::invalid_argument for a malformed text and
    // std::out_of_range for one that does not fit. A null text gives 0.
    static int ToInt(std::string_view text);
    static int ToInt(const char* text) { return text ? ToInt(std::string_view(text)) : 0; }

    // `obj` while it is a live engine object, else the fallback.
    template <class T>
        requires std::derived_from<T, engine::Object>
    static T* IsOr(T* obj, T* defaultValue) {
        return engine::IsAlive(obj) ? obj : defaultValue;
    }
    // For an engine object (pointer or Ref): it exists and is not destroyed. For anything else: it is set.
    template <class T>
    static bool IsNotEngineNull(const T& target) {
        if constexpr (extensions_detail::EnginePointer<T>) {
            return engine::IsAlive(target);
        } else if constexpr (extensions_detail::IsRef<T>::value) {
            return engine::IsAlive(target.Get());
        } else {
            return static_cast<bool>(target);
        }
    }
    template <class T>
    static bool IsEngineNull(const T& target) {
        return !IsNotEngineNull(target);
    }

    // Physics (PhysicsExtensions.cpp). The clamped-force helpers apply at most this magnitude.
    static inline float MaxRigidbodyForce = 100;
    // The body's velocity over this frame's scaled delta time.
    static engine::Vector3 MoveDelta(const engine::Rigidbody& body);
    static void AddClampForce(engine::Rigidbody& body, engine::Vector3 force,
                              engine::ForceMode mode = engine::ForceMode::Force);
    static void AddClampForceAtPosition(engine::Rigidbody& body, engine::Vector3 position, engine::Vector3 force,
                                        engine::ForceMode mode = engine::ForceMode::Force);
    // Every active collider on the object and below it ignores `other` (or collides again).
    static void IgnoreCollision(const engine::GameObject& object, engine::Collider* other, bool ignore);
    // The union of the colliders' world boxes; an empty list gives a zero box at the origin.
    // (Templates, so that an empty brace list still means the renderer forms.)
    template <std::ranges::contiguous_range Colliders>
        requires std::convertible_to<std::ranges::range_value_t<Colliders>, engine::Collider*>
    static engine::Bounds ComputeBounds(const Colliders& colliders) {
        return ComputeColliderBounds(std::span<engine::Collider* const>(std::ranges::data(colliders),
                                                                        std::ranges::size(colliders)));
    }
    // The colliders' world boxes in root's local space, sized by root's world scale.
    template <std::ranges::contiguous_range Colliders>
        requires std::convertible_to<std::ranges::range_value_t<Colliders>, engine::Collider*>
    static engine::Bounds ComputeLocalBounds(const Colliders& colliders, const engine::Transform& root) {
        return ComputeLocalColliderBounds(
            std::span<engine::Collider* const>(std::ranges::data(colliders), std::ranges::size(colliders)), root);
    }
    static engine::Bounds ComputeColliderBounds(std::span<engine::Collider* const> colliders);
    static engine::Bounds ComputeLocalColliderBounds(std::span<engine::Collider* const> colliders,
                                                     const engine::Transform& root);

    // Screen pixels covered by one world unit at `dist` in front of the camera, and the reverse.
    static float PixelsPerUnit(const engine::Camera& camera, float dist);
    static float UnitsPerPixel(const engine::Camera& camera, float dist);

    // Bounds. An empty list gives a zero box at the origin.
    static engine::Bounds ComputeBounds(std::span<engine::Renderer* const> renderers);
    // The corners of each present renderer's world box in root's local space; no scale applied.
    static engine::Bounds ComputeLocalBounds(std::span<engine::Renderer* const> renderers, const engine::Transform& root);
    // The renderers below the object, in its own space, sized by its world scale.
    static engine::Bounds GetLocalBounds(const engine::GameObject& object);
    static engine::Bounds GetWorldBounds(const engine::GameObject& object);
    // The rectangle on the screen: top-left corner with y counted from the top, and the size.
    static engine::Rect GetScreenPositionFromRect(const engine::ui::RectTransform& rect, const engine::Camera& camera);
    // Puts the marker at the top of a vertical fill.
    static void ToProgressTop(engine::Transform& marker, const engine::ui::Image& fill);

    // Texts, images and names
    static std::string ToSucceed(std::string_view text) { return std::string(text) + "Succeed"; }
    static std::string ToFailed(std::string_view text) { return std::string(text) + "Failed"; }
    static std::string ToEvent(std::string_view text) { return "Event" + std::string(text); }
    // One entry drawn uniformly; empty for an empty list.
    static std::string Random(std::span<const std::string> texts);
    // The text in the current language.
    static std::string ToLocale(std::string_view text);
    static void ToLocale(engine::ui::Image* image);
    static void ToLocale(engine::ui::Text* text);
    // Every label of the object and below it, inactive ones included.
    static void ToLocale(engine::GameObject* object);
    static std::shared_ptr<const engine::Sprite> GetLocale(std::shared_ptr<const engine::Sprite> sprite);
    static void SetImgGray(engine::ui::Image* image, bool isGray);

    // Times; Unix times in milliseconds.
    static std::int64_t GetTimestamp();
    // A local or unspecified time is read as local time.
    static std::int64_t GetTime(const DateTime& time);
    static DateTime ToLocalDateTime(std::int64_t milliseconds);
    static DateTime ToUTDateTime(std::int64_t milliseconds);
    // The same calendar date, each read on its own clock.
    static bool IsSameDay(const DateTime& a, const DateTime& b);

    // Lists and types
    // Fisher-Yates from the end, drawing from rng.
    template <std::ranges::random_access_range List>
    static void Shuffle(List& list) {
        Shuffle(list, rng);
    }
    // The same drawing from `source` (battle code passes the engine's seeded stream).
    template <std::ranges::random_access_range List>
    static void Shuffle(List& list, engine::RandomState& source) {
        auto first = std::ranges::begin(list);
        int n = static_cast<int>(std::ranges::size(list));
        while (n > 1) {
            const int k = source.Range(0, n);
            --n;
            std::ranges::iter_swap(first + k, first + n);
        }
    }
    // Appends the first `count` entries (no more than there are) and returns the list.
    template <class T>
    static std::vector<T>& AddRange(std::vector<T>& list, std::span<const T> array, int count) {
        const std::size_t take = std::min(array.size(), static_cast<std::size_t>(std::max(count, 0)));
        list.insert(list.end(), array.begin(), array.begin() + static_cast<std::ptrdiff_t>(take));
        return list;
    }
    template <class T, std::ranges::input_range Collection>
    static std::vector<T> ToGameList(const Collection& collection) {
        return std::vector<T>(std::ranges::begin(collection), std::ranges::end(collection));
    }
    // The object's own scripts (not its children's) that implement T, in component order.
    template <class T>
    static std::vector<T*> GetInterfaces(const engine::GameObject& object) {
        std::vector<T*> found;
        for (engine::MonoBehaviour* script : object.GetComponents<engine::MonoBehaviour>()) {
            if (T* match = dynamic_cast<T*>(script)) found.push_back(match);
        }
        return found;
    }
    // The value as a T (an optional T takes the conversion to its value type); the default of T when
    // the conversion fails.
    template <class T, class V>
    static T ConvertTo(const V& value) {
        if constexpr (extensions_detail::IsOptional<T>::value) {
            auto converted = extensions_detail::Convert<typename T::value_type>(value);
            return converted ? T(*converted) : T{};
        } else {
            return extensions_detail::Convert<T>(value).value_or(T{});
        }
    }
};
