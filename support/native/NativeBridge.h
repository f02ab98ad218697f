#pragma once
// Where the game reaches the native side. Each interface has a desktop implementation,
// installed by default: identifiers are empty, analytics and the rating prompt only
// log, and the foreground listener follows the engine's focus events. A phone build
// (or a test) installs its own implementations. Main thread.
#include <memory>

#include "support/native/NativeActivity.h"
#include "support/native/NativeApplication.h"
#include "support/native/RangersAppLogPlugin.h"
#include "support/native/WebViewPlugin.h"

namespace support::native {

class NativeBridge {
public:
    static NativeActivity& Activity();
    static RangersAppLogPlugin& RangersAppLog();
    static WebViewPlugin& WebView();
    static NativeApplication& Application();

    // Null puts the desktop implementation back.
    static void SetActivity(std::unique_ptr<NativeActivity> activity);
    static void SetRangersAppLog(std::unique_ptr<RangersAppLogPlugin> plugin);
    static void SetWebView(std::unique_ptr<WebViewPlugin> plugin);
    static void SetApplication(std::unique_ptr<NativeApplication> application);
    // Every interface back to its desktop implementation.
    static void Reset();
};

}  // namespace support::native
