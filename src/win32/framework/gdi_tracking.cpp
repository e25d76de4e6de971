// Live-object counting and fault injection for the GDI wrappers (one UI thread, so plain ints).
#include "framework/gdi_tracking.hpp"

namespace kintrel::framework {

namespace {
int live_objects = 0;
int pending_pen_faults = 0;
int pending_font_faults = 0;

bool take(int& pending) {
    if (pending <= 0)
        return false;
    --pending;
    return true;
}
} // namespace

int gdi_live_count() {
    return live_objects;
}
void gdi_object_made() {
    ++live_objects;
}
void gdi_object_released() {
    --live_objects;
}

void gdi_faults::fail_next_pens(int count) {
    pending_pen_faults = count;
}
void gdi_faults::fail_next_fonts(int count) {
    pending_font_faults = count;
}
void gdi_faults::clear() {
    pending_pen_faults = 0;
    pending_font_faults = 0;
}
bool gdi_faults::take_pen_fault() {
    return take(pending_pen_faults);
}
bool gdi_faults::take_font_fault() {
    return take(pending_font_faults);
}

} // namespace kintrel::framework
