// The region file from arbitrary bytes: read as the address screens read it, then the
// province looked up from a GPS city the first line names. A file that reads is
// all-or-nothing, and the lookup always names a province. Nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "framework/Core/QKFileUtil.h"
#include "fuzz/FuzzSandbox.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressCityVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = [] {
        fuzzSandbox("region-file-fuzz");
        return QKFileUtil::getBaseDir() + "/" + AddressCityFileName;
    }();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    const auto regions = KestoAddressManageService::readRegions();
    for (const auto& region : regions)
        if (!region || !region->cityId || !region->name || !region->parentId || !region->pinyin) std::abort();
    const std::string city(input.substr(0, input.find('\n')));
    const auto [province, located] = KestoAddressManageService::locate(regions, city);
    if (!province || !located || !province->cityId) std::abort();
    return 0;
}
