/*
 * Answers questions about the device from one process-wide set of overrides, falling back to
 * uname, Application or a constant for a fact that is absent there.
 */
#include "engine/platform/SystemInfo.h"

#include <sys/utsname.h>

#include "engine/platform/Application.h"

namespace engine {
namespace {

// Built on first use and returned by reference, so Set replaces the very object the getters read.
SystemInfo::Facts& Overrides() {
    static SystemInfo::Facts facts;
    return facts;
}

utsname Uname() {
    utsname name{};
    // On failure the fields are empty strings, so deviceModel would yield " PC".
    if (uname(&name) != 0) return {};
    return name;
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
    return Overrides().deviceUniqueIdentifier.value_or(Application::deviceUniqueIdentifier());
}

std::string SystemInfo::deviceModel() {
    if (Overrides().deviceModel) return *Overrides().deviceModel;
    const utsname name = Uname();
    return std::string(name.machine) + " PC";
}

std::string SystemInfo::operatingSystem() {
    if (Overrides().operatingSystem) return *Overrides().operatingSystem;
    const utsname name = Uname();
    return std::string(name.sysname) + " " + name.release;
}

std::string SystemInfo::packageId() {
    return Overrides().packageId.value_or("com.local." + Application::productName());
}

int SystemInfo::versionCode() { return Overrides().versionCode.value_or(1); }

void SystemInfo::Set(Facts facts) { Overrides() = std::move(facts); }

}  // namespace engine
