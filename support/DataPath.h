#pragma once
// The base directory under which stores place their directories.
#include <string>

namespace MorvikGames {

class DataPath {
public:
    virtual ~DataPath() = default;
    virtual std::string Path() const = 0;
};

// The application's persistent data directory, read from the engine on first use and
// kept for the rest of the run.
class PersistentDataPath : public DataPath {
public:
    static PersistentDataPath& Instance();
    std::string Path() const override;

private:
    PersistentDataPath() = default;
};

}  // namespace MorvikGames
