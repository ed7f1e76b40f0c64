#pragma once
// Every list in every level file stops at one shared limit: checked at the limit (the file
// reads) and one past it (refused, naming the list and the limit). Used by each mode's level-file
// tests with its own lists.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace level_limits {

struct ListLimit {
    const char* list;   // JSON pointer to the list ("/opponents/0/route")
    const char* field;  // how a fault names it ("opponents[0].route")
    size_t most;
    // Entry i of a list of n (a copy of the file's first entry unless given).
    std::function<nlohmann::json(size_t i, size_t n)> entry = nullptr;
};

// `parse` reads a file's text and gives its load (ok(), error.field, error.message).
template <class Parse>
void expectListLimits(const nlohmann::json& good, std::initializer_list<ListLimit> limits,
                      Parse parse) {
    for (const ListLimit& l : limits) {
        const nlohmann::json::json_pointer at(l.list);
        for (size_t n : {l.most, l.most + 1}) {
            nlohmann::json doc = good;
            nlohmann::json first;
            if (!l.entry) {
                ASSERT_TRUE(doc.contains(at) && !doc[at].empty()) << l.list << " needs an entry";
                first = doc[at].at(0);
            }
            nlohmann::json list = nlohmann::json::array();
            for (size_t i = 0; i < n; ++i) list.push_back(l.entry ? l.entry(i, n) : first);
            doc[at] = std::move(list);
            auto load = parse(doc.dump());
            if (n == l.most) {
                EXPECT_TRUE(load.ok()) << l.field << " of " << n << ": " << load.error.text();
            } else {
                ASSERT_FALSE(load.ok()) << l.field << " of " << n;
                EXPECT_EQ(load.error.field, l.field);
                EXPECT_EQ(load.error.message, "holds " + std::to_string(n) +
                                                  " entries; a level uses at most " +
                                                  std::to_string(l.most));
            }
        }
    }
}

}  // namespace level_limits
