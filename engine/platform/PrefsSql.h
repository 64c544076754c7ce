#pragma once

// The SQLite work the preferences store and its worker share: the connections' settings, the
// statements that write a change, side-log records played into the file and small queries.

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/PrefsSideLog.h"

namespace nf::prefs {

// Each commit appends a page or a few to the write-ahead log; past this many pages the connection
// that writes folds the log back into the main file so it stays small.
inline constexpr int kCheckpointPages = 256;

// A busy lock can only come from our own other connection, which holds its locks for moments;
// waiting that long is better than losing a write.
inline constexpr int kBusyTimeoutMs = 100;

// The statements that write one change: a key set, a key removed, every key removed.
inline constexpr std::array<const char*, 3> kChangeSql = {
    "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs"};

// Runs a statement that yields one text row (pragmas) and hands back that row's first column.
int QueryText(sqlite3* db, const char* sql, std::string& out);

std::string ColumnString(sqlite3_stmt* statement, int column);

// A path as the file name of an SQLite URI: the characters that end or escape a name there are
// percent-encoded.
std::string UriPath(const std::string& path);

template <class V>
void BindPair(sqlite3_stmt* statement, const std::string& key, const V& value) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 2, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, 2, *f);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(statement, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
}

bool Step(sqlite3_stmt* statement);

// Writes the records into the file in one transaction, with the last one's sequence number, so
// the file always says how far into the side logs it reaches.
bool ApplyRecords(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* remove, sqlite3_stmt* removeAll,
                  const std::vector<SideRecord>& records);

// The sequence number of the last side-log record the file holds; a file from before side logs,
// or one opened read-only that lacks the table, holds none.
uint64_t ReadApplied(sqlite3* db);

bool IsDamage(int rc);

}  // namespace nf::prefs
