/*
 * Does the type naming, throwing and logging for EventController's templates, which pass keys in
 * as text. Signature mismatches leave as an EventException, while a handler's failure or a dead
 * receiver is only logged, so that TriggerEvent goes on to the next handler.
 */
#include "game/core/EventController.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <sstream>

#include "engine/base/Debug.h"

namespace eventdetail {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, or null on failure, so it is copied into the
    // string before being freed.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

void ThrowAddMismatch(std::string_view key, const std::type_info& current, const std::type_info& added) {
    throw EventException(Format(
        "Attempting to add listener with inconsistent signature for event type {0}. Current listeners have type {1} "
        "and listener being added has type {2}",
        key, TypeName(current), TypeName(added)));
}

void ThrowRemoveMismatch(std::string_view key, const std::type_info& current, const std::type_info& removed) {
    throw EventException(Format(
        "Attempting to remove listener with inconsistent signature for event type {0}. Current listeners have type "
        "{1} and listener being removed has type {2}",
        key, TypeName(current), TypeName(removed)));
}

// TriggerEvent calls this outside its try block, so the exception reaches the raiser and the
// remaining handlers do not run.
void ThrowTriggerMismatch(std::string_view key) {
    throw EventException(Format("Triggering event '{0}' but listeners have a different signature.", key));
}

void LogHandlerFailure(std::size_t arity, std::string_view key, const std::string* argument) {
    // There is no stack trace to hand; the exception's type stands in its place.
    std::string message = "unknown exception";
    std::string trace = "unknown";
    if (const std::type_info* type = abi::__cxa_current_exception_type()) trace = TypeName(*type);
    try {
        // Rethrows the exception being handled to get at its message; with none in flight this
        // would terminate the program. Anything not derived from std::exception keeps the default
        // message.
        throw;
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
    }
    // The layout depends on the argument count: a std::runtime_error "bad" gives
    // "std::runtime_error|bad" for none, and "Event:Hit, 5 ==> std::runtime_error: bad" for key
    // Hit with argument 5. With two or more, the key is not written.
    std::string line;
    if (arity == 0) {
        line = trace + "|" + message;
    } else if (arity == 1) {
        line = Format("Event:{0}, {1} ==> {2}", key, argument ? *argument : std::string(), trace + ": " + message);
    } else {
        line = message + "\n" + trace;
    }
    engine::Debug::LogException(std::string_view(line));
}

void LogDeadReceiver(std::string_view key, const std::type_info* receiverType) {
    engine::Debug::LogError(Format("Event {0}: a handler of {1} was dropped: its receiver was destroyed without "
                                   "unsubscribing",
                                   key, receiverType ? TypeName(*receiverType) : std::string("an engine object")));
}

void LogLeftSubscriptions(std::string_view bus, std::string_view receiverName, const std::vector<std::string>& keys,
                          const std::type_info* receiverType) {
    if (keys.empty()) return;
    std::string list;
    // KeysOf gives one key per handler, so a key with two left handlers is listed twice.
    for (const std::string& key : keys) {
        if (!list.empty()) list += ", ";
        list += key;
    }
    engine::Debug::LogWarning(Format("{0}: {1} '{2}' was torn down still subscribed to {3}", bus,
                                     receiverType ? TypeName(*receiverType) : std::string("a behaviour"),
                                     receiverName, list));
}

// The caller's write function knows the type behind the pointer and casts it back before
// streaming.
std::string StreamText(const void* value, void (*write)(std::ostream&, const void*)) {
    std::ostringstream out;
    write(out, value);
    return out.str();
}

}  // namespace eventdetail
