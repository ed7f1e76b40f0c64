#include "modes/common/JsonReader.h"

#include <fstream>
#include <sstream>

using nlohmann::json;

void JsonReader::fail(const std::string& field, const std::string& message) {
    if (!fault_) fault_ = Fault{field, message};
}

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
        out[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return out;
}

std::string JsonReader::fileName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

std::optional<std::string> JsonReader::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<json> JsonReader::parse(std::string_view text, std::string& error) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
}
