#pragma once
// Reading the game's JSON data files (the car catalogue, the stunt levels) with clear faults: the
// first fault is kept with the path of the field it is in ("cars[2].mass"), and every read after
// it gives a safe value, so the reading code stays straight-line. The file readers derive from
// it and add the fields of their own format. Brings in nlohmann-json: include it only from the
// .cpp files that read data.
#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

class JsonReader {
  public:
    struct Fault {
        std::string field;  // the path from the document's root; empty for the whole document
        std::string message;
    };

    bool failed() const { return fault_.has_value(); }
    const std::optional<Fault>& fault() const { return fault_; }
    // Keeps the first fault only: the later ones mostly follow from it.
    void fail(const std::string& field, const std::string& message);

    static std::string at(const std::string& parent, const std::string& key);
    static std::string at(const std::string& parent, size_t index);

    // The member `key` of object `o` at `path`, or null (and a fault when required, or when `o`
    // is no object). Null after any fault.
    const nlohmann::json* member(const nlohmann::json& o, const std::string& path,
                                 const std::string& key, bool required = true);

    // "#rrggbb" (either case) as an opaque colour; nothing when `s` is not one.
    static std::optional<glm::vec4> hexColour(std::string_view s);

    // The last part of `path`: what faults call the file.
    static std::string fileName(const std::string& path);
    // A data file larger than this is refused unread (the largest shipped one is a few KB).
    static constexpr size_t kMaxFileBytes = 4u << 20;
    // The whole file as bytes; nothing (and why in `error`) when it is missing, not a regular
    // file (a directory, a device), larger than kMaxFileBytes or fails to read.
    static std::optional<std::string> readFile(const std::string& path, std::string& error);
    static std::optional<std::string> readFile(const std::string& path);
    // The parsed document, or nothing and the fault: a syntax error or a number no double can
    // hold (1e400), with the path of the field it was found in. Never throws.
    static std::optional<nlohmann::json> parse(std::string_view text, Fault& fault);
    // As above with the fault as one line ("cars[2].mass: holds a number out of range: ...").
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& error);

    // Runs `read` (the format's own field reading); any error the JSON library or the standard
    // library throws inside it becomes this reader's fault instead of leaving the loader. False
    // when there is a fault.
    bool guard(const std::function<void()>& read);

  private:
    std::optional<Fault> fault_;
};
