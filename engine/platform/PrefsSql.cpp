// The SQLite helpers of the preferences store and its worker: queries, stepping, and side-log
// records written into the file in one transaction.

#include "engine/platform/PrefsSql.h"

#include <cstdlib>

namespace nf::prefs {

// Runs SQL on a connection the caller owns and reports the outcome as return values, logging
// nothing itself. ApplyRecords sends each change through RunChange and Step, using the caller's
// prepared statements, and commits the last record's sequence number together with the changes.
// ReadApplied reads that number back, so records the file already holds can be told from newer
// ones.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

// The byte count keeps text with zero bytes inside whole; a NULL column gives an empty string.
std::string ColumnString(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

std::string UriPath(const std::string& path) {
    std::string uri;
    for (const char c : path) {
        // In a URI `?` starts the parameters, `#` the fragment and `%` an escape, so "a?b" becomes
        // "a%3Fb".
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri;
}

bool Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    // Drops pointers bound with SQLITE_STATIC before the strings behind them can go away.
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

namespace {

bool RunChange(sqlite3_stmt* upsert, sqlite3_stmt* remove, sqlite3_stmt* removeAll,
               const SideChange& change) {
    if (change.op == Op::RemoveAll) return Step(removeAll);
    if (change.op == Op::Remove) {
        sqlite3_bind_text(remove, 1, change.key.data(), static_cast<int>(change.key.size()),
                          SQLITE_STATIC);
        return Step(remove);
    }
    BindPair(upsert, change.key, change.value);
    return Step(upsert);
}

}  // namespace

bool ApplyRecords(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* remove, sqlite3_stmt* removeAll,
                  const std::vector<SideRecord>& records) {
    if (records.empty()) return true;
    sqlite3_stmt* mark = nullptr;
    if (sqlite3_prepare_v2(db, "UPDATE prefs_applied SET sequence = ?1", -1, &mark, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(mark);
        return false;
    }
    // Takes the write lock up front, so a locked file fails here, before any change has run.
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        for (const SideRecord& record : records) {
            for (const SideChange& change : record.changes) {
                ok = ok && RunChange(upsert, remove, removeAll, change);
            }
        }
        // Marked in the same transaction, so a crash leaves both the changes and their number in
        // the file, or neither.
        sqlite3_bind_int64(mark, 1, static_cast<sqlite3_int64>(records.back().sequence));
        ok = ok && Step(mark) && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(mark);
    return ok;
}

uint64_t ReadApplied(sqlite3* db) {
    std::string text;
    // A failed query counts as 0, which makes every record from 1 on look new.
    if (QueryText(db, "SELECT sequence FROM prefs_applied", text) != SQLITE_OK) return 0;
    return std::strtoull(text.c_str(), nullptr, 10);
}

bool IsDamage(int rc) {
    // Extended result codes keep the primary code in the low byte: 267 is 256 + 11, and 11 is
    // SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace nf::prefs
