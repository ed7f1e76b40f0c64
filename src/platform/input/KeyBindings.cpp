/*
 * Maps each action to the scancodes that trigger it, and turns that table into text and back. A
 * key belongs to one action at most: rebind trades keys between actions and fromText refuses
 * duplicates, so actionOf can stop at the first match. Each action also keeps at least one key.
 * Changes made through active() show at the next lookup, as Input asks the table on every query.
 */
#include "platform/input/KeyBindings.h"

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <algorithm>
#include <charconv>

namespace engine {

KeyBindings::KeyBindings() {
    keys_[index(Action::Gas)] = {SDL_SCANCODE_W, SDL_SCANCODE_UP};
    keys_[index(Action::Brake)] = {SDL_SCANCODE_S, SDL_SCANCODE_DOWN};
    keys_[index(Action::Left)] = {SDL_SCANCODE_A, SDL_SCANCODE_LEFT};
    keys_[index(Action::Right)] = {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT};
    keys_[index(Action::Handbrake)] = {SDL_SCANCODE_SPACE};
    keys_[index(Action::Fire)] = {SDL_SCANCODE_F};
    keys_[index(Action::Reset)] = {SDL_SCANCODE_R};
    keys_[index(Action::Camera)] = {SDL_SCANCODE_C};
}

bool KeyBindings::has(Action a, int sc) const {
    const auto& k = keys(a);
    return std::find(k.begin(), k.end(), sc) != k.end();
}

std::optional<KeyBindings::Action> KeyBindings::actionOf(int sc) const {
    for (Action a : kActions)
        if (has(a, sc)) return a;
    return std::nullopt;
}

// The action ends up with this one key, and a previous holder receives the action's old keys in
// exchange. With the defaults, binding Space to Gas leaves Gas with Space and Handbrake with W and
// Up. Binding W to Gas, which already has it, just drops Up. Holder and old keys are read before
// the table is overwritten.
bool KeyBindings::rebind(Action a, int sc) {
    if (!bindable(sc)) return false;
    std::optional<Action> holder = actionOf(sc);
    std::vector<int> former = keys(a);
    keys_[index(a)] = {sc};
    if (holder && *holder != a) {
        std::erase(former, sc);
        keys_[index(*holder)] = former;
    }
    return true;
}

// Writes entries such as "gas=26,82", joined by semicolons, which fromText reads back.
std::string KeyBindings::toText() const {
    std::string out;
    for (Action a : kActions) {
        if (!out.empty()) out += ';';
        out += name(a);
        out += '=';
        bool first = true;
        for (int sc : keys(a)) {
            if (!first) out += ',';
            out += std::to_string(sc);
            first = false;
        }
    }
    return out;
}

// Parses into a fresh table, so a failure leaves the active one untouched. `why` may be null and
// is written only on failure. One trailing semicolon is accepted, but an empty entry between two
// is refused for lacking '='.
std::optional<KeyBindings> KeyBindings::fromText(std::string_view text, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<KeyBindings> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    KeyBindings out;
    std::array<bool, kActionCount> seen{};
    // Collects keys across all entries, which upholds the one-action-per-key rule.
    std::vector<int> used;
    while (!text.empty()) {
        size_t end = text.find(';');
        std::string_view part = text.substr(0, end);
        // The npos case needs its own branch: npos + 1 wraps to 0, which would give the same text
        // again and never end the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        size_t eq = part.find('=');
        if (eq == std::string_view::npos) return fail("no '=' in '" + std::string(part) + "'");
        std::string_view label = part.substr(0, eq);
        std::optional<Action> action;
        for (Action a : kActions)
            if (label == name(a)) action = a;
        if (!action) return fail("no action '" + std::string(label) + "'");
        if (seen[index(*action)]) return fail(std::string(label) + " named twice");
        seen[index(*action)] = true;
        std::vector<int> keys;
        std::string_view list = part.substr(eq + 1);
        while (true) {
            size_t comma = list.find(',');
            std::string_view num = list.substr(0, comma);
            int sc = 0;
            // from_chars stops at the first character that is no digit, so the end pointer is
            // checked as well: "26x" is refused, as are an empty item and a number too large for
            // int.
            auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), sc);
            if (num.empty() || ec != std::errc{} || ptr != num.data() + num.size())
                return fail(std::string(label) + ": '" + std::string(num) + "' is not a key");
            if (!bindable(sc))
                return fail(std::string(label) + ": key " + std::to_string(sc) +
                            " cannot be bound");
            if (std::find(used.begin(), used.end(), sc) != used.end())
                return fail(std::string(label) + ": key " + std::to_string(sc) +
                            " is held by two actions");
            used.push_back(sc);
            keys.push_back(sc);
            if (comma == std::string_view::npos) break;
            list = list.substr(comma + 1);
        }
        out.keys_[index(*action)] = std::move(keys);
    }
    // Since every action must be named, no default from the constructor remains in a parsed table;
    // empty text fails here.
    for (Action a : kActions)
        if (!seen[index(a)]) return fail(std::string("no keys for ") + name(a));
    return out;
}

// These words are part of the text form and fromText matches them exactly, so changing one makes
// text written earlier unreadable.
const char* KeyBindings::name(Action a) {
    switch (a) {
        case Action::Gas:
            return "gas";
        case Action::Brake:
            return "brake";
        case Action::Left:
            return "left";
        case Action::Right:
            return "right";
        case Action::Handbrake:
            return "handbrake";
        case Action::Fire:
            return "fire";
        case Action::Reset:
            return "reset";
        case Action::Camera:
            return "camera";
    }
    return "?";
}

std::string KeyBindings::keyName(int sc) {
    if (sc <= 0 || sc >= SDL_NUM_SCANCODES) return "?";
    // SDL returns an empty name for a scancode it has no name for; the number is shown instead.
    const char* n = SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
    if (n && *n) return n;
    return "Key " + std::to_string(sc);
}

// Input gives Escape and the Back key, Return and keypad Enter fixed menu meanings, so an action
// bound to one would fire along with them.
bool KeyBindings::bindable(int sc) {
    if (sc <= 0 || sc >= SDL_NUM_SCANCODES) return false;
    switch (sc) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_F3:
        case SDL_SCANCODE_F11:
        case SDL_SCANCODE_F12:
            return false;
        default:
            return true;
    }
}

KeyBindings& KeyBindings::active() {
    static KeyBindings table;
    return table;
}

}  // namespace engine
