/*
 * Turns an ad entry into a ready adapter. The entry's id becomes a class name, the name is looked
 * up in one table of factories shared by the whole process, and the new object is set up with the
 * entry. A missing factory or a std::exception from the set-up ends as null.
 */
#include "ad/AdAdapterRegistry.h"

#include <cctype>
#include <exception>

#include "ad/DebugAdAdapter.h"
#include "engine/core/Log.h"

namespace MorvikGames::ad {

std::string AdAdapterRegistry::AdapterName(const std::string& adID) {
    std::string name = adID;
    // Writing to name[0] is valid only when there is a first character. "debug" becomes
    // "DebugAdAdapter", the key of the built-in factory.
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name + "AdAdapter";
}

std::map<std::string, AdAdapterRegistry::Factory>& AdAdapterRegistry::Factories() {
    // Built on the first call, so a registration made during static initialization still finds a
    // constructed table.
    static std::map<std::string, Factory> factories = {
        {"DebugAdAdapter", [] { return std::make_shared<DebugAdAdapter>(); }},
    };
    return factories;
}

void AdAdapterRegistry::Register(const std::string& className, Factory factory) {
    Factories()[className] = std::move(factory);
}

void AdAdapterRegistry::Unregister(const std::string& className) {
    Factories().erase(className);
}

std::shared_ptr<IAdAdapter> AdAdapterRegistry::Create(const std::string& className) {
    auto it = Factories().find(className);
    // An empty factory counts as missing, since calling it would throw.
    if (it == Factories().end() || !it->second) return nullptr;
    return it->second();
}

std::shared_ptr<IAdAdapter> AdAdapterRegistry::CreateFor(const AdConfig& config) {
    engine::Log::Info("Initialize Ad:" + config.adID);
    std::shared_ptr<IAdAdapter> adapter = Create(AdapterName(config.adID));
    if (!adapter) {
        engine::Log::Error("AdAdapter is Null![adID=" + config.adID + "]");
        return nullptr;
    }
    // A network that fails to set up is left out like a missing one; the rest of the
    // chain is still built.
    try {
        adapter->init(config.appID, config.appKey, config);
    } catch (const std::exception& e) {
        engine::Log::Error("AdAdapter init failed![adID=" + config.adID + "] " + e.what());
        return nullptr;
    }
    return adapter;
}

}  // namespace MorvikGames::ad
