#include "services/sdk/MoreAppObject.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

std::vector<MoreAppObject> MoreAppObject::parseList(std::string_view json) {
    std::vector<MoreAppObject> list;
    nlohmann::json data = nlohmann::json::parse(json, nullptr, false);
    if (data.is_discarded()) {
        engine::logError("sdk", "more-apps data: not valid JSON");
        return list;
    }
    if (!data.is_array()) {
        engine::logError("sdk", "more-apps data: expected an array, got {}", data.type_name());
        return list;
    }
    // A long list of bad entries is told by its first few and a count, not line by line.
    size_t faults = 0;
    auto fault = [&faults](size_t i, const std::string& what) {
        if (++faults <= kLoggedFaults)
            engine::logError("sdk", "more-apps data: element {} {}", i, what);
    };
    for (size_t i = 0; i < data.size(); ++i) {
        const auto& e = data[i];
        if (!e.is_object()) {
            fault(i, "is not an object");
            continue;
        }
        auto member = [&](const char* key) -> std::string {
            auto it = e.find(key);
            if (it == e.end() || it->is_null()) return {};
            if (!it->is_string()) {
                fault(i, fmt::format("member \"{}\" is not a string", key));
                return {};
            }
            return it->get<std::string>();
        };
        MoreAppObject app;
        app.icon = member("icon");
        app.name = member("name");
        app.id = member("id");
        app.package_name = member("package_name");
        app.url = member("url");
        list.push_back(std::move(app));
    }
    if (faults > kLoggedFaults)
        engine::logError("sdk",
                         "more-apps data: {} faults in all ({} not listed); {} of {} games kept",
                         faults, faults - kLoggedFaults, list.size(), data.size());
    return list;
}
