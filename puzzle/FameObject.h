#pragma once
// A rung of the title ladder: the title text and the level at which it is reached.
// Table "Data/Fame"; ids run 1, 2, 3 ... without gaps.
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "puzzle/TemplateObject.h"

class FameObject : public TemplateObject {
public:
    std::string fame;  // column 1
    int levelId = 0;   // column 2

    static constexpr const char* FullName = "FameObject";
    static const std::vector<TemplateField<FameObject>>& Fields() {
        static const std::vector<TemplateField<FameObject>> fields = {
            {"id", {0}, static_cast<int FameObject::*>(&FameObject::id)},
            {"fame", {1}, &FameObject::fame},
            {"levelId", {2}, &FameObject::levelId},
        };
        return fields;
    }
};
ENGINE_JSON_RECORD(FameObject, id, fame, levelId)
