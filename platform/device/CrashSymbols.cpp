#include "platform/device/CrashSymbols.h"

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <fcntl.h>
#include <gelf.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

#include "platform/device/CrashReporter.h"

namespace platform {

namespace {

struct Mapping {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint64_t offset = 0;
    std::string path;
};

std::optional<Mapping> parseMapping(const std::string& line)
{
    Mapping mapping;
    char perms[8] = {};
    int pathAt = -1;
    if (std::sscanf(line.c_str(), "%" SCNx64 "-%" SCNx64 " %7s %" SCNx64 " %*s %*s %n", &mapping.start,
            &mapping.end, perms, &mapping.offset, &pathAt)
            < 4
        || pathAt < 0 || mapping.end <= mapping.start)
        return std::nullopt;
    mapping.path = line.substr(std::size_t(pathAt));
    if (mapping.path.empty() || mapping.path.front() != '/') return std::nullopt; // no file
    return mapping;
}

// The address in "... [0x1234]".
std::optional<std::uint64_t> frameAddress(const std::string& frame)
{
    const std::size_t open = frame.rfind("[0x");
    if (open == std::string::npos) return std::nullopt;
    char* end = nullptr;
    const std::uint64_t address = std::strtoull(frame.c_str() + open + 1, &end, 16);
    if (!end || *end != ']') return std::nullopt;
    return address;
}

std::string demangled(const char* name)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

int noFileByBuildId(Dwfl_Module*, void**, const char*, Dwarf_Addr, char**, Elf**)
{
    return -1;
}

int noSeparateDebugInfo(
    Dwfl_Module*, void**, const char*, Dwarf_Addr, const char*, const char*, GElf_Word, char**)
{
    return -1;
}

// Where the file's address 0 was loaded, from one piece of its code mapped at start from
// offset in the file. A segment's addresses and file offsets differ by its own amount (nothing
// with some linkers, a page or more with others), read from the file's program headers.
std::optional<std::uint64_t> loadBias(const Mapping& mapping)
{
    const int fd = ::open(mapping.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::uint64_t> bias;
    elf_version(EV_CURRENT);
    if (Elf* elf = elf_begin(fd, ELF_C_READ, nullptr)) {
        const std::uint64_t page = std::uint64_t(::sysconf(_SC_PAGESIZE));
        std::size_t count = 0;
        if (elf_getphdrnum(elf, &count) == 0) {
            for (std::size_t i = 0; i < count && !bias; ++i) {
                GElf_Phdr header;
                // The pieces kept are code; a read-only neighbour may share their first page.
                if (!gelf_getphdr(elf, int(i), &header) || header.p_type != PT_LOAD || !(header.p_flags & PF_X))
                    continue;
                const std::uint64_t first = header.p_offset & ~(page - 1);
                if (mapping.offset < first || mapping.offset >= header.p_offset + header.p_filesz) continue;
                bias = mapping.start - (header.p_vaddr + mapping.offset - header.p_offset);
            }
        }
        elf_end(elf);
    }
    ::close(fd);
    return bias;
}

struct DwflDeleter {
    void operator()(Dwfl* dwfl) const { dwfl_end(dwfl); }
};

} // namespace

std::vector<std::string> symbolicateFrames(const CrashReport& report)
{
    std::vector<std::string> symbols(report.frames.size());
    std::vector<Mapping> mappings;
    for (const std::string& line : report.modules)
        if (auto mapping = parseMapping(line)) mappings.push_back(std::move(*mapping));
    if (mappings.empty()) return symbols;
    // Only the files some frame lies in are opened, each once, at the first piece a frame
    // lies in.
    std::map<std::string, std::uint64_t> used; // where each file's address 0 was loaded
    for (const std::string& frame : report.frames) {
        const auto address = frameAddress(frame);
        for (const Mapping& mapping : mappings)
            if (address && *address >= mapping.start && *address < mapping.end && !used.count(mapping.path))
                used.emplace(mapping.path, loadBias(mapping).value_or(mapping.start - mapping.offset));
    }

    // Only what the named files hold themselves: the standard lookups of files by build id
    // and of separate debug files may ask a debuginfod server over the network, which a
    // start must never wait for.
    static const Dwfl_Callbacks callbacks
        = {noFileByBuildId, noSeparateDebugInfo, dwfl_offline_section_address, nullptr};
    std::unique_ptr<Dwfl, DwflDeleter> dwfl(dwfl_begin(&callbacks));
    if (!dwfl) return symbols;
    dwfl_report_begin(dwfl.get());
    for (const auto& [path, base] : used)
        dwfl_report_elf(dwfl.get(), path.c_str(), path.c_str(), -1, base, true); // base is the bias
    dwfl_report_end(dwfl.get(), nullptr, nullptr);

    for (std::size_t i = 0; i < report.frames.size(); ++i) {
        const auto address = frameAddress(report.frames[i]);
        if (!address) continue;
        // A return address points after its call: look up the call itself. The first
        // frame and the instruction a signal interrupted are exact.
        const bool exact = i == 0 || *address == report.pc;
        const Dwarf_Addr pc = exact ? *address : *address - 1;
        Dwfl_Module* module = dwfl_addrmodule(dwfl.get(), pc);
        if (!module) continue;
        GElf_Off offset = 0;
        GElf_Sym symbol;
        const char* name = dwfl_module_addrinfo(module, pc, &offset, &symbol, nullptr, nullptr, nullptr);
        if (!name) continue;
        char hex[32];
        std::snprintf(hex, sizeof hex, " + 0x%" PRIx64, std::uint64_t(offset));
        std::string text = demangled(name) + hex;
        if (Dwfl_Line* line = dwfl_module_getsrc(module, pc)) {
            int number = 0;
            if (const char* file = dwfl_lineinfo(line, nullptr, &number, nullptr, nullptr, nullptr)) {
                std::string where = file;
                const std::size_t slash = where.rfind('/');
                if (slash != std::string::npos) where = where.substr(slash + 1);
                text += " (" + where + ":" + std::to_string(number) + ")";
            }
        }
        symbols[i] = std::move(text);
    }
    return symbols;
}

} // namespace platform
