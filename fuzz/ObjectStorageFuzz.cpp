// Object storage records as they lie on disk (a file may be damaged or replaced):
// any file content loads or is refused, a record that loads is saved and loads back
// the same, and both cipher forms give back exactly what they enciphered.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "fuzz/FuzzCheck.h"
#include "support/DataPath.h"
#include "support/Enc.h"
#include "support/ObjectStorage.h"

namespace {

// Its fields cover two integer widths, a double, a flag, text, a list and a string-keyed map, so
// file content can reach the reader of each shape.
struct StoredRecord {
    int level = 0;
    long long coins = 0;
    double balance = 0;
    bool seen = false;
    std::string name;
    std::vector<int> levels;
    std::map<std::string, int> counts;
};
ENGINE_JSON_RECORD(StoredRecord, level, coins, balance, seen, name, levels, counts)

class ScratchPath : public MorvikGames::DataPath {
public:
    // The process id in the directory name keeps fuzz processes running side by side out of each
    // other's files.
    ScratchPath()
        : dir_(std::filesystem::temp_directory_path() /
               ("idiom-fuzz-storage-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
    }
    ~ScratchPath() override {
        // The error_code overload reports a filesystem failure instead of throwing it; an
        // exception leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string Path() const override { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

constexpr const char* kPass = "fuzz pass phrase";
constexpr const char* kKey = "record";

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the caller loads them; trunc drops the tail of a longer earlier input.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void CheckStore(MorvikGames::ObjectStorage& store, std::string_view bytes) {
    WriteFile(std::filesystem::path(store.DataPath()) / "store" / kKey, bytes);
    const auto loaded = store.Load<StoredRecord>(kKey);
    if (!loaded) return;
    FUZZ_CHECK(store.Save(kKey, *loaded));
    const auto again = store.Load<StoredRecord>(kKey);
    FUZZ_CHECK(again.has_value());
    // Compared as JSON text because StoredRecord defines no equality of its own.
    FUZZ_CHECK(engine::ToJson(*again) == engine::ToJson(*loaded));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    // Built before the stores that are given its address: function statics are destroyed in
    // reverse order, so the directory outlives both.
    static ScratchPath scratch;
    static const MorvikGames::Encrypt::Enc enc(kPass, "store");
    static MorvikGames::ObjectStorage plain = [] {
        MorvikGames::ObjectStorage s("store", &scratch);
        s.EncryptData = false;
        return s;
    }();
    static MorvikGames::ObjectStorage ciphered = [] {
        // Set before the store is built, with the phrase `enc` uses, since this store must read
        // what `enc` wrote.
        MorvikGames::ObjectStorage::SetPassPhrase(kPass);
        return MorvikGames::ObjectStorage("store", &scratch);
    }();
    const std::string bytes(fuzz::Text(data, size));

    (void)enc.DecryptString(bytes);
    // DecryptString is not told which form it gets, so it has to handle both from the text alone.
    FUZZ_CHECK(enc.DecryptString(enc.EncryptLegacyString(bytes)) == bytes);
    FUZZ_CHECK(enc.DecryptString(enc.EncryptString(bytes)) == bytes);

    CheckStore(plain, bytes);
    CheckStore(ciphered, bytes);
    // A record enciphered properly reaches the record reader.
    CheckStore(ciphered, enc.EncryptString(bytes));
    return 0;
}
