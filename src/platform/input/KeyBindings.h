#pragma once
// Which keys play which driving action: each action holds one or more SDL scancodes. The
// defaults give the arrows and WASD to driving, Space to the handbrake and F, R, C to the rocket,
// the reset and the camera. A player's rebind gives an action one key; a key another action held
// moves over, and that action takes the keys the first one had (a clash swaps the two).
//
// The menu keys are not here and never move: the arrows and Return walk the menus whatever
// the table says, and Escape, F3, F11 and F12 keep their own jobs (they cannot be bound).
//
// Stored form, one line: "gas=26,82;brake=22,81;..." (action name, '=', decimal scancodes).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class KeyBindings {
  public:
    enum class Action { Gas, Brake, Left, Right, Handbrake, Fire, Reset, Camera };
    static constexpr int kActionCount = 8;
    static constexpr std::array<Action, kActionCount> kActions{
        Action::Gas,       Action::Brake, Action::Left,  Action::Right,
        Action::Handbrake, Action::Fire,  Action::Reset, Action::Camera};

    // The defaults.
    KeyBindings();

    const std::vector<int>& keys(Action a) const { return keys_[index(a)]; }
    bool has(Action a, int scancode) const;
    // The action a key plays, if any.
    std::optional<Action> actionOf(int scancode) const;

    // Gives `scancode` alone to `a`; the action that held it (if another) takes a's former
    // keys. False, nothing changed, for a key that cannot be bound.
    bool rebind(Action a, int scancode);
    void restoreDefaults() { *this = KeyBindings(); }
    bool operator==(const KeyBindings&) const = default;

    std::string toText() const;
    // The table a stored line describes; nullopt with the reason for a line that does not name
    // every action once with bindable keys, no key held by two actions.
    static std::optional<KeyBindings> fromText(std::string_view text, std::string* why = nullptr);

    // "gas", "brake", "left", "right", "handbrake", "fire", "reset", "camera".
    static const char* name(Action a);
    // What the player reads for a key ("W", "Up", "Space").
    static std::string keyName(int scancode);
    // Keys with a job of their own (Escape, Return, F3, F11, F12, the device Back) and
    // scancodes out of range cannot be bound.
    static bool bindable(int scancode);

    // The table Input reads.
    static KeyBindings& active();

  private:
    static size_t index(Action a) { return static_cast<size_t>(a); }
    std::array<std::vector<int>, kActionCount> keys_;
};

}  // namespace engine
