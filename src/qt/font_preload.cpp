// Fontconfig's configuration read on a second core while Qt connects to the display.
#include "font_preload.hpp"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace kintrel::qt {

font_preload::font_preload() {
    try {
        // FcInit keeps the configuration as fontconfig's current one, which Qt's font database
        // then takes as it is.
        reader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the configuration itself, as any program does.
    }
}

font_preload::~font_preload() {
    finish();
}

void font_preload::finish() {
    if (reader_.joinable())
        reader_.join();
}

} // namespace kintrel::qt
