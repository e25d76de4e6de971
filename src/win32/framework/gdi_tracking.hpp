// Process-wide count of live GDI objects and DCs made by the wrappers, and test-only fault
// injection.
#pragma once

namespace kintrel::framework {

// Wine's GetGuiResources reports nothing, so the wrappers keep their own count for leak checks.
int gdi_live_count();
void gdi_object_made();
void gdi_object_released();

// Makes the next pen or font creations fail, as a system out of GDI handles would.
struct gdi_faults {
    static void fail_next_pens(int count);
    static void fail_next_fonts(int count);
    static void clear();
    // Consumes one pending fault; true when this creation must fail.
    static bool take_pen_fault();
    static bool take_font_fault();
};

} // namespace kintrel::framework
