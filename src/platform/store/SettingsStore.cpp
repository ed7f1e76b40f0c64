#include "platform/store/SettingsStore.h"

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

namespace engine {

using namespace storefile;

struct SettingsStore::Impl {
    std::string path;
    std::string setAsidePath;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<SQLite::Statement> select;
    std::unique_ptr<SQLite::Statement> upsert;
    std::unique_ptr<SQLite::Statement> remove;
    std::unique_ptr<SQLite::Statement> adder;
    std::unique_ptr<SQLite::Statement> spender;
    bool toldCannotSave = false;
    bool toldFoldFailed = false;

    void close() {
        select.reset();
        upsert.reset();
        remove.reset();
        adder.reset();
        spender.reset();
        db.reset();
        path.clear();
    }

    void adopt(std::unique_ptr<SQLite::Database> d, std::string p) {
        close();
        db = std::move(d);
        path = std::move(p);
        select = std::make_unique<SQLite::Statement>(*db, kSelect);
        upsert = std::make_unique<SQLite::Statement>(*db, kUpsert);
        remove = std::make_unique<SQLite::Statement>(*db, kDelete);
        adder = std::make_unique<SQLite::Statement>(*db, kAdd);
        spender = std::make_unique<SQLite::Statement>(*db, kSpend);
    }

