#pragma once
// One game of the publisher's that the menus advertise, as the native service lists it.
#include <string>
#include <string_view>
#include <vector>

struct MoreAppObject {
    std::string id;
    std::string name;
    std::string package_name;  // the other game's package id
    std::string url;           // opened when the player taps the game
    std::string icon;          // web address of the game's icon picture

    // Reads the service's more-apps data: a JSON array of objects whose string members "icon",
    // "name", "id", "package_name" and "url" fill the fields (missing ones read as "", other
    // members are ignored), in the order listed. Data that is not such an array, and elements
    // or members of the wrong type, are logged (category "sdk") and skipped or read as "", so
    // bad data yields a shorter list and never an error. Only the first kLoggedFaults faults get
    // a line each; one more line counts them all.
    static constexpr size_t kLoggedFaults = 5;
    static std::vector<MoreAppObject> parseList(std::string_view json);
};
