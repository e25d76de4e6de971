// Entry point: the one application object of the process runs the program.
#include "app/kintrel_app.hpp"

namespace {
kintrel::app::CkintrelApp the_app;
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return the_app.run();
}
