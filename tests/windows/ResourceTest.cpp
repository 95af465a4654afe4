// SPDX-License-Identifier: GPL-3.0-or-later
// The resource file as Windows reads it back from an executable that compiled it in, the way the
// program itself does: a window program (no console), the icon Explorer shows, and the version
// information of its Properties page.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// A null name yields the module of the running executable, so the tests inspect the very binary
// they are linked into. The handle doubles as the image's load address, which the header test
// relies on, and needs no release.
HMODULE Self() {
    return GetModuleHandleW(nullptr);
}

// Reads the version block from the executable's file on disk. Every failure ends in an empty
// vector, which the caller must rule out before querying it.
std::vector<unsigned char> OwnVersionInfo() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A return equal to the buffer size means the path was cut short, so it counts as a failure
    // too.
    if (length == 0 || length == MAX_PATH) return {};
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<unsigned char> info(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, info.data())) return {};
    return info;
}

// A missing string comes back empty, so a comparison with the expected text fails instead of
// reading a null pointer. The query returns a pointer into info, and the result is a copy that no
// longer depends on it.
std::wstring VersionString(std::vector<unsigned char> &info, const std::wstring &name) {
    void *value = nullptr;
    UINT length = 0;
    const std::wstring key = L"\\StringFileInfo\\000004B0\\" + name;
    if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0) return {};
    return std::wstring(static_cast<const wchar_t *>(value));
}

TEST(WindowsResource, IsAWindowProgram) {
    const auto *base = reinterpret_cast<const unsigned char *>(Self());
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    ASSERT_EQ(dos->e_magic, IMAGE_DOS_SIGNATURE);
    // The new header's offset is relative to the image base, and is read only once the DOS
    // signature has matched.
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    ASSERT_EQ(nt->Signature, IMAGE_NT_SIGNATURE);
    EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
}

TEST(WindowsResource, CarriesTheProjectsVersion) {
    std::vector<unsigned char> info = OwnVersionInfo();
    ASSERT_FALSE(info.empty());
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    ASSERT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // MAKELONG takes the low word first, hence minor before major: version 1.2 gives 0x00010002.
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(VBJ_VERSION_MINOR, VBJ_VERSION_MAJOR)));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    const std::string version = VBJ_VERSION;
    // Widening char by char is exact only for plain ASCII text.
    const std::wstring wideVersion(version.begin(), version.end());
    EXPECT_EQ(VersionString(info, L"ProductVersion"), wideVersion);
    EXPECT_EQ(VersionString(info, L"FileVersion"), wideVersion);
    EXPECT_EQ(VersionString(info, L"ProductName"), L"Vornak Black Jack");
    EXPECT_EQ(VersionString(info, L"OriginalFilename"), L"vornak-blackjack.exe");
}

TEST(WindowsResource, HoldsTheIconAtTheSizesExplorerAsksFor) {
    // The first icon group is the one Explorer shows for the file.
    HRSRC group = FindResourceW(Self(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    ASSERT_NE(group, nullptr);
    auto *directory = static_cast<BYTE *>(LockResource(LoadResource(Self(), group)));
    ASSERT_NE(directory, nullptr);
    for (int size : {16, 32, 48, 256}) {
        SCOPED_TRACE(size);
        // This picks the closest match, not necessarily an exact one, so the dimensions are
        // checked below.
        const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(id, 0);
        HRSRC image = FindResourceW(Self(), MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3)); // RT_ICON
        ASSERT_NE(image, nullptr);
        const auto *bytes = static_cast<const unsigned char *>(LockResource(LoadResource(Self(), image)));
        const DWORD length = SizeofResource(Self(), image);
        // Each image is a PNG of exactly the size asked for.
        ASSERT_GT(length, 24u);
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(bytes) + 1, 3), "PNG");
        // PNG stores integers big-endian: bytes 0, 0, 1, 0 give 1 << 8 = 256. Width starts at byte
        // 16, after the 8-byte signature and the chunk's length and type; height follows at 20 and
        // ends at 23, within the length checked above.
        const auto dimension = [&](int at) {
            return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
        };
        EXPECT_EQ(dimension(16), size);
        EXPECT_EQ(dimension(20), size);
    }
}

} // namespace
