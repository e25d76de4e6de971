// Fontconfig's configuration read on a second core while Qt connects to the display.
#pragma once

#include <thread>

namespace kintrel::qt {

// Every Qt program that draws text reads fontconfig's configuration (some fifty XML files and
// the font caches) when its first font is resolved, on the main thread, between the window's
// making and its first paint. Read here from the program's first line on, it is ready by then.
class font_preload {
  public:
    font_preload();
    ~font_preload();
    font_preload(const font_preload&) = delete;
    font_preload& operator=(const font_preload&) = delete;

    // Waits until the configuration is read. Called before Qt resolves its first font: fontconfig
    // keeps whichever of two concurrent readings ends first, so Qt reading it beside this thread
    // would do the whole work twice.
    void finish();

  private:
    std::thread reader_;
};

} // namespace kintrel::qt
