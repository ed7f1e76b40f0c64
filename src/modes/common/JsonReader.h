#pragma once
// Reading the game's JSON data files (the car catalogue, the stunt levels) with clear faults: the
// first fault is kept with the path of the field it is in ("cars[2].mass"), and every read after
// it gives a safe value, so the reading code stays straight-line. The file readers derive from
// it and add the fields of their own format. Brings in nlohmann-json: include it only from the
// .cpp files that read data.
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
    // The whole file as bytes; nothing when it cannot be opened.
    static std::optional<std::string> readFile(const std::string& path);
    // The parsed document; nothing, and "not valid JSON: ..." in `error`, on a syntax error.
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& error);

  private:
    std::optional<Fault> fault_;
};