    void openMemory() {
        auto d = std::make_unique<SQLite::Database>(":memory:",
                                                    SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        d->exec(kCreateSchema);
        adopt(std::move(d), "");
    }

    const char* where() const { return path.empty() ? "the in-memory store" : path.c_str(); }

    // Copies what can still be read from a store file into this store: from a file that cannot be
    // written (so a session on a read-only location still starts from the player's progress) or
    // from a damaged one set aside (so a bad page costs only the keys on it). Returns how many
    // keys were carried over. `fileOnly` reads the main file alone, touching none of the files
    // beside it (when one of those is a link to somewhere else).
    int importReadable(const std::string& file, bool fileOnly = false) {
        std::unique_ptr<SQLite::Database> src;
        for (int attempt = fileOnly ? 1 : 0; attempt < 2 && !src; ++attempt) {
            try {
                // A WAL file in a read-only directory can only be read as "immutable".
                src = attempt == 0 ? std::make_unique<SQLite::Database>(file, SQLite::OPEN_READONLY)
                                   : std::make_unique<SQLite::Database>(
                                         fileUri(file, "immutable=1"),
                                         SQLite::OPEN_READONLY | SQLite::OPEN_URI);
                // No integrity check here: a file that failed it is read for what still reads.
                if (!isOurs(*src)) return 0;
            } catch (const SQLite::Exception&) {
                src.reset();
            }
        }
        if (!src) return 0;
        int n = 0;
        try {
            // One transaction: thousands of keys are one wait for the disk, not one each.
            SQLite::Transaction t(*db);
            try {
                SQLite::Statement all(*src, kSelectRows);
                while (all.executeStep()) {
                    upsert->reset();
                    upsert->bind(1, all.getColumn(0).getString());
                    upsert->bind(2, all.getColumn(1).getInt());
                    const SQLite::Column v = all.getColumn(2);
                    if (v.isInteger()) {
                        upsert->bind(3, v.getInt64());
                    } else if (v.isFloat()) {
                        upsert->bind(3, v.getDouble());
                    } else {
                        upsert->bind(3, v.getString());
                    }
                    upsert->exec();
                    ++n;
                }
            } catch (const SQLite::Exception& e) {
                resetQuietly(*upsert);
                logWarn("store", "{}: stopped reading old values after {}: {}", file, n,
                        oneLine(e.what()));
            }
            t.commit();
        } catch (const SQLite::Exception& e) {
            logWarn("store", "{}: could not keep the values read from {}: {}", where(), file,
                    oneLine(e.what()));
            return 0;
        }
        return n;
    }

    // Reads the value under `key` into `out` (its key already set by the caller). The statement
    // is reset before returning: a statement left on a row would hold a read snapshot open and
    // keep the WAL from being checkpointed.
    bool lookup(std::string_view key, Entry* out) {
        for (int attempt = 0;; ++attempt) {
            bool found = false;
            try {
                select->bind(1, std::string(key));
                found = select->executeStep() && readValue(*select, 0, out, where());
            } catch (const SQLite::Exception& e) {
                resetQuietly(*select);
                if (attempt == 0 && isDamageCode(e.getExtendedErrorCode())) {
                    recoverFromDamage(e.what());
                    continue;
                }
                logError("store", "{}: could not read key '{}': {}", where(), key, e.what());
                return false;
            }
            resetQuietly(*select);
            return found;
        }
    }

    bool exists(std::string_view key) {
        for (int attempt = 0;; ++attempt) {
            bool found = false;
            try {
                select->bind(1, std::string(key));
                found = select->executeStep();
            } catch (const SQLite::Exception& e) {
                resetQuietly(*select);
                if (attempt == 0 && isDamageCode(e.getExtendedErrorCode())) {
                    recoverFromDamage(e.what());
                    continue;
                }
                logError("store", "{}: could not read key '{}': {}", where(), key, e.what());
                return false;
            }
            resetQuietly(*select);
            return found;
        }
    }

    static void resetQuietly(SQLite::Statement& st) {
        try {
            st.reset();
        } catch (const SQLite::Exception&) {
            // reset() repeats the last step's error, already logged by the caller.
        }
    }

    // A file can pass the checks at open and still be damaged where a write lands. Then the
    // file is set aside like any damaged store, a fresh one takes its place with every value
    // that can still be read, and the caller's write is tried once more there.
    bool recoverFromDamage(const std::string& what) {
        if (path.empty()) return false;
        const std::string file = path;
        close();
        std::string error;
        const auto aside = setAside(file, &error);
        if (!aside) {
            openMemory();
            const int n = importReadable(file);
            logWarn("store",
                    "{} is damaged ({}) and could not be moved aside ({}); settings are kept in "
                    "memory for this session ({} values read from the file)",
                    file, what, error, n);
            return false;
        }
        setAsidePath = *aside;
        Attempt a = tryOpenFileWaiting(file);
        if (a.verdict != Verdict::Ok) {
            openMemory();
            const int n = importReadable(*aside);
            logWarn("store",
                    "{} was damaged ({}); moved it to {}, but a new store cannot be made there "
                    "({}); settings are kept in memory ({} values carried over)",
                    file, what, *aside, a.reason, n);
            return false;
        }
        adopt(std::move(a.db), file);
        const int n = importReadable(*aside);
        logWarn("store",
                "{} was damaged ({}); moved it to {} and carried {} values over to a new "
                "store",
                file, what, *aside, n);
        return true;
    }

    void resetWriters() {
        for (auto* st : {upsert.get(), remove.get(), adder.get(), spender.get()})
            if (st) resetQuietly(*st);
    }

    // Runs one change of the store (`change` binds and steps its statements, and throws what
    // SQLite reports). Damage moves the store to a fresh file, or into memory, and the change is
    // tried there; a full disk folds the journal back into the file, which frees its room, and
    // the change is tried once more. False when it could not be made (logged as `what`).
    template <class Change>
    bool change(const std::string& what, Change&& run) {
        bool recovered = false, folded = false;
        for (;;) {
            try {
                run();
                return true;
            } catch (const SQLite::Exception& e) {
                resetWriters();
                const int code = e.getExtendedErrorCode();
                if (!recovered && isDamageCode(code)) {
                    recovered = true;
                    // Into the new file, or into memory for the session when none could be made.
                    recoverFromDamage(e.what());
                    continue;
                }
                if (!folded && isFullCode(code) && !path.empty()) {
                    folded = true;
                    foldJournal();
                    continue;
                }
                logError("store", "{}: could not {}: {}", where(), what, oneLine(e.what()));
                if (isFullCode(code)) tellCannotSave();
                return false;
            }
        }
    }

    // Moves everything in the journal into the file and cuts the journal to nothing. Said in the
    // log once: on a full disk it fails with every write that does.
    void foldJournal() {
        try {
            db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
        } catch (const SQLite::Exception& e) {
            if (!toldFoldFailed)
                logWarn("store", "{}: could not fold the journal back: {}", where(),
                        oneLine(e.what()));
            toldFoldFailed = true;
        }
    }

    void tellCannotSave() {
        if (toldCannotSave) return;
        toldCannotSave = true;
        Device::current().showToast(kCannotSaveToast);
    }

    template <class Bind>
    bool write(std::string_view key, int kind, Bind bindValue) {
        return change("write key '" + std::string(key) + "'", [&] {
            upsert->reset();
            upsert->bind(1, std::string(key));
            upsert->bind(2, kind);
            bindValue(*upsert);
            upsert->exec();
        });
    }

    // Steps a statement that returns the changed value to its end (where it commits); the value,
    // or nothing when it changed no row.
    static std::optional<int> stepReturning(SQLite::Statement& st) {
        std::optional<int> value;
        // A statement that has run to its end must not be stepped again before its reset.
        if (st.executeStep()) {
            value = st.getColumn(0).getInt();
            while (st.executeStep()) {
            }
        }
        st.reset();
        return value;
    }
};

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {
    impl_->openMemory();
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::openInMemory() {
    impl_->setAsidePath.clear();
    impl_->openMemory();
}

bool SettingsStore::open(const std::string& path) {
    impl_->close();
    impl_->setAsidePath.clear();
    // The last resort: the session goes on in memory. When the file itself is fine but cannot
    // be written here, what it holds is read so the player still sees their progress.
    auto toMemory = [&](bool readOld, const std::string& why, bool fileOnly = false) {
        impl_->openMemory();
        const int imported = readOld ? impl_->importReadable(path, fileOnly) : 0;
        const bool full = !path.empty() && diskFull(path);
        logWarn("store",
                "{}: {}{}; settings are kept in memory for this session and will not be saved"
                " ({} values read from the file)",
                path, why, full ? " (the disk is full)" : "", imported);
        if (full) impl_->tellCannotSave();
        return false;
    };

    if (path.empty()) return toMemory(false, "no store location");
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec)
            return toMemory(false,
                            "cannot create directory " + parent.string() + ": " + ec.message());
    }
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
        return toMemory(false, "not a regular file");
    }
    if (auto linked = companionProblem(path)) return toMemory(true, *linked, true);

