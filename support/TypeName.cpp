/*
 * Turns type information into a readable name: the ABI demangler gives the C++ name, "::" becomes
 * a dot, and the simple name is cut from that result.
 */
#include "support/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace support {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it has to be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Namespaces read with dots, the way the game's logs name types.
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

std::string SimpleTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    size_t templateStart = full.find('<');
    // Searching back from the first '<' ignores dots inside template arguments: "a.Box<b.Item>"
    // gives "Box<b.Item>", not "Item>".
    size_t dot = full.rfind('.', templateStart == std::string::npos ? std::string::npos : templateStart);
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace support
