// Set-Cookie fields and the persisted cookie file from arbitrary bytes: the first line is
// a reply's address, every further line a Set-Cookie field, and the whole input is also
// read as the cookie file at start. Nothing may crash, and what is kept must be sendable.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/net/CookieStorage.h"

namespace {

std::string scratchFile()
{
    static const std::string path = [] {
        std::string pattern = "/tmp/kesto-cookie-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern + "/Cookies.plist";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string path = scratchFile();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    platform::CookieStorage jar(path);
    (void)jar.cookies();

    std::size_t end = input.find('\n');
    const std::string url(input.substr(0, end));
    while (end != std::string_view::npos) {
        std::size_t start = end + 1;
        end = input.find('\n', start);
        jar.setCookieFromHeader(input.substr(start, end == std::string_view::npos ? end : end - start), url);
    }
    for (const auto& cookie : jar.cookiesForURL(url)) {
        if (cookie.name.empty() || cookie.path.empty() || cookie.path[0] != '/') std::abort();
    }
    (void)jar.cookieHeaderForURL(url);
    (void)jar.cookieHeaderForURL("https://www.example.com/");
    std::filesystem::remove(path);
    return 0;
}