    Attempt a = tryOpenFileWaiting(path);
    if (a.verdict == Verdict::Bad) {
        std::string error;
        const auto aside = setAside(path, &error);
        if (!aside) {
            return toMemory(false, "not a readable settings store (" + a.reason +
                                       ") and it could not be moved aside: " + error);
        }
        impl_->setAsidePath = *aside;
        const std::string bad = a.reason;
        a = tryOpenFileWaiting(path);
        if (a.verdict != Verdict::Ok) {
            impl_->openMemory();
            const int n = impl_->importReadable(*aside);
            logWarn("store",
                    "{} was not a readable settings store ({}); moved it to {}, but a new store "
                    "cannot be made there ({}); settings are kept in memory ({} keys carried "
                    "over)",
                    path, bad, *aside, a.reason, n);
            return false;
        }
        impl_->adopt(std::move(a.db), path);
        // A damaged store of ours usually still reads but for a page or two: keep what reads.
        const int n = impl_->importReadable(*aside);
        if (n > 0) {
            logWarn("store",
                    "{} failed its check when opened ({}); moved it to {} and kept the {} keys "
                    "that still read in a new store",
                    path, bad, *aside, n);
        } else {
            logWarn("store",
                    "{} was not a readable settings store ({}); moved it to {} and started with "
                    "an empty store",
                    path, bad, *aside);
        }
        logInfo("store", "settings store {}", path);
        return true;
    }
    if (a.verdict != Verdict::Ok) return toMemory(true, "cannot be written (" + a.reason + ")");
    impl_->adopt(std::move(a.db), path);
    logInfo("store", "settings store {}", path);
    return true;
}

const std::string& SettingsStore::path() const {
    return impl_->path;
}

const std::string& SettingsStore::setAsidePath() const {
    return impl_->setAsidePath;
}

int SettingsStore::getInt(std::string_view key, int def) const {
    Entry e;
    e.key = key;
    return impl_->lookup(key, &e) && e.type == Type::Int ? e.intValue : def;
}

float SettingsStore::getFloat(std::string_view key, float def) const {
    Entry e;
    e.key = key;
    return impl_->lookup(key, &e) && e.type == Type::Float ? e.floatValue : def;
}

std::string SettingsStore::getString(std::string_view key, std::string_view def) const {
    Entry e;
    e.key = key;
    if (impl_->lookup(key, &e) && e.type == Type::String) return std::move(e.stringValue);
    return std::string(def);
}

bool SettingsStore::setInt(std::string_view key, int value) {
    return impl_->write(key, kKindInt, [&](SQLite::Statement& s) { s.bind(3, value); });
}

bool SettingsStore::setFloat(std::string_view key, float value) {
    return impl_->write(key, kKindFloat,
                        [&](SQLite::Statement& s) { s.bind(3, static_cast<double>(value)); });
}

bool SettingsStore::setString(std::string_view key, std::string_view value) {
    return impl_->write(key, kKindString,
                        [&](SQLite::Statement& s) { s.bind(3, std::string(value)); });
}

std::optional<int> SettingsStore::add(std::string_view key, std::int64_t delta, int lo, int hi) {
    if (lo > hi) {
        logError("store", "{}: key '{}': the range [{}, {}] is empty; nothing added",
                 impl_->where(), key, lo, hi);
        return std::nullopt;
    }
    // Held here so that the sum in the store cannot pass 64 bits; no 32-bit value needs more.
    constexpr std::int64_t span = std::int64_t{INT_MAX} - std::int64_t{INT_MIN};
    delta = std::clamp(delta, -span, span);
    std::optional<int> out;
    impl_->change("add to key '" + std::string(key) + "'", [&] {
        SQLite::Statement& st = *impl_->adder;
        st.reset();
        st.bind(1, std::string(key));
        st.bind(2, delta);
        st.bind(3, lo);
        st.bind(4, hi);
        out = Impl::stepReturning(st);
    });
    return out;
}

