#pragma once
// Records of the design tables (comma-separated text under "Data/"). A record type
// derives TemplateObject and lists its fields with the column that feeds each one:
//
//   struct FameObject : TemplateObject {
//       std::string fame;
//       int levelId = 0;
//       static constexpr const char* FullName = "FameObject";
//       static const std::vector<TemplateField<FameObject>>& Fields();  // id, fame, levelId
//   };
//
// FullName is the type's full name ("Namespace.TypeObject"); the table's resource
// name is derived from it (TemplateService::TableName).
#include <string>
#include <variant>
#include <vector>

// The zero-based column of a table line that feeds a field.
struct AttributeColumnNum {
    int col = 0;
};

class TemplateObject {
public:
    virtual ~TemplateObject() = default;
    int id = 0;  // column 0
    // Called on each record right after its fields are filled.
    virtual void PatchUp() {}
};

// One public field of a record type T with its column marker. The member's type
// picks the cell conversion (int, float, int array, string).
template <class T>
struct TemplateField {
    using Member = std::variant<int T::*, float T::*, std::vector<int> T::*, std::string T::*>;
    const char* name;
    AttributeColumnNum column;
    Member member;
};

enum class ExcelDataType { LuckPlateObject = 0, DogGold = 1 };
