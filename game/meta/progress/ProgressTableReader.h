#pragma once
// Reads one table of the profile, title and ranking systems. A table that is missing or does not parse
// leaves its lookups empty and is logged under its owner's name.

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "game/data/DataFiles.h"
#include "game/data/GameDataManager.h"

namespace progress_tables {

template <class T>
T Read(const char* table, const char* owner) {
    try {
        if (auto value = DataFiles::ReadDataServiceRequest<T>(table)) return std::move(*value);
        engine::Debug::LogWarning(std::string(owner) + ": " + table + " is missing");
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string(owner) + ": " + table + " unreadable: " + error.what());
    }
    return T{};
}

// The rows in table order; null rows are dropped.
template <class T>
std::vector<std::shared_ptr<T>> ReadRows(const char* table, const char* owner) {
    std::vector<std::shared_ptr<T>> rows;
    for (auto& row : Read<GameDataManager::List<T>>(table, owner))
        if (row) rows.push_back(std::move(row));
    return rows;
}

}  // namespace progress_tables
