// The built libwnaspi32.so through its four exported entry points, loaded
// from beside this test as the bus loads it. The image list is set before
// the library is loaded, since it finds its devices then.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "scsi/AspiRecords.h"

namespace {

std::string BesideExecutable(const std::string& name)
{
    char path[PATH_MAX];
    // readlink does not end the path with a NUL byte, so the returned length builds the string,
    // and one byte is kept spare. On failure the bare name is returned, and dlopen then searches
    // its usual library path for it.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return name;
    std::string self(path, static_cast<size_t>(length));
    // Keeps everything up to and including the last slash: "/x/tests/run" gives "/x/tests/" +
    // name. With no slash, rfind's npos plus one wraps to 0, so only the name is left.
    return self.substr(0, self.rfind('/') + 1) + name;
}

class ProviderLibrary : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempFolder>();
        WriteFile(*s_folder / "one.img", PatternBytes(4 * 512, 5));
        WriteFile(*s_folder / "two.iso", PatternBytes(2048, 6));
        // Both paths are joined by a colon in this order; target 1 in the read test below is the
        // second one, two.iso.
        const std::string images = (*s_folder / "one.img") + ":" + (*s_folder / "two.iso");
        setenv("WNASPI32_IMAGES", images.c_str(), 1);
        // RTLD_NOW resolves every symbol at load. A failed load leaves s_library null, and each
        // test then stops on its first assertion with dlerror's text.
        s_library = dlopen(BesideExecutable("libwnaspi32.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    static void TearDownTestSuite()
    {
        if (s_library != nullptr)
            dlclose(s_library);
        s_library = nullptr;
        // The folder is removed only after dlclose, so the images exist for as long as the library
        // stays loaded.
        s_folder.reset();
    }

    template <typename Function>
    static Function Entry(const char* name)
    {
        // dlsym gives null for a name the library does not export, which is what the export test
        // checks for each of the four.
        return reinterpret_cast<Function>(dlsym(s_library, name));
    }

    static inline void* s_library = nullptr;
    static inline std::unique_ptr<TempFolder> s_folder;
};

}  // namespace

TEST_F(ProviderLibrary, ExportsTheFourEntryPoints)
{
    ASSERT_NE(s_library, nullptr) << dlerror();
    EXPECT_NE(Entry<GetASPI32SupportInfoFn>("GetASPI32SupportInfo"), nullptr);
    EXPECT_NE(Entry<SendASPI32CommandFn>("SendASPI32Command"), nullptr);
    EXPECT_NE(Entry<GetASPI32BufferFn>("GetASPI32Buffer"), nullptr);
    EXPECT_NE(Entry<FreeASPI32BufferFn>("FreeASPI32Buffer"), nullptr);
}

TEST_F(ProviderLibrary, ServesTheImagesNamedWhenItWasLoaded)
{
    ASSERT_NE(s_library, nullptr) << dlerror();
    const uint32_t support = Entry<GetASPI32SupportInfoFn>("GetASPI32SupportInfo")();
    // The status sits above the low byte, and the low byte holds the number of host adapters; at
    // least one is expected.
    EXPECT_EQ(support >> 8, SS_COMP);
    EXPECT_GE(support & 0xFF, 1u);

    ASPI32BUFF buffer{};
    buffer.AB_BufLen = ASPI_BUFFER_SIZE;
    ASSERT_NE(Entry<GetASPI32BufferFn>("GetASPI32Buffer")(&buffer), 0);

    SRB_ExecSCSICmd srb;
    std::memset(&srb, 0, sizeof(srb));
    srb.SRB_Cmd = SC_EXEC_SCSI_CMD;
    srb.SRB_Flags = SRB_DIR_IN | SRB_EVENT_NOTIFY;
    srb.SRB_Target = 1;
    srb.SRB_BufLen = 2048;
    srb.SRB_BufPointer = buffer.AB_BufPointer;
    srb.SRB_SenseLen = SENSE_LEN;
    srb.SRB_CDBLen = 10;
    // READ(10): operation code 0x28, logical block 0 in bytes 2 to 5, and a transfer length of one
    // block in bytes 7 and 8.
    const uint8_t read[10] = {0x28, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    std::memcpy(srb.CDBByte, read, sizeof(read));
    EXPECT_EQ(Entry<SendASPI32CommandFn>("SendASPI32Command")(&srb), SS_COMP);
    EXPECT_EQ(std::vector<uint8_t>(buffer.AB_BufPointer, buffer.AB_BufPointer + 2048),
              PatternBytes(2048, 6));

    EXPECT_EQ(Entry<FreeASPI32BufferFn>("FreeASPI32Buffer")(&buffer), 1);
}
