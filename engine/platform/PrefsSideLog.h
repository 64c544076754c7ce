#pragma once

// The side logs a preferences store keeps next to its file: the records of changes they hold, how
// a record is written and read back, and playing them into memory.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A worker writes side logs only where threads exist; elsewhere every change goes to the file at
// once.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define NF_PREFS_THREADS 0
#else
#define NF_PREFS_THREADS 1
#endif

namespace nf {
class Log;
}

namespace nf::prefs {

// The side logs a store keeps next to its file. The game appends to one; once it has grown long
// the worker hands the game the other, fresh, and removes the first when all of it
// is in the file. Two names are enough because the worker only turns over once the older one
// is gone.
inline constexpr std::array<const char*, 2> kSideLogSuffixes = {"-sets-a", "-sets-b"};

using StoredValue = std::variant<int, float, std::string>;

// One change of a side-log record: a key set to a value, a key removed (no value) or every key
// removed (no key either).
enum class Op : uint8_t { Int = 1, Float = 2, String = 3, Remove = 4, RemoveAll = 5 };

struct SideChange {
    Op op;
    std::string key;
    StoredValue value;
};

// A side-log record: its sequence number and its changes, applied together. A set is one change;
// the record that saves memory whole after writing failed is a removal of every key and then
// every key set again.
struct SideRecord {
    uint64_t sequence = 0;
    std::vector<SideChange> changes;
};

#if NF_PREFS_THREADS
// Only a game with a worker writes side logs; every build reads them.
void BeginRecord(std::string& out, uint64_t sequence);
// Adds a change: no key removes every key, no value removes the key.
void AddChange(std::string& out, const std::string* key, const StoredValue* value);
void EndRecord(std::string& out);
#endif

// Reads whole records off the front of the bytes and hands back how many bytes they take; it
// stops at the first record cut short or failing its checksum, the tail a write cut short leaves.
size_t ParseRecords(std::string_view bytes, std::vector<SideRecord>& out);

// What the side logs next to a store hold beyond the file: the records that follow the last one
// in the file without a gap, in order.
struct SideLogs {
    std::vector<SideRecord> records;
    bool found = false;
};

SideLogs ReadSideLogs(Log& log, const std::string& path, uint64_t applied);

template <class Map>
void ApplyToMemory(Map& values, const std::vector<SideRecord>& records) {
    for (const SideRecord& record : records) {
        for (const SideChange& change : record.changes) {
            if (change.op == Op::RemoveAll) {
                values.clear();
            } else if (change.op == Op::Remove) {
                values.erase(change.key);
            } else {
                values.insert_or_assign(change.key, change.value);
            }
        }
    }
}

void RemoveSideLogs(const std::string& path);

}  // namespace nf::prefs
