#pragma once
// Readable type names for log lines and object names: the simple name ("AdManager")
// and the full, dot-separated name ("morvik.NetworkManager").
#include <string>
#include <typeinfo>

namespace support {

std::string FullTypeName(const std::type_info& type);
std::string SimpleTypeName(const std::type_info& type);

template <class T>
const std::string& FullTypeNameOf() {
    static const std::string name = FullTypeName(typeid(T));
    return name;
}
template <class T>
const std::string& SimpleTypeNameOf() {
    static const std::string name = SimpleTypeName(typeid(T));
    return name;
}

}  // namespace support
