#pragma once
// Messages from the native side to a game object named by string, with a method name
// and one string argument (the native side's only way to call into the game). Every
// component of the named object that is a NativeMessageReceiver is offered the
// message. Main thread: the native side's delivery lands there.
#include <string>

namespace support::native {

class NativeMessageReceiver {
public:
    virtual ~NativeMessageReceiver() = default;
    // True when `method` is one of this receiver's.
    virtual bool OnNativeMessage(const std::string& method, const std::string& argument) = 0;
};

class NativeMessages {
public:
    // True when a receiver took the message; otherwise a warning names what was missing.
    static bool SendMessage(const std::string& objectName, const std::string& method,
                            const std::string& argument);
};

}  // namespace support::native
