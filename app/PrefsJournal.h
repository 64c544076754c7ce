#pragma once

#include <string>

namespace nf {
class Log;
class Prefs;
}  // namespace nf

namespace ninefold::app {

/// The environment variable that names the journal file; unset or empty, there is none.
constexpr const char* kPrefsJournalVariable = "NINEFOLD_PREFS_JOURNAL";

/// Appends every change of the store to the file as one JSON line
/// {"done": false|true, "key": ..., "value": ...}: once before it goes to the disk and once after
/// it has returned, each line in one unbuffered write, so a killed game's journal says which
/// writes the store owed it. False (and logged) when the file cannot be opened.
bool JournalPrefsWrites(nf::Prefs& prefs, nf::Log& log, const std::string& path);

}  // namespace ninefold::app
