#pragma once
// Adapters are created by class name: a configuration entry "max" asks for the class
// registered as "MaxAdAdapter". The debug adapter is always there; network adapters
// register themselves at start-up.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ad/IAdAdapter.h"

namespace MorvikGames::ad {

class AdAdapterRegistry {
public:
    using Factory = std::function<std::shared_ptr<IAdAdapter>()>;

    // `adID` with its first character upper-cased, then "AdAdapter" ("" gives
    // "AdAdapter").
    static std::string AdapterName(const std::string& adID);

    // Registers (or replaces) the factory for a class name.
    static void Register(const std::string& className, Factory factory);
    static void Unregister(const std::string& className);
    // A new adapter of that class, or null when none is registered.
    static std::shared_ptr<IAdAdapter> Create(const std::string& className);

    // "Initialize Ad:" + adID, then the adapter named after the entry, set up with it;
    // null (with an error line) when none is registered or its set-up throws. Shared by
    // every chain.
    static std::shared_ptr<IAdAdapter> CreateFor(const AdConfig& config);

private:
    static std::map<std::string, Factory>& Factories();
};

}  // namespace MorvikGames::ad
