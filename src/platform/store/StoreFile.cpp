/*
 * Opens an SQLite file and decides whether it can serve as the store, has to be moved away, or
 * must be left untouched. tryOpenFileWaiting repeats tryOpenFile while another connection is in
 * the way, and each try checks the contents before it changes the journal mode or creates the
 * table. The returned Attempt carries the decision, with `db` set only under Verdict::Ok. The
 * helpers after that move a bad file with its journal, measure free space and decode single rows.
 */
#include "platform/store/StoreFile.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/device/Device.h"
#include "platform/engine/Log.h"

namespace fs = std::filesystem;

namespace engine::storefile {

// Extended codes keep the primary code in the low byte, so the mask covers variants too:
// SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
bool isDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool isFullCode(int code) {
    return (code & 0xff) == SQLITE_FULL;
}

// A line break becomes "; " unless the output is empty or already ends in a space, so runs of
// breaks give one separator: "a\r\n\nb\n" becomes "a; b; ", and the final trim leaves "a; b".
std::string oneLine(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            if (!out.empty() && out.back() != ' ') out += "; ";
        } else {
            out += c;
        }
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == ';')) out.pop_back();
    return out;
}

// Column 1 of table_info is the column name. A missing table gives no rows and ends with n at 0; a
// fourth column is refused before it could index past `expected`.
bool hasExpectedColumns(SQLite::Database& db) {
    SQLite::Statement info(db, "PRAGMA table_info(settings)");
    const char* expected[] = {"key", "kind", "value"};
    int n = 0;
    while (info.executeStep()) {
        if (n >= 3 || info.getColumn(1).getString() != expected[n]) return false;
        ++n;
    }
    return n == 3;
}

// Returns what is wrong, or nothing. `empty` is written only once quick_check has passed, and
// emptiness is decided before the application id, which a new file does not carry yet.
std::optional<std::string> checkContents(SQLite::Database& db, bool* empty) {
    const std::string check = db.execAndGet("PRAGMA quick_check").getString();
    if (check != "ok") return "damaged: " + oneLine(check);
    const int objects = db.execAndGet("SELECT count(*) FROM sqlite_master").getInt();
    *empty = objects == 0;
    if (*empty) return std::nullopt;
    if (db.execAndGet("PRAGMA application_id").getInt() != kApplicationId ||
        !hasExpectedColumns(db)) {
        return std::string("not a settings store (unknown schema)");
    }
    return std::nullopt;
}

bool isOurs(SQLite::Database& db) {
    return db.execAndGet("SELECT count(*) FROM sqlite_master").getInt() > 0 &&
           db.execAndGet("PRAGMA application_id").getInt() == kApplicationId &&
           hasExpectedColumns(db);
}

Attempt tryOpenFile(const std::string& path) {
    Attempt a;
    try {
        auto db =
            std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db->setBusyTimeout(2000);
        bool empty = false;
        if (auto bad = checkContents(*db, &empty)) {
            a.verdict = Verdict::Bad;
            a.reason = *bad;
            return a;
        }
        // SQLite falls back to a read-only connection when the file is write-protected, so a
        // successful open does not prove that writing works.
        if (sqlite3_db_readonly(db->getHandle(), "main") == 1) {
            a.verdict = Verdict::Unusable;
            a.reason = "the file is read-only";
            return a;
        }
        const std::string mode = db->execAndGet("PRAGMA journal_mode = WAL").getString();
        if (mode != "wal") {
            logWarn("store", "{}: WAL journal unavailable (journal mode '{}')", path, mode);
        }
        // FULL: each commit reaches the disk before the write returns, not only the OS cache.
        db->exec("PRAGMA synchronous = FULL");
        db->exec("PRAGMA wal_autocheckpoint = " + std::to_string(kCheckpointPages));
        db->exec("PRAGMA journal_size_limit = " + std::to_string(kJournalLimit));
        if (empty) {
            // Another copy of the game may be creating this store right now: decide inside a
            // write transaction, which only one of them holds at a time, whether the schema is
            // still missing.
            SQLite::Transaction t(*db, SQLite::TransactionBehavior::IMMEDIATE);
            bool stillEmpty = false;
            if (auto bad = checkContents(*db, &stillEmpty)) {
                a.verdict = Verdict::Bad;
                a.reason = *bad;
                // Leaving here rolls the transaction back, because t is destroyed before db.
                return a;
            }
            if (stillEmpty) {
                db->exec(kCreateSchemaIfMissing);
                // Set in the same transaction as the table: a connection that saw the table
                // without the id would take the file for an unknown schema.
                db->exec("PRAGMA application_id = " + std::to_string(kApplicationId));
            }
            t.commit();
            // The new schema goes into the file now, while there is room for it: a journal
            // holding pages the file has yet to grow by could not be folded back on a full disk.
            try {
                db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
            } catch (const SQLite::Exception&) {
                // Folded by SQLite's own checkpoints later.
            }
        } else {
            // Proves that the file (and its journal beside it) can really be written.
            db->exec("BEGIN IMMEDIATE");
            db->exec("COMMIT");
        }
        a.db = std::move(db);
    } catch (const SQLite::Exception& e) {
        // Only damage makes the verdict Bad. A lock, a permission or a full disk gives Unusable,
        // so a good file is not set aside for a passing problem.
        a.verdict = isDamageCode(e.getExtendedErrorCode()) ? Verdict::Bad : Verdict::Unusable;
        const int primary = e.getExtendedErrorCode() & 0xff;
        a.busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
        a.reason = oneLine(e.what());
        a.db.reset();
    }
    return a;
}

