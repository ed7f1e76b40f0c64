#pragma once
// The store's file-level work, kept apart from reading and writing values: the schema and the
// statements, opening and checking a file, telling damage from a full disk, and setting a bad
// file aside. Only the store includes it.
#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/store/SettingsStore.h"

namespace engine::storefile {

// Marks a database as ours ("RVLK"), so a stranger's SQLite file is never mistaken for a store.
inline constexpr int kApplicationId = 0x52564C4B;

inline constexpr int kKindInt = 0;
inline constexpr int kKindFloat = 1;
inline constexpr int kKindString = 2;

// `value` has no declared type on purpose: SQLite then keeps each value exactly as bound.
inline constexpr const char* kCreateSchema =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
// For a file another copy of the game may be creating at the same moment.
inline constexpr const char* kCreateSchemaIfMissing =
    "CREATE TABLE IF NOT EXISTS settings "
    "(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
inline constexpr const char* kSelect = "SELECT kind, value FROM settings WHERE key = ?1";
inline constexpr const char* kUpsert =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
inline constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
inline constexpr const char* kSelectAll = "SELECT key, kind, value FROM settings ORDER BY key";
// In file order, not through the key index: what is read from a damaged file to save it.
inline constexpr const char* kSelectRows = "SELECT key, kind, value FROM settings";
// A counter's addition as one statement, so no other writer can come between its read and its
// write. ?2 is the amount, ?3 and ?4 the range; the old value counts as the typed reader sees it
// (0 unless it is a 32-bit integer).
inline constexpr const char* kAdd =
    "INSERT INTO settings (key, kind, value) VALUES (?1, 0, max(?3, min(?4, max(?3, min(?4, 0)) "
    "+ ?2))) ON CONFLICT (key) DO UPDATE SET kind = 0, value = max(?3, min(?4, max(?3, min(?4, "
    "CASE WHEN kind = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND "
    "2147483647 THEN value ELSE 0 END)) + ?2)) RETURNING value";
inline constexpr const char* kSpend =
    "UPDATE settings SET value = value - ?2 WHERE key = ?1 AND kind = 0 AND typeof(value) = "
    "'integer' AND value BETWEEN ?2 AND 2147483647 RETURNING value";

// The journal is folded back into the file every this many pages (about 256 KB) and cut back to
// kJournalLimit after that, instead of SQLite's 4 MB that never shrinks: on a nearly full disk the
// journal must not take the room the progress needs.
inline constexpr int kCheckpointPages = 64;
inline constexpr int kJournalLimit = 256 * 1024;

// What opening a file found.
enum class Verdict {
    Ok,
    Bad,       // the file is not a usable store: set it aside and start fresh
    Unusable,  // the file may be fine but cannot be written here: keep it untouched
};

struct Attempt {
    Verdict verdict = Verdict::Ok;
    bool busy = false;  // another connection held the file at a moment SQLite would not wait
    std::string reason;
    std::unique_ptr<SQLite::Database> db;
};

bool isDamageCode(int code);

bool isFullCode(int code);

// SQLite's check reports come in several lines ("*** in database main ***" and then the page);
// the log keeps one line per event.
std::string oneLine(std::string text);

bool hasExpectedColumns(SQLite::Database& db);

// Checks that an open database is intact and either empty or one of our stores.
std::optional<std::string> checkContents(SQLite::Database& db, bool* empty);

// Whether an open database is one of our stores, whatever state its pages are in: what a damaged
// file is checked for before its rows are carried over.
bool isOurs(SQLite::Database& db);

Attempt tryOpenFile(const std::string& path);

// Opens like tryOpenFile, trying again for a while when another copy of the game holds the file
// at a moment SQLite gives up on at once (switching a new file to WAL, or its recovery) rather
// than waiting out its busy timeout.
Attempt tryOpenFileWaiting(const std::string& path);

// Whether the file system holding `path` has (next to) no room left: writes there fail for that,
// whatever SQLite calls the error.
bool diskFull(const std::string& path);

// Percent-encodes a path for an SQLite "file:" URI.
std::string fileUri(const std::string& path, const char* query);

std::string utcStamp();

// Moves a bad store file (and the journal that belongs to it) to "<path>.bad-<UTC time>".
// Returns the new name, or nothing with `error` set.
std::optional<std::string> setAside(const std::string& path, std::string* error);

// Reads the (kind, value) pair at columns `at` and `at` + 1 of a row into `e`; false for a row
// no typed reader would see (which is then not listed either).
bool readValue(SQLite::Statement& row, int at, SettingsStore::Entry* e, const char* where);

}  // namespace engine::storefile
