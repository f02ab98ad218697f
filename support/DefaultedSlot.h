#pragma once
// A replaceable implementation held behind an interface: a platform sets its own, and
// setting none puts the built-in default back, so callers never meet a null.
#include <memory>

namespace support {

template <class Default, class Interface>
void PutOrDefault(std::unique_ptr<Interface>& slot, std::unique_ptr<Interface> value) {
    slot = value ? std::move(value) : std::make_unique<Default>();
}

}  // namespace support
