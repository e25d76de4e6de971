// Profile integers in the real registry of the Wine prefix.
#include "framework/profile_store.hpp"
#include "framework/win_app.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace kintrel::framework;

// Compares what CWinApp reads and writes as profile integers with what the Win32 registry
// functions see under HKEY_CURRENT_USER. SetUp gives each fixture test an empty application key
// and an app bound to the company key; the test then works mostly on the value Level in the
// section Configure, and TearDown deletes the key. Where a value is stored first, the default
// passed to GetProfileInt differs from it, so the two cannot be confused. Two plain tests at the
// end need no key: one app has no registry key set, the other takes its default name.
constexpr wchar_t company[] = L"Kintrel Profile Tests";

// Each test works under an application key of its own, removed before and after.
class FrameworkProfile : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Copying char by char is enough to widen the name, because a test name is a C++
        // identifier in plain ASCII here.
        app_name = L"app_" + std::wstring(test.begin(), test.end());
        ::RegDeleteTreeW(HKEY_CURRENT_USER, app_path().c_str());
        app = std::make_unique<CWinApp>(app_name.c_str());
        app->SetRegistryKey(company);
    }
    void TearDown() override {
        // The app goes before its key, so no CWinApp of this test is left when the tree is
        // deleted.
        app.reset();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, app_path().c_str());
    }
    // Spelled out here rather than asked of CWinApp, so the tests also pin the layout
    // Software\company\application\section.
    std::wstring app_path() const {
        return std::wstring(L"Software\\") + company + L"\\" + app_name;
    }
    std::wstring section_path() const { return app_path() + L"\\Configure"; }

    // Writes Level behind the app's back, with any type and size. The function must return void
    // for ASSERT_EQ, and a failed assertion leaves only this helper, not the calling test.
    void store(DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, section_path().c_str(), 0, nullptr, 0,
                                    KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExW(key, L"Level", 0, type, static_cast<const BYTE*>(data), size);
        ::RegCloseKey(key);
    }
    // Opening, unlike RegCreateKeyExW, never makes the key, so this can be asked before and after
    // a read without changing the answer.
    bool section_exists() const {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, section_path().c_str(), 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return false;
        ::RegCloseKey(key);
        return true;
    }

    std::wstring app_name;
    std::unique_ptr<CWinApp> app;
};

TEST_F(FrameworkProfile, AMissingValueGivesTheDefaultAndReadingCreatesTheKeyPath) {
    ASSERT_FALSE(section_exists());
    EXPECT_EQ(app->GetProfileInt(L"Configure", L"Level", 0), 0);
    EXPECT_EQ(app->GetProfileInt(L"Configure", L"Level", 42), 42);
    EXPECT_TRUE(section_exists());
}

TEST_F(FrameworkProfile, WrittenIntegersReadBackAsDwords) {
    // 55 is not among the values, so a read that fell back to the default would show. The list
    // covers zero, a negative number and the largest int.
    for (int value : {0, 1, 2, 7, -1, 2147483647}) {
        EXPECT_TRUE(app->WriteProfileInt(L"Configure", L"Level", value));
        EXPECT_EQ(app->GetProfileInt(L"Configure", L"Level", 55), value);
    }
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof data;
    // RRF_RT_ANY accepts whatever type is there and reports it, so the type can be checked below.
    // The loop's last value, 2147483647, is still stored.
    ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, section_path().c_str(), L"Level", RRF_RT_ANY, &type,
                             &data, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(data, 2147483647u);
}

TEST_F(FrameworkProfile, ValuesOfOtherTypesGiveTheDefault) {
    const wchar_t text[] = L"2";
    const BYTE four_bytes[] = {2, 0, 0, 0};
    const unsigned long long wide = 2;
    const wchar_t long_text[] = L"a longer string than four bytes";
    struct row {
        DWORD type;
        const void* data;
        DWORD size;
    };
    // Size alone cannot reject the first and third rows: L"2" with its terminator is four bytes in
    // UTF-16, as is the binary value. The last row has the right type but only two bytes.
    const row rows[] = {
        {REG_SZ, text, sizeof text},
        {REG_SZ, long_text, sizeof long_text},
        {REG_BINARY, four_bytes, sizeof four_bytes},
        {REG_QWORD, &wide, sizeof wide},
        {REG_DWORD, four_bytes, 2}, // a truncated DWORD
    };
    for (const row& r : rows) {
        store(r.type, r.data, r.size);
        EXPECT_EQ(app->GetProfileInt(L"Configure", L"Level", -5), -5) << "type " << r.type;
    }
}

