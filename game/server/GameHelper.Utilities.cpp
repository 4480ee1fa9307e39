// Comparisons, device facts and vector checks shared by the game's screens and requests.

#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "game/core/Extensions.h"
#include "game/server/GameHelper.h"

std::string_view GameHelper::Platform() { return engine::Application::platformName(); }

std::string GameHelper::GetDeviceUID() { return engine::SystemInfo::deviceUniqueIdentifier(); }

// The value stays on the left and the target on the right; swapping them would reverse an ordering
// comparison.
bool GameHelper::DoCompareByType(CompareType type, float value, float target) { return CompareByType(type, value, target); }

bool GameHelper::DoCompareByType(CompareType type, int value, int target) { return CompareByType(type, value, target); }

bool GameHelper::DoCompareByType(CompareType type, const std::string& value, const std::string& target) {
    // Inequality of texts is settled here, before the shared comparison is asked; the other types
    // go on to CompareByType. "a" against "b" gives true for NotEqual.
    if (type == CompareType::NotEqual) return value != target;
    return CompareByType(type, value, target);
}

// Forwards to Extensions, so a changed rule there changes the answer here too.
bool GameHelper::IsInvaildValue(float value) { return Extensions::IsInvaildValue(value); }

bool GameHelper::IsInvaildVector(engine::Vector3 vector) { return Extensions::IsInvaildVector(vector); }

engine::Vector3 GameHelper::ClampByMagnitude(engine::Vector3 vector, float maxLength) {
    return engine::Vector3::ClampMagnitude(vector, maxLength);
}
