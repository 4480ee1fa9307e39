#pragma once
// A SQLite file in WAL mode with synchronous=FULL: a committed call survives a kill or a power cut,
// and a call killed half-way leaves nothing of itself behind.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace local_server {

using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string>;

class Database {
public:
    explicit Database(const std::string& path);  // throws std::runtime_error when it cannot open
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement with positional parameters; returns its rows.
    std::vector<std::vector<SqlValue>> Query(const std::string& sql, const std::vector<SqlValue>& params = {});
    void Exec(const std::string& sql, const std::vector<SqlValue>& params = {}) { Query(sql, params); }
    // The first column of the first row, when there is one and it is not null.
    std::optional<std::string> Text(const std::string& sql, const std::vector<SqlValue>& params = {});
    std::optional<int64_t> Integer(const std::string& sql, const std::vector<SqlValue>& params = {});
    int Changes() const;

    // Runs f inside BEGIN IMMEDIATE ... COMMIT; any exception rolls back and passes on.
    template <class F>
    auto Transaction(F&& f) {
        Exec("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<decltype(f())>) {
                f();
                Exec("COMMIT");
            } else {
                auto result = f();
                Exec("COMMIT");
                return result;
            }
        } catch (...) {
            Rollback();
            throw;
        }
    }

private:
    void Rollback() noexcept;
    sqlite3_stmt* Prepared(const std::string& sql);

    sqlite3* db_ = nullptr;
    std::vector<std::pair<std::string, sqlite3_stmt*>> cache_;
};

std::string AsText(const SqlValue& v);
int64_t AsInt(const SqlValue& v);

}  // namespace local_server
