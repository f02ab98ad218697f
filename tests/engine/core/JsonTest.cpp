/*
 * Checks the conversion between JSON text and plain structs, and the integer reader with its range
 * checks. Two small records, one nested in the other, give FromJson and ToJson a mix of numbers,
 * text, lists and maps to work on. The tests go from lenient input, where keys are missing or
 * unknown, to input that has to raise JsonError, and then to the exact limits of the number types.
 * The last test also looks at the error text, which has to lead to the field and list item at
 * fault.
 */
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
// Names the fields that take part in the conversion. Record holds a list of Inner, so Inner needs
// its own listing for the nested values to be read.
ENGINE_JSON_RECORD(Inner, id, grids)

struct Record {
    // The defaults differ from zero, empty and false, so a default that was kept can be told from
    // a value that was merely cleared.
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
    // The text leaves out count, ratio and on, which must keep 7, 0.5 and true, and it adds the
    // key "extra", which must be ignored without an error.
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
    // The input is streamed into the failure message, since the loop would otherwise not tell
    // which text was accepted.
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

TEST(JsonTest, ReadIntegerAcceptsOnlyWholeNumbersInRange) {
    struct Case {
        const char* json;
        bool fitsInt;
        // Compared only when fitsInt is true; the rows that must throw carry a 0 that is not read.
        int asInt;
        bool fitsInt64;
    } cases[] = {
        {"79", true, 79, true},
        {"-2147483648", true, -2147483648, true},
        {"2147483647", true, 2147483647, true},
        {"2147483648", false, 0, true},
        {"-2147483649", false, 0, true},
        {"4294967375", false, 0, true},  // wrapped to 79 once
        {"9223372036854775807", false, 0, true},
        {"9223372036854775808", false, 0, false},
        {"-9300000000000000000", false, 0, false},  // beyond int64: parsed as a double
        {"18446744073709551616", false, 0, false},
        {"3.0", true, 3, true},
        {"1e2", true, 100, true},
        {"9.3e18", false, 0, false},
        {"1.5", false, 0, false},
        {"-0.25", false, 0, false},
        {"true", false, 0, false},
        {"\"7\"", false, 0, false},
        {"null", false, 0, false},
        {"[1]", false, 0, false},
    };
    // Each row is tried at both widths. For example 2147483648 is one above the largest int, so
    // the int read throws while the 64-bit read succeeds. 4294967375 is 2^32 + 79, which a plain
    // cast to int would turn into 79.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto value = nlohmann::json::parse(c.json);
        if (c.fitsInt)
            EXPECT_EQ(engine::ReadInteger<int>(value), c.asInt);
        else
            EXPECT_THROW(engine::ReadInteger<int>(value), engine::JsonError);
        if (c.fitsInt64)
            EXPECT_NO_THROW(engine::ReadInteger<std::int64_t>(value));
        else
            EXPECT_THROW(engine::ReadInteger<std::int64_t>(value), engine::JsonError);
    }
    // A negative number must be refused for an unsigned target instead of wrapping to a huge
    // value.
    EXPECT_THROW(engine::ReadInteger<unsigned>(nlohmann::json::parse("-1")), engine::JsonError);
    // The largest 64-bit unsigned value lies above the int64 range, so it must not pass through a
    // signed type on the way.
    EXPECT_EQ(engine::ReadInteger<std::uint64_t>(nlohmann::json::parse("18446744073709551615")),
              18446744073709551615ull);
}

TEST(JsonTest, RecordNumbersAreRangeCheckedInFieldsListsAndNestedRecords) {
    struct Case {
        const char* json;
        // List positions in the text count from zero: the bad id in the second element is reported
        // as "item 1".
        const char* names;  // part of the error text
    } cases[] = {
        {R"({"count":4294967375})", R"(field "count": 4294967375 is outside)"},
        {R"({"count":2.5})", R"(field "count": 2.5 is not a whole number)"},
        {R"({"count":true})", R"(field "count": expected an integer, found boolean)"},
        {R"({"items":[{"id":1},{"id":4294967296}]})", R"(field "items": item 1: field "id")"},
        {R"({"items":[{"grids":[0,80,-4294967296]}]})", R"(field "grids": item 2: -4294967296)"},
        {R"({"ratio":1e300})", R"(field "ratio": 1e+300 is outside the range of a float)"},
        {R"({"ratio":-3.5e38})", R"(field "ratio": -3.5e+38 is outside)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A plain throw check could not see the message, so the exception is caught here and its
        // text searched.
        try {
            engine::FromJson<Record>(c.json);
            ADD_FAILURE() << "read without an error";
        } catch (const engine::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
    // The lowest int is still in range, and 3.4e38 lies just under the float maximum of about
    // 3.403e38, while -3.5e38 above is past the limit.
    EXPECT_EQ(engine::FromJson<Record>(R"({"count":-2147483648})").count, -2147483648);
    EXPECT_FLOAT_EQ(engine::FromJson<Record>(R"({"ratio":3.4e38})").ratio, 3.4e38f);
}
