#pragma once
// A failure on the native side (on Android, a Java exception) reaching the call site.
#include <stdexcept>

namespace support::native {

class NativeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace support::native
