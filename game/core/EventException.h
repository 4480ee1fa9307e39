#pragma once
// The error of the event tables: a handler or a raise whose argument types do not fit a key's handlers.

#include <stdexcept>
#include <string>

class EventException : public std::runtime_error {
public:
    explicit EventException(const std::string& message) : std::runtime_error(message) {}
};
