#pragma once
// Reading a mode's level files, written once for every mode. A mode describes its files in a
// small format value and reads one level record; LevelFile<Format> does the rest:
//   - the file checks: a regular file, at most JsonReader::kMaxFileBytes, valid JSON;
//   - the errors: a file that is wrong is refused whole, naming the file and the field at fault
//     ("level_03.json: coins[4].number: 9 is outside the 6 checkpoints"), the first fault kept;
//     nothing throws;
//   - the limits: one set for every mode (LevelFileReader's), so no list or number in any level
//     file is unbounded;
//   - one level or all of them, and the file names ("level_07.json", "arena_07.json").
//
// A format is a struct with
//   using Level = ...;                      the record, with `int levelNumber` when numbered and
//                                           `std::string file` (set to the file's name)
//   static constexpr const char* kFolder;   under the data folder: "levels/stunt"
//   static constexpr const char* kFilePrefix;   numbered files: "level_" gives level_NN.json
//   static constexpr int kLevelCount;       numbered files: how many ship
//   static Level read(LevelFileReader&, const nlohmann::json& doc);   the mode's own part
// and whatever constants of its own the mode wants readable as LevelFile<Format>::kName.
// Only the mode's .cpp includes LevelFileReader.h (and with it nlohmann-json).
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class LevelFileReader;

// The first fault of a refused file.
struct LevelFileError {
    std::string file;
    std::string field;  // a path into the document ("coins[4].number"); empty for the whole file
    std::string message;
    std::string text() const;  // "file: field: message", or "file: message"
};

template <class Level>
struct LevelLoad {
    std::optional<Level> level;
    LevelFileError error;
    bool ok() const { return level.has_value(); }
};

// Every level of a folder: entry 0 is empty, entry n is file n (empty where it was refused).
template <class Level>
struct LevelSet {
    std::vector<std::optional<Level>> levels;
    std::vector<LevelFileError> errors;
    bool ok() const { return errors.empty(); }
};

// What every format shares, kept out of the template.
class LevelFiles {
  public:
    using ReadRecord = std::function<void(LevelFileReader&, const nlohmann::json&)>;
    // Parses `text` and runs `read` on the document under a reader's guard; the fault if any.
    static std::optional<LevelFileError> parse(std::string_view text, const std::string& fileName,
                                               const ReadRecord& read);
    // The file's bytes, or nothing and why.
    static std::optional<std::string> read(const std::string& path, LevelFileError& error);
    static std::string fileName(const std::string& path);    // the last part of `path`
    static std::string folder(const char* underData);        // <data folder>/<underData>
    static std::string numbered(const char* prefix, int n);  // "level_" 7 -> "level_07.json"
    static LevelFileError numberMismatch(int n, const char* prefix, int found);
    static void logRefused(const LevelFileError& error);
};

template <class Format>
class LevelFile : public Format {
  public:
    using Level = typename Format::Level;
    using Load = LevelLoad<Level>;
    using Set = LevelSet<Level>;

    // `fileName` names the source in error messages.
    static Load parse(std::string_view jsonText, const std::string& fileName) {
        Load out;
        Level level;
        std::optional<LevelFileError> fault = LevelFiles::parse(
            jsonText, fileName, [&level](LevelFileReader& r, const nlohmann::json& doc) {
                level = Format::read(r, doc);
            });
        if (fault) {
            out.error = std::move(*fault);
            return out;
        }
        level.file = fileName;
        out.level = std::move(level);
        return out;
    }

    static Load load(const std::string& path) {
        Load out;
        std::optional<std::string> text = LevelFiles::read(path, out.error);
        if (!text) return out;
        return parse(*text, LevelFiles::fileName(path));
    }

    // File `n` under `dir`, refused as well when its levelNumber is not `n`: the one check a
    // level must pass before anything is built from it.
    static Load loadNumbered(int n, const std::string& dir = defaultDir()) {
        Load l = load(dir + "/" + fileNameOf(n));
        if (l.ok() && l.level->levelNumber != n) {
            l.error = LevelFiles::numberMismatch(n, Format::kFilePrefix, l.level->levelNumber);
            l.level.reset();
        }
        return l;
    }

    // Files 1 to `count` under `dir`; a missing or bad file, or one whose levelNumber is not
    // its file's number, leaves its entry empty and adds an error (and a log line).
    static Set loadAll(const std::string& dir = defaultDir(), int count = Format::kLevelCount) {
        Set set;
        set.levels.resize(static_cast<size_t>(count > 0 ? count : 0) + 1);
        for (int n = 1; n <= count; ++n) {
            Load l = loadNumbered(n, dir);
            if (l.ok()) {
                set.levels[static_cast<size_t>(n)].emplace(std::move(*l.level));
                continue;
            }
            LevelFiles::logRefused(l.error);
            set.errors.push_back(std::move(l.error));
        }
        return set;
    }

    static std::string defaultDir() { return LevelFiles::folder(Format::kFolder); }
    static std::string fileNameOf(int level) {
        return LevelFiles::numbered(Format::kFilePrefix, level);
    }
};
