/*
 * Loads a data file in stages: readFile gives the bytes, parse turns them into a document, and
 * guard runs the field reading, which looks up its keys with member(). The first two are static
 * and report through their out parameters. Field reading shares one stored fault that nothing here
 * clears, so a reader that has failed stays failed. The parse tracker and the field readers both
 * build paths with at(), which keeps their faults in one form.
 */
#include "modes/common/JsonReader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using nlohmann::json;

void JsonReader::fail(const std::string& field, const std::string& message) {
    if (!fault_) fault_ = Fault{field, message};
}

// The root is the empty path, so its members get no leading dot: "" and "cars" give "cars", while
// "cars[2]" and "mass" give "cars[2].mass".
std::string JsonReader::at(const std::string& parent, const std::string& key) {
    return parent.empty() ? key : parent + "." + key;
}

std::string JsonReader::at(const std::string& parent, size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

const json* JsonReader::member(const json& o, const std::string& path, const std::string& key,
                               bool required) {
    if (failed()) return nullptr;
    if (!o.is_object()) {
        fail(path, "must be an object");
        return nullptr;
    }
    auto it = o.find(key);
    if (it == o.end()) {
        if (required) fail(at(path, key), "is missing");
        return nullptr;
    }
    // Points into `o`, so it is good only while that document lives unchanged.
    return &*it;
}

std::optional<glm::vec4> JsonReader::hexColour(std::string_view s) {
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    glm::vec4 out(1);
    for (int i = 0; i < 3; ++i) {
        int hi = digit(s[static_cast<size_t>(1 + 2 * i)]);
        int lo = digit(s[static_cast<size_t>(2 + 2 * i)]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two hex digits make one channel: "80" is 8 * 16 + 0 = 128, stored as about 0.502. Alpha
        // keeps the 1 set above.
        out[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return out;
}

std::string JsonReader::fileName(const std::string& path) {
    // With no slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole string comes
    // back.
    return path.substr(path.find_last_of('/') + 1);
}

std::optional<std::string> JsonReader::readFile(const std::string& path) {
    std::string error;
    return readFile(path, error);
}

std::optional<std::string> JsonReader::readFile(const std::string& path, std::string& error) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "cannot be read (" + path + ": no such file)";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "cannot be read (" + path + " is not a file)";
        return std::nullopt;
    }
    auto size = std::filesystem::file_size(path, ec);
    // A failed size query is let through here; the limit is still applied to the text once it is
    // read.
    if (!ec && size > kMaxFileBytes) {
        error = "is too large (" + std::to_string(size) + " bytes; a data file holds at most " +
                std::to_string(kMaxFileBytes) + ")";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read (" + path + ")";
        return std::nullopt;
    }
    std::string text;
    try {
        std::ostringstream out;
        out << in.rdbuf();
        // Inserting an empty buffer sets the fail bit on `out`, so an empty file is reported as
        // unreadable too.
        if (!out || in.bad()) {
            error = "cannot be read (" + path + ")";
            return std::nullopt;
        }
        text = out.str();
    } catch (const std::exception& e) {
        error = std::string("cannot be read (") + path + ": " + e.what() + ")";
        return std::nullopt;
    }
    // The file may have grown since its size was asked for, so the limit is tested again on the
    // bytes held.
    if (text.size() > kMaxFileBytes) {
        error =
            "is too large (a data file holds at most " + std::to_string(kMaxFileBytes) + " bytes)";
        return std::nullopt;
    }
    return text;
}

namespace {

// Where the parser is while it reads: the field a number or syntax error sits in.
class PathTracker {
  public:
    // Mirrors the parser's nesting with one frame per open object or array. In
    // {"cars":[{},{"mass":1e400}]} the frames at the failing number hold key "cars", index 1 and
    // key "mass", which path() joins as "cars[1].mass".
    bool event(int depth, json::parse_event_t ev, const json& parsed) {
        (void)depth;
        switch (ev) {
            case json::parse_event_t::object_start:
                stack_.push_back({false, 0, {}});
                break;
            case json::parse_event_t::array_start:
                stack_.push_back({true, 0, {}});
                break;
            case json::parse_event_t::key:
                if (!stack_.empty() && parsed.is_string())
                    stack_.back().key = parsed.get<std::string>();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!stack_.empty()) stack_.pop_back();
                // A closed container is itself one value of its parent, so the parent's index
                // moves on after the pop.
                valueDone();
                break;
            case json::parse_event_t::value:
                valueDone();
                break;
        }
        // True tells the parser to keep the value; the tracker only watches.
        return true;
    }
    std::string path() const {
        std::string out;
        for (const Frame& f : stack_) {
            if (f.array)
                out = JsonReader::at(out, f.index);
            else if (!f.key.empty())
                out = JsonReader::at(out, f.key);
        }
        return out;
    }

  private:
    struct Frame {
        bool array;
        size_t index;
        std::string key;
    };
    // Moves an array's index to the element read next. Objects need no such step, as their next
    // key event overwrites the key.
    void valueDone() {
        if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
    }
    std::vector<Frame> stack_;
};

}  // namespace

std::optional<json> JsonReader::parse(std::string_view text, std::string& error) {
    Fault f;
    auto doc = parse(text, f);
    if (!doc) error = f.field.empty() ? f.message : f.field + ": " + f.message;
    return doc;
}

std::optional<json> JsonReader::parse(std::string_view text, Fault& fault) {
    // Declared outside the try so that the handlers can still ask for its path: the frames stay as
    // they were when the parser threw.
    PathTracker where;
    try {
        return json::parse(text.begin(), text.end(),
                           [&where](int depth, json::parse_event_t ev, json& parsed) {
                               return where.event(depth, ev, parsed);
                           });
    } catch (const json::parse_error& e) {
        fault = {where.path(), std::string("not valid JSON: ") + e.what()};
    } catch (const json::out_of_range& e) {
        // A number a double cannot hold (1e400): the parser gives up on the whole document.
        fault = {where.path(), std::string("holds a number out of range: ") + e.what()};
    } catch (const json::exception& e) {
        fault = {where.path(), std::string("cannot be read as JSON: ") + e.what()};
    } catch (const std::exception& e) {
        fault = {where.path(), std::string("cannot be read: ") + e.what()};
    }
    return std::nullopt;
}

bool JsonReader::guard(const std::function<void()>& read) {
    try {
        read();
    } catch (const json::exception& e) {
        // The exception carries no field path of ours, so the fault is put on the whole document.
        // If a fault was already recorded, fail() keeps that one.
        fail("", std::string("cannot be read: ") + e.what());
    } catch (const std::exception& e) {
        fail("", std::string("cannot be read: ") + e.what());
    }
    return !failed();
}
