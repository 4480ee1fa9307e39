/*
 * Wraps one SQLite connection: SQL text goes through a cache of prepared statements, parameters
 * are bound by position, and the rows come back as variants. Exec, Text and Integer all run
 * through Query, and Transaction is built on Exec and Rollback. The cache and the step loop carry
 * no lock of their own, so callers must keep to one call at a time.
 */
#include "apps/local-server/Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace local_server {

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle, which has to be closed here because a throwing
        // constructor runs no destructor. The message is copied first, since its memory belongs to
        // the connection.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
    Exec("PRAGMA foreign_keys=ON");
}

Database::~Database() {
    // Statements go first: sqlite3_close refuses to close a connection that still has one open.
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

sqlite3_stmt* Database::Prepared(const std::string& sql) {
    for (auto& [text, stmt] : cache_)
        if (text == sql) {
            // A reset alone keeps the old bindings. Clearing them makes a parameter the caller
            // leaves out read as NULL, not as the value from the last call.
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            return stmt;
        }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("sql: ") + sqlite3_errmsg(db_));
    cache_.emplace_back(sql, stmt);
    return stmt;
}

std::vector<std::vector<SqlValue>> Database::Query(const std::string& sql, const std::vector<SqlValue>& params) {
    sqlite3_stmt* stmt = Prepared(sql);
    for (size_t i = 0; i < params.size(); ++i) {
        int at = static_cast<int>(i + 1);
        // SQLite numbers parameters from 1. SQLITE_TRANSIENT makes it copy text, so a cached
        // statement never points at a string the caller has freed.
        std::visit(
            [&](auto&& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::nullptr_t>) sqlite3_bind_null(stmt, at);
                else if constexpr (std::is_same_v<T, int64_t>) sqlite3_bind_int64(stmt, at, v);
                else if constexpr (std::is_same_v<T, double>) sqlite3_bind_double(stmt, at, v);
                else sqlite3_bind_text(stmt, at, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            },
            params[i]);
    }
    std::vector<std::vector<SqlValue>> rows;
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            std::string message = sqlite3_errmsg(db_);
            sqlite3_reset(stmt);
            throw std::runtime_error("sql: " + message);
        }
        std::vector<SqlValue> row;
        int n = sqlite3_column_count(stmt);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_NULL: row.emplace_back(nullptr); break;
                case SQLITE_INTEGER: row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(stmt, c))); break;
                case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt, c)); break;
                default:
                    row.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                                 static_cast<size_t>(sqlite3_column_bytes(stmt, c))));
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_reset(stmt);
    return rows;
}

std::optional<std::string> Database::Text(const std::string& sql, const std::vector<SqlValue>& params) {
    auto rows = Query(sql, params);
    if (rows.empty() || rows[0].empty() || std::holds_alternative<std::nullptr_t>(rows[0][0])) return std::nullopt;
    return AsText(rows[0][0]);
}

std::optional<int64_t> Database::Integer(const std::string& sql, const std::vector<SqlValue>& params) {
    auto rows = Query(sql, params);
    if (rows.empty() || rows[0].empty() || std::holds_alternative<std::nullptr_t>(rows[0][0])) return std::nullopt;
    return AsInt(rows[0][0]);
}

int Database::Changes() const { return sqlite3_changes(db_); }

// Bypasses Query, which throws. A failure, as when SQLite has already rolled back by itself, is
// ignored so that the first exception reaches the caller.
void Database::Rollback() noexcept {
    char* error = nullptr;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, &error);
    sqlite3_free(error);
}

// A double gets six decimals, so 1.5 becomes "1.500000"; null becomes an empty string.
std::string AsText(const SqlValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) return std::to_string(*d);
    return {};
}

// 2.9 gives 2, "12abc" gives 12, and both "abc" and null give 0.
int64_t AsInt(const SqlValue& v) {
    if (auto* i = std::get_if<int64_t>(&v)) return *i;
    if (auto* d = std::get_if<double>(&v)) return static_cast<int64_t>(*d);
    if (auto* s = std::get_if<std::string>(&v)) return std::strtoll(s->c_str(), nullptr, 10);
    return 0;
}

}  // namespace local_server
