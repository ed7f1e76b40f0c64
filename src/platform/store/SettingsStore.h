#pragma once
// The persistent key-value store that holds all of the player's progress and settings.
//
// Values are typed (integer, float, text) under string keys. A key that was never written, or
// was written with another type than the one asked for, reads as the caller's default. Every
// write is its own committed transaction in a WAL-journaled SQLite file, so it is visible to the
// next read at once and survives the process being killed right after the call returns.
//
// A file that cannot serve as a store (not a database, damaged, someone else's schema) never
// stops the game: it is renamed next to itself with a timestamped name, one log line says where
// it went, and the store starts empty in its place. When the location cannot be written at all
// the store runs in memory for the session (with whatever could still be read from the file) and
// says so in the log. A damaged store of ours is set aside the same way, but what still reads in
// it is carried over to the new store.
//
// Counters (coins, win and video counts) change through add() and spend(): one statement in the
// store each, so two copies of the game on one file never lose each other's additions.
//
// The journal is kept small, and a write that finds the disk full folds the journal back into the
// file and tries once more; when that fails too the player is told once, with a toast, that
// progress cannot be saved.
//
// The game reads and writes through SettingsStore::global(), an in-memory store until the app
// installs a file-backed one with setGlobal(). Main thread only.
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SettingsStore {
  public:
    enum class Type { Int, Float, String };

    // One stored value, for listings (the automation runner's dump). Only the field matching
    // `type` is meaningful.
    struct Entry {
        std::string key;
        Type type = Type::Int;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };

    // A new store is in memory and empty.
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens (creating it and its directory if needed) the store file at `path`, replacing what
    // this object held before. Returns true when the store is backed by that file, possibly after
    // setting a bad file aside; false when it fell back to memory (logged).
    bool open(const std::string& path);
    // Replaces what this object held with an empty in-memory store.
    void openInMemory();

    // The file behind the store; empty when the store lives in memory.
    const std::string& path() const;
    bool isPersistent() const { return !path().empty(); }
    // Where the last open() moved a bad file to; empty when it moved nothing.
    const std::string& setAsidePath() const;

    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string_view def = "") const;

    // Writes replace any earlier value of the key, whatever its type. They return false (and log
    // the key and file) when the value could not be stored.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);

    // Adds `delta` to the integer under `key` in one statement in the store. The old value (0
    // when the key is absent or holds another type) is held to [lo, hi], and so is the sum.
    // Returns the new value, or nothing when it could not be stored (logged).
    std::optional<int> add(std::string_view key, std::int64_t delta, int lo = INT_MIN,
                           int hi = INT_MAX);
    // Takes `amount` (0 or more) off the integer under `key` in one statement, when it holds at
    // least that much. Returns what is left; nothing, with the value unchanged, when it holds
    // less, is absent or another type, or the write failed.
    std::optional<int> spend(std::string_view key, int amount);

    bool hasKey(std::string_view key) const;
    bool deleteKey(std::string_view key);
    bool deleteAll();

    // The value under `key` whatever its type (for checks that do not know it); nothing when
    // the key is absent.
    std::optional<Entry> entry(std::string_view key) const;
    // Every stored value, ordered by key.
    std::vector<Entry> entries() const;

    // Why the existing file at `path` must not be opened as a store, or nothing when it may be
    // (absent, empty, one of ours, or one of ours that is damaged). A file the player names
    // explicitly is checked with this first, so it is never set aside or overwritten: something
    // that is not a store at all (a device, a folder, a text file, another program's database).
    static std::optional<std::string> notAStore(const std::string& path);

    // Why the files SQLite keeps beside the store at `path` ("-wal", "-shm", "-journal") must not
    // be used: one that is a link, a folder or anything but a plain file with one name. Nothing
    // when they are plain or absent. Writing through a link would change a file elsewhere.
    static std::optional<std::string> companionProblem(const std::string& path);

    // What the player is told, once a session, when a write finds the disk full.
    static constexpr std::string_view kCannotSaveToast =
        "The disk is full: progress cannot be saved";

    // The location the game uses when no --store path is given:
    // $XDG_DATA_HOME/ravelock/settings.db, or ~/.local/share/ravelock/settings.db when
    // XDG_DATA_HOME is unset, empty or relative. Empty when no home directory can be found.
    static std::string defaultPath();

    // The process-wide store the game reads through. Never null: an in-memory store until the app
    // installs one. setGlobal(nullptr) goes back to a fresh in-memory store. References obtained
    // from global() are invalidated by setGlobal().
    static SettingsStore& global();
    static void setGlobal(std::unique_ptr<SettingsStore> store);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
