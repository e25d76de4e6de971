// The help picture dialog, template 130.
#include "ui/help_dialog.hpp"

#include "res/resource.h"

namespace kintrel::ui {

// Builds the dialog from its template without a parent; its message table has no entries and leads
// to CDialogEx's.
help_dialog::help_dialog() : CDialogEx(IDD_HELP_DIALOG, nullptr) {}

const framework::message_map* help_dialog::class_message_map() {
    static constexpr framework::message_map map =
        framework::make_message_map(&CDialogEx::class_message_map);
    return &map;
}

} // namespace kintrel::ui
