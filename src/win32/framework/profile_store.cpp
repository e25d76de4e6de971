// Registry access behind the application's profile functions.
#include "framework/profile_store.hpp"

namespace kintrel::framework {

namespace {

// Holds one open key under HKEY_CURRENT_USER for the length of a read or write; get() is null when
// it could not be opened.
class registry_key {
  public:
    explicit registry_key(const std::wstring& path) {
        // Creates the key when it is missing, so reading from a section that does not exist yet
        // also makes it.
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_READ | KEY_WRITE, nullptr, &key_, nullptr) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~registry_key() {
        if (key_ != nullptr)
            ::RegCloseKey(key_);
    }
    // A copy would close the same key twice.
    registry_key(const registry_key&) = delete;
    registry_key& operator=(const registry_key&) = delete;
    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

} // namespace

std::wstring profile_section_path(const std::wstring& company, const std::wstring& application,
                                  const std::wstring& section) {
    return L"Software\\" + company + L"\\" + application + L"\\" + section;
}

int read_profile_int(const std::wstring& section_path, const wchar_t* entry, int fallback) {
    registry_key key(section_path);
    if (key.get() == nullptr)
        return fallback;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    // A value larger than four bytes fails here with ERROR_MORE_DATA and gives the fallback.
    if (::RegQueryValueExW(key.get(), entry, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                           &size) != ERROR_SUCCESS)
        return fallback;
    // Other types can also fit in four bytes, such as a short string, so both type and size must
    // match.
    if (type != REG_DWORD || size != sizeof value)
        return fallback;
    return static_cast<int>(value);
}

bool write_profile_int(const std::wstring& section_path, const wchar_t* entry, int value) {
    registry_key key(section_path);
    if (key.get() == nullptr)
        return false;
    // Negative numbers survive the round trip: -1 is stored as 0xFFFFFFFF and read back as -1.
    const auto data = static_cast<DWORD>(value);
    return ::RegSetValueExW(key.get(), entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                            sizeof data) == ERROR_SUCCESS;
}

} // namespace kintrel::framework
