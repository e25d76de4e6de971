// Integer settings in the per-user registry under Software\<company>\<application>\<section>.
#pragma once

#include <windows.h>

#include <string>

namespace kintrel::framework {

// Opening the section creates any missing key on the way, as reading the setting always has.
// Missing, unreadable or non-DWORD values give fallback.
int read_profile_int(const std::wstring& section_path, const wchar_t* entry, int fallback);
// False when the key or the value cannot be written.
bool write_profile_int(const std::wstring& section_path, const wchar_t* entry, int value);

// "Software\company\application\section".
std::wstring profile_section_path(const std::wstring& company, const std::wstring& application,
                                  const std::wstring& section);

} // namespace kintrel::framework
