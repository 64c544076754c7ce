// The side-log format of the preferences store: checksummed records written and read back, and
// the side logs next to a store read, played and removed.

#include "engine/platform/PrefsSideLog.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/platform/Log.h"

namespace nf::prefs {

namespace {

// On the disk a record is its body's size and the CRC-32 of the body (little-endian 32 bits
// each), then the body: the sequence number (64 bits), then each change as its op byte, the key's
// size and bytes and the value (32 bits, or a string's size and bytes).
constexpr size_t kRecordHead = 8;

// Entry n is what eight shift steps make of the byte n, so Crc32 can take a whole byte per lookup.
// For n = 128, seven shifts bring the bit down to 1 and the eighth turns it into 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// The common CRC-32 (as zlib's), so tools outside the game can check a side log too.
uint32_t Crc32(std::string_view bytes) {
    static constexpr std::array<uint32_t, 256> kTable = MakeCrcTable();
    // Starting from all ones makes leading zero bytes change the result; starting from 0, they
    // would leave it at 0.
    uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = kTable[(c ^ static_cast<unsigned char>(byte)) & 0xff] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

#if NF_PREFS_THREADS
// Writes the lowest byte first whatever the machine's byte order: 258 becomes 02 01 00 00.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
}

void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// The size goes first, so keys and strings can hold any byte, zero included, with no terminator.
void PutBytes(std::string& out, const std::string& bytes) {
    PutU32(out, static_cast<uint32_t>(bytes.size()));
    out += bytes;
}
#endif

// Reads little-endian fields off the front of a record's body; any read past its end fails the
// whole record.
class BodyReader {
public:
    // Borrows the bytes, so they must outlive the reader. After a failed read part of a field may
    // already be gone (U64 can take its low half, Bytes its size), so the caller has to give up
    // the record.
    explicit BodyReader(std::string_view body) : rest_(body) {}
    bool AtEnd() const { return rest_.empty(); }
    bool U8(uint8_t& v) {
        if (rest_.empty()) return false;
        v = static_cast<uint8_t>(rest_[0]);
        rest_.remove_prefix(1);
        return true;
    }
    bool U32(uint32_t& v) {
        if (rest_.size() < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t{static_cast<unsigned char>(rest_[static_cast<size_t>(i)])} << (8 * i);
        rest_.remove_prefix(4);
        return true;
    }
    bool U64(uint64_t& v) {
        uint32_t low = 0;
        uint32_t high = 0;
        if (!U32(low) || !U32(high)) return false;
        v = (uint64_t{high} << 32) | low;
        return true;
    }
    bool Bytes(std::string& v) {
        uint32_t size = 0;
        // The size is checked against what is left before anything is copied, so an oversized one
        // fails instead of reading past the view.
        if (!U32(size) || rest_.size() < size) return false;
        v.assign(rest_.data(), size);
        rest_.remove_prefix(size);
        return true;
    }

private:
    std::string_view rest_;
};

// No count of changes is stored: they run to the end of the body, and a body with only a sequence
// number is valid. On false the record may be half filled and must be thrown away.
bool ParseBody(std::string_view body, SideRecord& record) {
    BodyReader in(body);
    if (!in.U64(record.sequence)) return false;
    record.changes.clear();
    while (!in.AtEnd()) {
        uint8_t op = 0;
        uint32_t bits = 0;
        SideChange change{};
        if (!in.U8(op)) return false;
        change.op = static_cast<Op>(op);
        switch (change.op) {
            case Op::RemoveAll:
                break;
            case Op::Remove:
                if (!in.Bytes(change.key)) return false;
                break;
            case Op::Int:
                if (!in.Bytes(change.key) || !in.U32(bits)) return false;
                change.value = static_cast<int>(bits);
                break;
            case Op::Float: {
                if (!in.Bytes(change.key) || !in.U32(bits)) return false;
                float f = 0;
                std::memcpy(&f, &bits, sizeof f);
                change.value = f;
                break;
            }
            case Op::String: {
                std::string text;
                if (!in.Bytes(change.key) || !in.Bytes(text)) return false;
                change.value = std::move(text);
                break;
            }
            default:
                // An unknown op has no known length, so nothing after it could be found either.
                return false;
        }
        record.changes.push_back(std::move(change));
    }
    return true;
}

}  // namespace

#if NF_PREFS_THREADS
// A record is built in one string: BeginRecord, AddChange for each change, then EndRecord. The
// head stays as eight zero bytes until the body, and with it the size and checksum, is complete.
void BeginRecord(std::string& out, uint64_t sequence) {
    out.assign(kRecordHead, '\0');
    PutU64(out, sequence);
}

void AddChange(std::string& out, const std::string* key, const StoredValue* value) {
    if (!key) {
        out += static_cast<char>(Op::RemoveAll);
        return;
    }
    if (!value) {
        out += static_cast<char>(Op::Remove);
        PutBytes(out, *key);
    } else if (const int* i = std::get_if<int>(value)) {
        out += static_cast<char>(Op::Int);
        PutBytes(out, *key);
        PutU32(out, static_cast<uint32_t>(*i));
    } else if (const float* f = std::get_if<float>(value)) {
        out += static_cast<char>(Op::Float);
        PutBytes(out, *key);
        uint32_t bits = 0;
        std::memcpy(&bits, f, sizeof bits);
        PutU32(out, bits);
    } else {
        out += static_cast<char>(Op::String);
        PutBytes(out, *key);
        PutBytes(out, std::get<std::string>(*value));
    }
}

// The size counts the body alone. Setting the key "a" to 5 takes 10 bytes (op 1, key size 4, key
// 1, value 4), 18 with the sequence number, so the head says 18 and the record fills 26.
void EndRecord(std::string& out) {
    std::string head;
    PutU32(head, static_cast<uint32_t>(out.size() - kRecordHead));
    PutU32(head, Crc32(std::string_view(out).substr(kRecordHead)));
    out.replace(0, kRecordHead, head);
}
#endif

size_t ParseRecords(std::string_view bytes, std::vector<SideRecord>& out) {
    size_t at = 0;
    while (bytes.size() - at >= kRecordHead) {
        BodyReader head(bytes.substr(at, kRecordHead));
        uint32_t size = 0;
        uint32_t crc = 0;
        head.U32(size);
        head.U32(crc);
        // Subtracting from what is left, rather than adding to `at`, keeps a huge size from
        // wrapping around.
        if (bytes.size() - at - kRecordHead < size) break;
        const std::string_view body = bytes.substr(at + kRecordHead, size);
        SideRecord record;
        // A run of zero bytes passes the checksum, since an empty body's is 0, but ParseBody then
        // finds no sequence number and reading stops.
        if (Crc32(body) != crc || !ParseBody(body, record)) break;
        out.push_back(std::move(record));
        at += kRecordHead + size;
    }
    return at;
}

SideLogs ReadSideLogs(Log& log, const std::string& path, uint64_t applied) {
    SideLogs logs;
    std::vector<SideRecord> all;
    for (const char* suffix : kSideLogSuffixes) {
        const std::string file = path + suffix;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        logs.found = true;
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // Both logs land in one list, as the suffix does not tell which holds the older records;
        // the sort below settles the order.
        const size_t whole = ParseRecords(bytes, all);
        // Only a write cut short by a crash or a power cut leaves a torn tail; what follows the
        // tear cannot be trusted, and the game never acknowledged it.
        if (whole < bytes.size()) {
            log.Warning(
                "Prefs: {0} ends in {1} bytes that are no whole change (a write cut "
                "short); they are dropped",
                file, bytes.size() - whole);
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const SideRecord& a, const SideRecord& b) {
        return a.sequence < b.sequence;
    });
    uint64_t last = applied;
    size_t dropped = 0;
    for (SideRecord& record : all) {
        // With `applied` at 5 and records 4, 6, 7, 9 and 10, 4 is already in the file, 6 and 7 are
        // kept, and 9 and 10 are dropped because 8 is missing.
        if (record.sequence <= last) continue;
        if (record.sequence != last + 1 || dropped) {
            ++dropped;
            continue;
        }
        last = record.sequence;
        logs.records.push_back(std::move(record));
    }
    if (dropped) {
        log.Warning(
            "Prefs: {0} changes in the side logs of {1} come after a missing one; they "
            "are dropped",
            dropped, path);
    }
    if (!logs.records.empty()) {
        log.Info(
            "Prefs: played back {0} changes a game that did not close left in the side "
            "logs of {1}",
            logs.records.size(), path);
    }
    return logs;
}

// A log that does not exist is no error here. Records not yet in the file are gone after this, so
// they have to be applied first.
void RemoveSideLogs(const std::string& path) {
    for (const char* suffix : kSideLogSuffixes)
        ::unlink((path + suffix).c_str());
}

}  // namespace nf::prefs
