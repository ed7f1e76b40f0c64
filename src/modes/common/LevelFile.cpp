/*
 * Runs a mode's record reader over the text of a level file and reports the first fault together
 * with the file's name. Text goes through the JSON parser, then through the mode's callback under
 * one LevelFileReader, and a fault from either step comes back as a LevelFileError. The remaining
 * functions build the folder and file names that loading and error messages share. Nothing is kept
 * between calls.
 */
#include "modes/common/LevelFile.h"

#include <cstdio>

#include "modes/common/LevelFileReader.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"

std::string LevelFileError::text() const {
    std::string out = file;
    if (!field.empty()) out += ": " + field;
    return out + ": " + message;
}

std::optional<LevelFileError> LevelFiles::parse(std::string_view text, const std::string& fileName,
                                                const ReadRecord& read) {
    JsonReader::Fault syntax;
    std::optional<nlohmann::json> doc = JsonReader::parse(text, syntax);
    if (!doc) return LevelFileError{fileName, syntax.field, syntax.message};
    LevelFileReader r;
    // The result of guard is not needed: a wrong top level, a faulty field and a caught exception
    // all end up in r, which failed() reads next.
    r.guard([&] {
        // Every format is an object at the top; saying so here keeps each mode's reading simple.
        if (!doc->is_object())
            r.fail("", "the document must be an object");
        else
            read(r, *doc);
    });
    if (r.failed()) return LevelFileError{fileName, r.fault()->field, r.fault()->message};
    return std::nullopt;
}

std::optional<std::string> LevelFiles::read(const std::string& path, LevelFileError& error) {
    std::string why;
    std::optional<std::string> text = JsonReader::readFile(path, why);
    if (!text) error = {fileName(path), "", why};
    return text;
}

std::string LevelFiles::fileName(const std::string& path) {
    return JsonReader::fileName(path);
}

std::string LevelFiles::folder(const char* underData) {
    return engine::DataDir::root() + "/" + underData;
}

std::string LevelFiles::numbered(const char* prefix, int n) {
    char digits[16];
    // The format pads but never cuts: 7 gives "07", 100 gives "100".
    std::snprintf(digits, sizeof digits, "%02d", n);
    return std::string(prefix) + digits + ".json";
}

LevelFileError LevelFiles::numberMismatch(int n, const char* prefix, int found) {
    return {numbered(prefix, n), "levelNumber",
            std::to_string(found) + " does not match the file name"};
}

void LevelFiles::logRefused(const LevelFileError& error) {
    engine::logError("levels", "{}", error.text());
}
