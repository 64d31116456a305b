#include "platform/foundation/OpenedLibrary.h"

#include <zlib.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

#define ZLIB_TEST_CALLS(X) X(zlibVersion) X(crc32)

struct ZlibCalls {
    ZLIB_TEST_CALLS(KESTO_LIBRARY_CALL)
    bool find(void* library)
    {
        ZLIB_TEST_CALLS(KESTO_FIND_LIBRARY_CALL)
        return true;
    }
};

// The same calls from a library no system has.
struct AbsentLibraryCalls : ZlibCalls { };

// A library that is there but lacks one of the calls asked for.
struct MissingCallCalls {
    ZLIB_TEST_CALLS(KESTO_LIBRARY_CALL)
    void* absent = nullptr;
    bool find(void* library)
    {
        ZLIB_TEST_CALLS(KESTO_FIND_LIBRARY_CALL)
        absent = ::dlsym(library, "kesto_no_such_call");
        return absent != nullptr;
    }
};

TEST(OpenedLibraryTest, CallsAreFoundOnceOrNotAtAll)
{
    const ZlibCalls* zlib = platform::openedLibrary<ZlibCalls>("libz.so.1");
    ASSERT_TRUE(zlib);
    EXPECT_EQ(std::string(zlib->zlibVersion()).substr(0, 2), "1.");
    const char* text = "abc";
    EXPECT_EQ(zlib->crc32(0, reinterpret_cast<const Bytef*>(text), uInt(std::strlen(text))), 0x352441c2u);
    // Opened once for the process: the same calls again.
    EXPECT_EQ(platform::openedLibrary<ZlibCalls>("libz.so.1"), zlib);

    EXPECT_EQ(platform::openedLibrary<AbsentLibraryCalls>("libkesto-absent.so.0"), nullptr);
    EXPECT_EQ(platform::openedLibrary<MissingCallCalls>("libz.so.1"), nullptr);
}

} // namespace