TEST_F(FrameworkProfile, AKeyThatCannotBeMadeGivesTheDefaultAndAFailedWrite) {
    // Key names longer than the registry allows cannot be created at any depth.
    const std::wstring too_long(300, L's');
    // One key name may hold at most 255 characters, and this one has 300.
    EXPECT_EQ(app->GetProfileInt(too_long.c_str(), L"Level", 3), 3);
    EXPECT_FALSE(app->WriteProfileInt(too_long.c_str(), L"Level", 1));
}

TEST_F(FrameworkProfile, AKeyWithoutWriteAccessGivesTheDefault) {
    // Stores 2 while the key is still writable; the default 0 expected at the end can then only be
    // the default.
    store(REG_DWORD, "\x02\0\0\0", 4);
    HKEY key = nullptr;
    ASSERT_EQ(
        ::RegOpenKeyExW(HKEY_CURRENT_USER, section_path().c_str(), 0, WRITE_DAC | KEY_READ, &key),
        ERROR_SUCCESS);
    // A DACL that grants nothing at all.
    SECURITY_DESCRIPTOR descriptor;
    ::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    // An empty ACL denies everyone, whereas a null DACL, used below to reopen the key, grants
    // everyone full access.
    ACL empty_acl;
    ::InitializeAcl(&empty_acl, sizeof empty_acl, ACL_REVISION);
    ::SetSecurityDescriptorDacl(&descriptor, TRUE, &empty_acl, FALSE);
    const LONG set = ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor);
    ::RegCloseKey(key);
    ASSERT_EQ(set, ERROR_SUCCESS);
    // The owner keeps the right to change the DACL, so the key can be given back for clean-up.
    struct give_back {
        std::wstring path;
        // Runs on every way out of the test body, the skip included, and so before TearDown, which
        // could not delete the key while it is locked.
        ~give_back() {
            HKEY owned = nullptr;
            if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, WRITE_DAC, &owned) !=
                ERROR_SUCCESS)
                return;
            SECURITY_DESCRIPTOR open_to_all;
            ::InitializeSecurityDescriptor(&open_to_all, SECURITY_DESCRIPTOR_REVISION);
            ::SetSecurityDescriptorDacl(&open_to_all, TRUE, nullptr, FALSE);
            ::RegSetKeySecurity(owned, DACL_SECURITY_INFORMATION, &open_to_all);
            ::RegCloseKey(owned);
        }
    } restore{section_path()};
    HKEY probe = nullptr;
    const LONG opened =
        ::RegOpenKeyExW(HKEY_CURRENT_USER, section_path().c_str(), 0, KEY_WRITE, &probe);
    // If the key still opens for writing, the DACL has no effect here and the expectations below
    // would fail for a reason unrelated to CWinApp.
    if (opened == ERROR_SUCCESS) {
        ::RegCloseKey(probe);
        GTEST_SKIP() << "this registry does not enforce key security";
    }
    EXPECT_EQ(app->GetProfileInt(L"Configure", L"Level", 0), 0);
    EXPECT_FALSE(app->WriteProfileInt(L"Configure", L"Level", 1));
}

TEST(FrameworkProfileWithoutKey, WithoutARegistryKeyNothingIsReadOrWritten) {
    CWinApp app(L"no registry key");
    EXPECT_EQ(app.GetProfileInt(L"Configure", L"Level", 9), 9);
    EXPECT_FALSE(app.WriteProfileInt(L"Configure", L"Level", 1));
}

TEST(FrameworkProfileNames, TheApplicationKeyIsTheExecutableNameWithoutExtension) {
    // The expected text is this test program's own file name, so renaming the executable means
    // changing it too.
    CWinApp app;
    EXPECT_EQ(app.app_name(), L"test_framework_profile");
}

} // namespace
