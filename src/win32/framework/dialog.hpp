// Dialogs from templates: our own modal loop, data exchange and the default OK/Cancel.
#pragma once

#include "framework/wnd.hpp"

#include <functional>

namespace kintrel::framework {

class CDialog;

// One pass of data exchange between a dialog's controls and its fields.
struct CDataExchange {
    BOOL m_bSaveAndValidate; // TRUE: controls to fields; FALSE: fields to controls
    CDialog* m_pDlgWnd;
};

// The radio group that starts at first_id, up to the next control with WS_GROUP. Loading
// checks the radio button whose index equals value (none for other values); saving gives the
// index of the checked one, or -1. Controls of the group that are not radio buttons are skipped.
void DDX_Radio(CDataExchange* exchange, int first_id, int& value);
// The same exchange bound through calls instead of a field: loading checks the button that
// load() names; saving hands the checked index, or -1, to save().
void DDX_Radio(CDataExchange* exchange, int first_id, const std::function<int()>& load,
               const std::function<void(int)>& save);

class CDialog : public CWnd {
  public:
    // parent null: the owner is the application's main window (or none).
    explicit CDialog(UINT template_id, CWnd* parent = nullptr);
    // An in-memory template; it must outlive the dialog's window.
    explicit CDialog(const DLGTEMPLATE* dialog_template, CWnd* parent = nullptr);

    // Runs our own loop, so that the application's PreTranslateMessage sees every message of
    // the thread, characters typed into child controls included. Returns the EndDialog result,
    // or -1 when the window could not be made.
    INT_PTR DoModal();
    // Makes the window without a loop of its own (tests, tools).
    BOOL CreateModeless();
    void EndDialog(int result);
    bool end_requested() const { return end_requested_; }
    INT_PTR result() const { return result_; }

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* /*exchange*/) {}
    BOOL UpdateData(BOOL save_and_validate = TRUE);
    virtual void OnOK();
    virtual void OnCancel();

    static const message_map* class_message_map();
    const message_map* GetMessageMap() const override { return class_message_map(); }

  protected:
    LRESULT on_init_dialog_message(WPARAM wparam, LPARAM lparam);
    LRESULT on_help(WPARAM wparam, LPARAM lparam);
    LRESULT on_window_pos_changing(WPARAM wparam, LPARAM lparam);

  private:
    HWND find_owner() const;
    BOOL create_window(HWND owner);
    void run_modal_loop();

    UINT template_id_ = 0;
    const DLGTEMPLATE* template_ = nullptr;
    CWnd* parent_ = nullptr;
    HWND owner_ = nullptr;
    bool modal_ = false;
    bool end_requested_ = false;
    INT_PTR result_ = -1;
};

// The dialog with the framework's default background handling in its table.
class CDialogEx : public CDialog {
  public:
    using CDialog::CDialog;
    static const message_map* class_message_map();
    const message_map* GetMessageMap() const override { return class_message_map(); }

    // The dialog manager's own erase: the default dialog colour, covered later by any paint.
    LRESULT OnEraseBkgnd(WPARAM /*wparam*/, LPARAM /*lparam*/) { return Default(); }
};

} // namespace kintrel::framework