std::optional<int> SettingsStore::spend(std::string_view key, int amount) {
    if (amount < 0) {
        logError("store", "{}: key '{}': cannot spend a negative amount ({})", impl_->where(), key,
                 amount);
        return std::nullopt;
    }
    std::optional<int> out;
    impl_->change("spend from key '" + std::string(key) + "'", [&] {
        SQLite::Statement& st = *impl_->spender;
        st.reset();
        st.bind(1, std::string(key));
        st.bind(2, amount);
        out = Impl::stepReturning(st);
    });
    return out;
}

bool SettingsStore::hasKey(std::string_view key) const {
    return impl_->exists(key);
}

bool SettingsStore::deleteKey(std::string_view key) {
    return impl_->change("delete key '" + std::string(key) + "'", [&] {
        impl_->remove->reset();
        impl_->remove->bind(1, std::string(key));
        impl_->remove->exec();
    });
}

bool SettingsStore::deleteAll() {
    return impl_->change("erase the store", [&] { impl_->db->exec("DELETE FROM settings"); });
}

std::optional<SettingsStore::Entry> SettingsStore::entry(std::string_view key) const {
    Entry e;
    e.key = key;
    if (impl_->lookup(key, &e)) return e;
    return std::nullopt;
}

std::vector<SettingsStore::Entry> SettingsStore::entries() const {
    for (int attempt = 0;; ++attempt) {
        std::vector<Entry> out;
        try {
            SQLite::Statement all(*impl_->db, kSelectAll);
            while (all.executeStep()) {
                Entry e;
                e.key = all.getColumn(0).getString();
                if (readValue(all, 1, &e, impl_->where())) out.push_back(std::move(e));
            }
        } catch (const SQLite::Exception& e) {
            if (attempt == 0 && isDamageCode(e.getExtendedErrorCode())) {
                impl_->recoverFromDamage(e.what());
                continue;
            }
            logError("store", "{}: could not list the store: {}", impl_->where(), e.what());
        }
        return out;
    }
}

std::optional<std::string> SettingsStore::notAStore(const std::string& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return std::nullopt;  // a new store will be made there
    if (!fs::is_regular_file(status)) return std::string("it is not a regular file");
    if (fs::file_size(path, ec) == 0 || ec) return std::nullopt;
    char header[16] = {};
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        const size_t n = std::fread(header, 1, sizeof header, f);
        std::fclose(f);
        if (n < sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0)
            return std::string("it is not a settings store (not an SQLite database)");
    } else {
        return std::string("it cannot be read");
    }
    try {
        SQLite::Database db(path, SQLite::OPEN_READONLY);
        db.setBusyTimeout(2000);
        const int objects = db.execAndGet("SELECT count(*) FROM sqlite_master").getInt();
        if (objects > 0 && (db.execAndGet("PRAGMA application_id").getInt() != kApplicationId ||
                            !hasExpectedColumns(db)))
            return std::string("it is a database of another program, not a settings store");
    } catch (const SQLite::Exception&) {
        // One of ours or a damaged one: opening it sets a damaged store aside as usual.
    }
    return std::nullopt;
}

std::optional<std::string> SettingsStore::companionProblem(const std::string& path) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string p = path + suffix;
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) continue;  // absent; anything else SQLite reports
        if (S_ISLNK(st.st_mode)) return p + " beside the store is a symbolic link";
        if (S_ISDIR(st.st_mode)) return p + " beside the store is a folder";
        if (!S_ISREG(st.st_mode)) return p + " beside the store is not a plain file";
        if (st.st_nlink > 1) return p + " beside the store has another name (a hard link)";
    }
    return std::nullopt;
}

std::string SettingsStore::defaultPath() {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for XDG variables and are ignored.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        std::string home;
        const char* h = std::getenv("HOME");
        if (h && h[0] == '/') {
            home = h;
        } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0]) {
            home = pw->pw_dir;
        }
        if (home.empty()) return "";
        base = home + "/.local/share";
    }
    return (fs::path(base) / "ravelock" / "settings.db").string();
}

namespace {
std::unique_ptr<SettingsStore>& globalSlot() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
}  // namespace

SettingsStore& SettingsStore::global() {
    auto& slot = globalSlot();
    if (!slot) slot = std::make_unique<SettingsStore>();
    return *slot;
}

void SettingsStore::setGlobal(std::unique_ptr<SettingsStore> store) {
    globalSlot() = std::move(store);
}

}  // namespace engine
