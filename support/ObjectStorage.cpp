/*
 * Maps keys to files and moves text between them and the cipher. The templates in the header turn
 * records into JSON and back; SaveText and LoadText do the rest, passing the key through GetPath
 * first. The pass phrase is shared by the whole process, while the cipher and the directory flag
 * belong to one store. SetPassPhrase has to run before a store first ciphers, because the cipher
 * built then is kept.
 */
#include "support/ObjectStorage.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/platform/Application.h"
#include "engine/platform/Uuid.h"

namespace fs = std::filesystem;

namespace MorvikGames {
namespace {

std::string& PassPhraseSlot() {
    static std::string passPhrase;
    return passPhrase;
}

}  // namespace

PersistentDataPath& PersistentDataPath::Instance() {
    static PersistentDataPath instance;
    return instance;
}

std::string PersistentDataPath::Path() const {
    static const std::string path = engine::Application::PersistentDataPath();
    return path;
}

void ObjectStorage::SetPassPhrase(std::string passPhrase) {
    PassPhraseSlot() = std::move(passPhrase);
}

bool ObjectStorage::HasPassPhrase() {
    return !PassPhraseSlot().empty();
}

ObjectStorage::ObjectStorage(std::string dir_, const MorvikGames::DataPath* dataPath_)
    : dir(std::move(dir_)), dataPath(dataPath_ ? dataPath_ : &PersistentDataPath::Instance()) {}

ObjectStorage& ObjectStorage::Default() {
    static ObjectStorage store(DefaultDirName, &PersistentDataPath::Instance());
    return store;
}

const Encrypt::Enc& ObjectStorage::enc() {
    // The directory name is the salt, so stores with different names derive different keys, and a
    // file copied between them does not decipher.
    if (!enc_) enc_ = std::make_unique<Encrypt::Enc>(PassPhraseSlot(), dir);
    return *enc_;
}

bool ObjectStorage::IsValidKey(const std::string& key) {
    // Accepts "a.b" but refuses ".a", "a..b" and "a/b"; SaveText relies on the leading dot being
    // free for its temporary files.
    return !key.empty() && key.front() != '.' && key.find('/') == std::string::npos &&
           key.find('\\') == std::string::npos && key.find("..") == std::string::npos &&
           key.find('\0') == std::string::npos;
}

fs::path ObjectStorage::Dir() {
    fs::path path = fs::path(dataPath->Path()) / dir;
    if (!isInitDir) {
        if (!fs::exists(path)) fs::create_directories(path);
        isInitDir = true;
    }
    return path;
}

std::optional<fs::path> ObjectStorage::GetPath(const std::string& key) {
    if (!IsValidKey(key)) {
        engine::Log::Error("ObjectStorage: refused key \"" + key + "\"");
        return std::nullopt;
    }
    return Dir() / key;
}

bool ObjectStorage::SaveText(const std::string& key, const std::string& json) {
    std::optional<fs::path> path = GetPath(key);
    if (!path) return false;
    std::string text = json;
    if (EncryptData) {
        // Refused before enc() is called, so a save without a pass phrase neither writes the
        // record nor builds a cipher that would be kept.
        if (PassPhraseSlot().empty()) {
            engine::Log::Error("ObjectStorage: no pass phrase is configured; \"" + key +
                               "\" is not written");
            return false;
        }
        text = enc().EncryptString(json);
        if (text.empty()) {
            engine::Log::Error("ObjectStorage: cannot encipher \"" + key + "\"");
            return false;
        }
    }
    // Keys never start with ".", so the temporary name cannot be another record's.
    const fs::path temp =
        path->parent_path() / ("." + key + "." + engine::Uuid::NewGuid() + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so a write that fails only then, as on a full disk, still
        // shows in the test below.
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            throw fs::filesystem_error("cannot write record", temp,
                                       std::make_error_code(std::errc::io_error));
        }
    }
    try {
        // Both names are in one directory, so the rename does not have to cross file systems,
        // which would fail.
        fs::rename(temp, *path);
    } catch (...) {
        // The cleanup uses the non-throwing remove, so the caller gets the rename's own error.
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw;
    }
    return true;
}

std::optional<std::string> ObjectStorage::LoadText(const std::string& key) {
    std::optional<fs::path> path = GetPath(key);
    if (!path) return std::nullopt;
    if (!fs::exists(*path)) {
        engine::Log::Info("Key:" + key + " not found");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open has the fail bit without the end-of-file bit, and ends up here
    // instead of passing as an empty record.
    if (!in.good() && !in.eof()) {
        ParseFailed(key, "cannot read the file");
        return std::nullopt;
    }
    if (!EncryptData) return text;
    std::optional<std::string> plain = enc().DecryptString(text);
    if (!plain) ParseFailed(key, "the record does not decipher or was altered");
    return plain;
}

void ObjectStorage::ParseFailed(const std::string& key, const std::string& why) const {
    engine::Log::Warning("Fail to parse json for key:" + key);
    engine::Log::Warning(why);
}

bool ObjectStorage::Remove(const std::string& key) {
    std::optional<fs::path> path = GetPath(key);
    return path && fs::remove(*path);
}

bool ObjectStorage::Rename(const std::string& key, const std::string& newKey) {
    std::optional<fs::path> from = GetPath(key);
    std::optional<fs::path> to = GetPath(newKey);
    if (!from || !to || !fs::exists(*from)) return false;
    fs::rename(*from, *to);
    return true;
}

bool ObjectStorage::RemoveAll() {
    const fs::path path = Dir();
    if (!fs::exists(path)) return false;
    engine::Log::Info("Remove all object in " + path.string());
    fs::remove_all(path);
    // Dir() does not create the directory again once isInitDir is set, so it is put back here for
    // later saves.
    fs::create_directories(path);
    return true;
}

}  // namespace MorvikGames
