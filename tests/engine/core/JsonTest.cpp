#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {
struct Inner {
    int id = -1;
    std::vector<int> grids;
};
ENGINE_JSON_RECORD(Inner, id, grids)

struct Record {
    int count = 7;
    float ratio = 0.5f;
    std::string name = "default";
    bool on = true;
    std::vector<Inner> items;
    std::map<std::string, std::string> labels;
};
ENGINE_JSON_RECORD(Record, count, ratio, name, on, items, labels)
}  // namespace

TEST(JsonTest, MapsFieldsByNameAndMissingKeysKeepDefaults) {
    auto r = engine::FromJson<Record>(
        R"({"name":"成语","items":[{"id":3,"grids":[1,2]}],"labels":{"a":"b"},"extra":1})");
    EXPECT_EQ(r.count, 7);
    EXPECT_FLOAT_EQ(r.ratio, 0.5f);
    EXPECT_EQ(r.name, "成语");
    EXPECT_TRUE(r.on);
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0].id, 3);
    EXPECT_EQ(r.items[0].grids, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.labels.at("a"), "b");
}

TEST(JsonTest, WrongTypesAndBadTextRaiseCatchableErrors) {
    const char* bad[] = {
        R"({"count":"seven"})",        // string for int
        R"({"items":{"id":1}})",       // object for array
        R"({"items":[{"grids":"x"}]})",  // nested wrong type
        R"({"count":)",                // truncated
        R"([1,2,3])",                  // not an object
        "",
    };
    for (const char* text : bad) EXPECT_THROW(engine::FromJson<Record>(text), engine::JsonError) << text;
}

TEST(JsonTest, RoundTripsThroughText) {
    Record r;
    r.count = 42;
    r.items.push_back({5, {9, 10}});
    auto back = engine::FromJson<Record>(engine::ToJson(r));
    EXPECT_EQ(back.count, 42);
    ASSERT_EQ(back.items.size(), 1u);
    EXPECT_EQ(back.items[0].grids, (std::vector<int>{9, 10}));
}
