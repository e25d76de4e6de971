// The dialog that shows the help picture; everything it does comes from its template.
#pragma once

#include "framework/dialog.hpp"

namespace kintrel::ui {

class help_dialog : public framework::CDialogEx {
  public:
    // No parent: the owner is the application's main window, the game window.
    help_dialog();

    static const framework::message_map* class_message_map();
    const framework::message_map* GetMessageMap() const override { return class_message_map(); }
};

} // namespace kintrel::ui
