#pragma once
// The native web-view plugin; the game uses only its store-rating prompt. Main thread;
// may throw NativeException.
namespace support::native {

class WebViewPlugin {
public:
    virtual ~WebViewPlugin() = default;
    virtual void ShowComment() = 0;
};

}  // namespace support::native
