// Resource and control identifiers shared by the .rc script and the Win32 code.
#pragma once

// Dialog templates
#define IDD_ABOUTBOX 100
#define IDD_KINTREL_DIALOG 102
#define IDD_HELP_DIALOG 130

// Strings
#define IDS_ABOUTBOX 101

// Icon and bitmaps
#define IDR_MAINFRAME 128
#define IDB_HELP_FACE_GREEN 129
#define IDB_HELP_FACE_RED 132
#define IDB_HELP_FACE_BLUE 133
#define IDB_HELP_PICTURE 134

// Controls of the game window (template 102)
#define IDC_NEW 1000
#define IDC_RESET 1001
#define IDC_EASY 1005
#define IDC_MEDIUM 1006
#define IDC_HARD 1007
#define IDC_NOTICE 1008
#define IDC_HELP_BUTTON 102 // created at run time, not in the template

// Controls of the help dialog (template 130)
#define IDC_HELP_PICTURE 129

// Window-menu item; has no handler of its own
#define IDM_ABOUTBOX 0x0010

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