Attempt tryOpenFileWaiting(const std::string& path) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    Attempt a = tryOpenFile(path);
    // The deadline is tested between attempts, so the last one may run past it. The pause is 5 to
    // 24 ms: with pid 100, retry 1 waits 5 + 107 % 20 = 12 ms and retry 2 waits 5 + 114 % 20 = 19
    // ms.
    for (int retry = 1;
         a.verdict == Verdict::Unusable && a.busy && std::chrono::steady_clock::now() < giveUp;
         ++retry) {
        // Spread the copies apart a little differently each time.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + (retry * 7 + ::getpid()) % 20));
        a = tryOpenFile(path);
    }
    return a;
}

bool diskFull(const std::string& path) {
    struct statvfs vfs {};
    const fs::path dir = fs::path(path).parent_path();
    // A failed query counts as not full. With 4096-byte blocks, 15 free blocks (61440 bytes) are
    // full and 16 (65536) are not.
    if (::statvfs(dir.empty() ? "." : dir.c_str(), &vfs) != 0) return false;
    return static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize < 64 * 1024;
}

std::string fileUri(const std::string& path, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file:";
    // Bytes such as '?', '#' and '%' have a meaning in a URI and must be encoded; a space (0x20)
    // becomes "%20". The unsigned type keeps bytes above 127 from giving a negative index into
    // `hex`.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    out += '?';
    out += query;
    return out;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%SZ", &tm);
    return buf;
}

std::optional<std::string> setAside(const std::string& path, std::string* error) {
    const std::string base = path + ".bad-" + utcStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        *error = ec.message();
        return std::nullopt;
    }
    // SQLite finds a journal by the database's name, so it has to move along under the new one;
    // left behind, it would lie beside the next store created at `path`.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    }
    // The shared-memory index is rebuilt from the files; a stale one must not meet a new store.
    fs::remove(path + "-shm", ec);
    return target;
}

// The kind and SQLite's own storage class must agree, otherwise the row is refused. `e->key` has
// to be filled in beforehand, as the log line uses it. Integers are range-checked in 64 bits
// before narrowing, so 2147483648 is refused rather than wrapped.
bool readValue(SQLite::Statement& row, int at, SettingsStore::Entry* e, const char* where) {
    const int kind = row.getColumn(at).getInt();
    const SQLite::Column v = row.getColumn(at + 1);
    if (kind == kKindInt && v.isInteger()) {
        const long long n = v.getInt64();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            logWarn("store", "{}: key '{}' holds {}, beyond a 32-bit integer; ignoring it", where,
                    e->key, n);
            return false;
        }
        e->type = SettingsStore::Type::Int;
        e->intValue = static_cast<int>(n);
    } else if (kind == kKindFloat && v.isFloat()) {
        e->type = SettingsStore::Type::Float;
        e->floatValue = static_cast<float>(v.getDouble());
    } else if (kind == kKindString && v.isText()) {
        e->type = SettingsStore::Type::String;
        e->stringValue = v.getString();
    } else {
        return false;
    }
    return true;
}

}  // namespace engine::storefile
