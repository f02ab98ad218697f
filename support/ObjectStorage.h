#pragma once
// Whole records on disk, one file per key under <base>/<dir>/<key>, holding the record's
// JSON form (its fields by name), enciphered by default (see Enc). Records are types
// with nlohmann to_json/from_json (ENGINE_JSON_RECORD); reading fills missing fields
// with the type's defaults, or keeps an existing object's values with Overwrite.
//
// A record is written to a temporary file beside it and renamed into place, so a crash
// mid-write leaves the old record whole. Keys are file names: empty keys, keys with a
// path separator, "..", or a leading "." are refused with an error line.
//
// Nothing is cached; every call goes to the file system on the caller's thread and
// takes no lock (one thread per store at a time). File-system failures while writing
// or removing reach the caller as std::filesystem::filesystem_error.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "support/DataPath.h"
#include "support/Enc.h"
#include "support/TypeName.h"

namespace MorvikGames {

class ObjectStorage {
public:
    static constexpr const char* DefaultDirName = "ObjectStorage";

    // The cipher's pass phrase, the same for every store: a deployment setting handed
    // over at start-up. Stores made before it is set read it when they first cipher.
    static void SetPassPhrase(std::string passPhrase);
    // False until a pass phrase is set: enciphered records can then be neither read nor
    // written, which says nothing about the records on disk.
    static bool HasPassPhrase();

    // `dataPath` null: the persistent data directory. The provider must outlive the store.
    explicit ObjectStorage(std::string dir, const MorvikGames::DataPath* dataPath = nullptr);
    // The store "ObjectStorage" under the persistent data directory.
    static ObjectStorage& Default();

    bool EncryptData = true;

    std::string DataPath() const { return dataPath->Path(); }

    // Replaces the record under `key`; false when the key is refused or the record
    // cannot be enciphered (no pass phrase).
    template <class T>
    bool Save(const std::string& key, const T& obj) {
        return SaveText(key, nlohmann::json(obj).dump());
    }
    template <class T>
    bool Save(const T& obj) {
        return Save(support::FullTypeNameOf<T>(), obj);
    }

    // The record under `key`; nothing when there is none or it cannot be read.
    template <class T>
    std::optional<T> Load(const std::string& key) {
        T value{};
        if (!Overwrite(key, value)) return std::nullopt;
        return value;
    }
    template <class T>
    std::optional<T> Load() {
        return Load<T>(support::FullTypeNameOf<T>());
    }

    // Fills `obj` from the record under `key`; on false `obj` is unchanged.
    template <class T>
    bool Overwrite(const std::string& key, T& obj) {
        std::optional<std::string> text = LoadText(key);
        if (!text) return false;
        try {
            T filled = obj;
            nlohmann::json::parse(*text).get_to(filled);
            obj = std::move(filled);
            return true;
        } catch (const std::exception& e) {
            ParseFailed(key, e.what());
            return false;
        }
    }
    template <class T>
    bool Overwrite(T& obj) {
        return Overwrite(support::FullTypeNameOf<T>(), obj);
    }

    // True when a file existed under `key` (and is now gone).
    bool Remove(const std::string& key);
    template <class T>
    bool Remove() {
        return Remove(support::FullTypeNameOf<T>());
    }
    // Moves the record under `key` to `newKey`, replacing any record there (to keep a
    // record that cannot be read out of the way without losing it). False when there
    // was none under `key` or a key is refused.
    bool Rename(const std::string& key, const std::string& newKey);
    // Empties the store's directory; false when it was removed from outside meanwhile.
    bool RemoveAll();

    static bool IsValidKey(const std::string& key);

private:
    bool SaveText(const std::string& key, const std::string& json);
    // The record's JSON text; logs and gives nothing when missing or undecipherable.
    std::optional<std::string> LoadText(const std::string& key);
    void ParseFailed(const std::string& key, const std::string& why) const;
    std::filesystem::path Dir();
    std::optional<std::filesystem::path> GetPath(const std::string& key);
    const Encrypt::Enc& enc();

    std::string dir;
    const MorvikGames::DataPath* dataPath;
    bool isInitDir = false;
    std::unique_ptr<Encrypt::Enc> enc_;
};

}  // namespace MorvikGames
