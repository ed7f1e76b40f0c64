// The `dump` of a script run: the store and every loaded scene's tree as JSON, each object with
// its name, tag, active flag, world position and its components' registered fields.
#include <nlohmann/json.hpp>

#include "platform/automation/ScriptRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/SettingsStore.h"

namespace engine {
namespace {

// Each type keeps its own JSON kind. An object reference is written as its name only, so a field
// that points at another object does not pull that object's tree into the dump. An empty value
// becomes null.
nlohmann::json fieldJson(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* go = std::get_if<GameObject*>(&v))
        return *go ? nlohmann::json((*go)->name()) : nlohmann::json(nullptr);
    return nullptr;
}

// Recurses depth first through the children. Components, fields and children are left out when
// empty, so a reader of the dump must take a missing key as "none".
nlohmann::json objectJson(GameObject& g) {
    nlohmann::json o;
    o["name"] = g.name();
    o["tag"] = g.tag();
    // The object's own flag; it does not tell whether a parent is switched off.
    o["active"] = g.activeSelf();
    auto p = g.transform().position();
    o["position"] = {p.x, p.y, p.z};
    nlohmann::json comps = nlohmann::json::array();
    for (auto& c : g.components()) {
        nlohmann::json cj;
        cj["type"] = std::string(c->typeName());
        nlohmann::json fields = nlohmann::json::object();
        // Each registered field comes with a getter, called here, so the dump shows values as they
        // are at this moment.
        for (auto& [name, get] : c->fields()) fields[name] = fieldJson(get());
        if (!fields.empty()) cj["fields"] = fields;
        comps.push_back(cj);
    }
    if (!comps.empty()) o["components"] = comps;
    if (g.childCount() > 0) {
        nlohmann::json kids = nlohmann::json::array();
        for (auto& ch : g.children()) kids.push_back(objectJson(*ch));
        o["children"] = kids;
    }
    return o;
}

nlohmann::json storeJson() {
    // Starts as an object so that an empty store is written as {} and not null.
    nlohmann::json store = nlohmann::json::object();
    for (auto& e : SettingsStore::global().entries()) {
        switch (e.type) {
            case SettingsStore::Type::Int:
                store[e.key] = e.intValue;
                break;
            case SettingsStore::Type::Float:
                store[e.key] = e.floatValue;
                break;
            case SettingsStore::Type::String:
                store[e.key] = e.stringValue;
                break;
        }
    }
    return store;
}

}  // namespace

// Gathers everything in memory and returns it as text indented by one space a level.
// nlohmann::json keeps object keys sorted, so they come out alphabetically, not in the order set
// here.
std::string ScriptRunner::dumpJson() {
    nlohmann::json root;
    root["store"] = storeJson();
    nlohmann::json scenes = nlohmann::json::array();
    for (Scene* s : SceneManager::loadedScenes()) {
        nlohmann::json sj;
        sj["name"] = s->name();
        sj["buildIndex"] = s->buildIndex();
        nlohmann::json objs = nlohmann::json::array();
        for (auto& r : s->roots()) objs.push_back(objectJson(*r));
        sj["objects"] = objs;
        scenes.push_back(sj);
    }
    root["scenes"] = scenes;
    root["timeScale"] = Time::timeScale();
    root["time"] = Time::time();
    return root.dump(1);
}

}  // namespace engine
