#pragma once
// The game's front to the design tables: loads every table at start (Init, from the
// game controller, before any window asks for table data) and answers by record type
// and id. Storage and parsing are TemplateService's.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "puzzle/FameObject.h"
#include "puzzle/TemplateService.h"
#include "support/SingletonComponent.h"

namespace MorvikGames::Config {

class TemplateManager : public MorvikGames::Singleton::SingletonComponent<TemplateManager> {
public:
    void Init() { LoadAllData(); }

    // Every table the game uses.
    void LoadAllData() { LoadData<FameObject>(); }

    // Loads "Data/" + the table name of T. False (logged) when the resource is missing
    // or the table does not parse.
    template <class T>
    bool LoadData() {
        const std::string path = "Data/" + TemplateService::TableName(T::FullName);
        const auto bytes = engine::Resources::LoadBytes(path);
        if (!bytes) {
            engine::Log::Error("Table resource \"" + path + "\" is missing");
            return false;
        }
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        return TemplateService::Instance().Parse<T>(text);
    }

    template <class T>
    const T* GetData(int id) const {
        return TemplateService::Instance().Get<T>(id);
    }

    template <class T>
    std::optional<std::map<int, T>> GetAllData() const {
        return TemplateService::Instance().GetAll<T>();
    }

    // Number of records of T; 0 (logged) when its table is not loaded.
    template <class T>
    int GetDataCount() const {
        const auto all = GetAllData<T>();
        return all ? static_cast<int>(all->size()) : 0;
    }

    // One record of T from the JSON resource "Data/Templates/" + file, keys mapped to
    // fields by name. Nothing (logged) when missing or not readable.
    template <class T>
    std::optional<T> LoadTemplate(const std::string& file) const {
        const std::string path = "Data/Templates/" + file;
        const auto text = engine::Resources::LoadText(path);
        if (!text) {
            engine::Log::Error("Template resource \"" + path + "\" is missing");
            return std::nullopt;
        }
        try {
            return engine::FromJson<T>(*text);
        } catch (const engine::JsonError& e) {
            engine::Log::Error("Template resource \"" + path + "\" is not readable: " + e.what());
            return std::nullopt;
        }
    }
};

}  // namespace MorvikGames::Config
