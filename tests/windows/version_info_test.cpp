// porog.exe's version information, read as Windows reads it for the file's properties and Task
// Manager: the block of the first translation, which must be Russian in UTF-16. Usage:
// version_info_tests porog.exe.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace porog {
namespace {

std::wstring programPath;

class VersionInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(programPath.empty()) << "give porog.exe's path";
        const DWORD size = GetFileVersionInfoSizeW(programPath.c_str(), nullptr);
        ASSERT_NE(size, 0u) << "no version information";
        data_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(programPath.c_str(), 0, size, data_.data()));
    }
    // A string of the given block ("041904b0"), or nothing when it is not there.
    std::wstring value(const std::wstring& block, const std::wstring& name) {
        void* text = nullptr;
        UINT length = 0;
        const std::wstring path = L"\\StringFileInfo\\" + block + L"\\" + name;
        if (!VerQueryValueW(data_.data(), path.c_str(), &text, &length) || length == 0) return {};
        return static_cast<const wchar_t*>(text);
    }
    std::vector<unsigned char> data_;
};

TEST_F(VersionInfoTest, TheBlockWindowsShowsIsRussianInUtf16) {
    struct Translation {
        WORD language;
        WORD codePage;
    };
    void* table = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &table, &length));
    ASSERT_GE(length, sizeof(Translation));
    const Translation first = *static_cast<const Translation*>(table);
    EXPECT_EQ(first.language, 0x0419);
    EXPECT_EQ(first.codePage, 1200);
}

TEST_F(VersionInfoTest, StringsAreRussian) {
    EXPECT_EQ(value(L"041904b0", L"FileDescription"),
              L"Porog — редактор и пошаговый симулятор сетей пороговых ячеек");
    EXPECT_EQ(value(L"041904b0", L"CompanyName"), L"Разработчики Porog");
    EXPECT_EQ(value(L"041904b0", L"LegalCopyright"), L"© 2026 Разработчики Porog");
    EXPECT_EQ(value(L"041904b0", L"ProductName"), L"Porog");
    EXPECT_EQ(value(L"041904b0", L"OriginalFilename"), L"porog.exe");
    // No English block beside it, which a system in another language could show instead.
    EXPECT_EQ(value(L"040904b0", L"FileDescription"), L"");
}

}  // namespace
}  // namespace porog

int wmain(int argc, wchar_t** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1) porog::programPath = argv[1];
    return RUN_ALL_TESTS();
}
