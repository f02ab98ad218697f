/*
 * Parses small comma-separated tables through the template service and checks the rows, the log
 * messages and the loaded state that result. Rows are read back by record type, one by id with Get
 * or the whole table with GetAll. The service is a single shared instance, so the fixture clears
 * it before and after each test. A test that wants another table of the same type must clear it
 * first, since a repeated parse keeps the earlier rows.
 */
#include <gtest/gtest.h>

#include "PuzzleFixtures.h"
#include "puzzle/FameObject.h"
#include "puzzle/TemplateService.h"

using puzzle_test::LogCapture;

namespace {

// A record type with every kind of cell.
class SampleObject : public TemplateObject {
public:
    int count = 0;
    float rate = 0;
    std::vector<int> steps;
    std::string label;
    // Has no column of its own. PatchUp derives it from count, so its value tells whether the
    // cells were already set when PatchUp ran.
    int patched = 0;
    void PatchUp() override { patched = count + 1; }

    static constexpr const char* FullName = "Tests.SampleObject";
    static const std::vector<TemplateField<SampleObject>>& Fields() {
        // Cells are matched by column number, not by header text, which is why a header of just
        // "h" works in the tests below. The cast on id is needed because the member is inherited:
        // without it the pointer would have the base class's member type.
        static const std::vector<TemplateField<SampleObject>> fields = {
            {"id", {0}, static_cast<int SampleObject::*>(&SampleObject::id)},
            {"count", {1}, &SampleObject::count},
            {"rate", {2}, &SampleObject::rate},
            {"steps", {3}, &SampleObject::steps},
            {"label", {5}, &SampleObject::label},  // column 4 feeds nothing
        };
        return fields;
    }
};

class TemplateServiceTest : public ::testing::Test {
protected:
    void SetUp() override { service.Clear(); }
    void TearDown() override { service.Clear(); }
    TemplateService& service = TemplateService::Instance();
};

TEST_F(TemplateServiceTest, TableNameDropsObjectAndNamespace) {
    EXPECT_EQ(TemplateService::TableName("FameObject"), "Fame");
    EXPECT_EQ(TemplateService::TableName("MorvikGames.Config.LuckPlateObject"), "LuckPlate");
    // Every "Object" is removed, not just one at the end.
    EXPECT_EQ(TemplateService::TableName("ObjectDogObjectGold"), "DogGold");
}

TEST_F(TemplateServiceTest, CellsConvertByFieldType) {
    ASSERT_TRUE(
        service.Parse<SampleObject>("id,count,rate,steps,ignored,label\n"
                                    "1,,35%,1#x#3,zz,hello world\n"
                                    "2,-7,,,,\n"
                                    "3,+12,0.25, 4 ,,last\r\n"));
    const SampleObject* a = service.Get<SampleObject>(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->count, -1);  // empty int cell
    // A percent sign divides by 100.
    EXPECT_FLOAT_EQ(a->rate, 0.35f);
    // "#" separates list elements, and one that does not parse becomes 0 instead of failing the
    // row.
    EXPECT_EQ(a->steps, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(a->label, "hello world");
    EXPECT_EQ(a->patched, 0);  // PatchUp ran after the fields were set
    const SampleObject* b = service.Get<SampleObject>(2);
    EXPECT_EQ(b->count, -7);
    EXPECT_FLOAT_EQ(b->rate, -1.0f);
    // An empty list cell gives one element of 0, not an empty vector.
    EXPECT_EQ(b->steps, (std::vector<int>{0}));
    EXPECT_EQ(b->label, "");
    const SampleObject* c = service.Get<SampleObject>(3);
    EXPECT_EQ(c->count, 12);
    EXPECT_FLOAT_EQ(c->rate, 0.25f);
    // Spaces around a number are ignored.
    EXPECT_EQ(c->steps, (std::vector<int>{4}));
    EXPECT_EQ(c->label, "last");  // CRLF line ending is not part of the cell
}

TEST_F(TemplateServiceTest, FameRowWithEmptyTitle) {
    ASSERT_TRUE(service.Parse<FameObject>("id,fame,levelId\n3,,12\n"));
    const FameObject* f = service.Get<FameObject>(3);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->fame, "");
    EXPECT_EQ(f->levelId, 12);
}

TEST_F(TemplateServiceTest, ReadingStopsAtAnEmptyOrShortLine) {
    // The line holding one space ends the reading, so row 3 is not reached.
    ASSERT_TRUE(service.Parse<FameObject>("h\n1,a,1\n2,b,2\n \n3,c,3\n"));
    EXPECT_EQ(service.GetAll<FameObject>()->size(), 2u);
    service.Clear();
    ASSERT_TRUE(service.Parse<FameObject>("h\n1,a,1\n\n3,c,3\n"));
    EXPECT_EQ(service.GetAll<FameObject>()->size(), 1u);
    service.Clear();
    // An empty second line: an empty table that still counts as loaded.
    LogCapture log;
    ASSERT_TRUE(service.Parse<FameObject>("h\n\n1,a,1\n"));
    ASSERT_TRUE(service.GetAll<FameObject>().has_value());
    EXPECT_TRUE(service.GetAll<FameObject>()->empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TemplateServiceTest, BadTablesAreNotStored) {
    const char* cases[] = {
        "h\n1,a,x\n",         // int cell that does not parse
        "h\n1,a\n",           // line short of the levelId column
        "h\n1,a,1\n1,b,2\n",  // the same id twice
        "h\n1.5,a,1\n",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        service.Clear();
        LogCapture log;
        EXPECT_FALSE(service.Parse<FameObject>(text));
        EXPECT_FALSE(service.IsLoaded<FameObject>());
        EXPECT_TRUE(log.HasError("Table Fame line 2") || log.HasError("Table Fame line 3"));
    }
    service.Clear();
    // Only the rate cell is wrong in these rows: it must be a finite number, with or without a
    // percent sign.
    for (const char* text : {"h\n1,2,abc%,1,,x\n", "h\n1,2,nan,1,,x\n", "h\n1,2,-inf%,1,,x\n"}) {
        SCOPED_TRACE(text);
        service.Clear();
        EXPECT_FALSE(service.Parse<SampleObject>(text));
    }
}

TEST_F(TemplateServiceTest, FirstLoadIsKept) {
    ASSERT_TRUE(service.Parse<FameObject>("h\n1,first,1\n"));
    // The second parse still answers true, but its text is dropped: row 1 keeps "first" and row 2
    // does not appear.
    ASSERT_TRUE(service.Parse<FameObject>("h\n1,second,1\n2,more,2\n"));
    EXPECT_EQ(service.Get<FameObject>(1)->fame, "first");
    EXPECT_EQ(service.GetAll<FameObject>()->size(), 1u);
}

TEST_F(TemplateServiceTest, MissingTableOrIdLogsAndAnswersNone) {
    LogCapture log;
    EXPECT_EQ(service.Get<FameObject>(1), nullptr);
    EXPECT_FALSE(service.GetAll<FameObject>().has_value());
    EXPECT_EQ(log.Errors().at(0), "The data is not loaded yet ==>  FameObject");
    ASSERT_TRUE(service.Parse<FameObject>("h\n1,a,1\n"));
    // With the table loaded, a missing id gives a different message, which names the id.
    EXPECT_EQ(service.Get<FameObject>(9), nullptr);
    EXPECT_EQ(log.Errors().back(), "No data of this section ==>  FameObject    9");
}

}  // namespace
