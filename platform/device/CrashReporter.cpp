/*
 * Turns a crash of the process into a text report on disk and reads such reports back at a later
 * start. prepare() copies the folder and the lines known in advance into the file-wide crashTime;
 * the signal and terminate handlers then go through writeCrashReport(), which takes them from
 * there, so prepare() has to come first. On the way back pendingCrashReports() walks the folder,
 * readReport() parses one file at a time, and a report that is not whole is deleted and noted in
 * readErrors_. The writer's labels and the parser's prefixes are one format kept in two places:
 * change them together.
 */
#include "platform/device/CrashReporter.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <libunwind.h>
#include <signal.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>
#include <utility>

#include "platform/device/CrashSymbols.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SignalStack.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// install() hooks each of these. A signal added here needs its case in signalName() too, or its
// reports carry the name "SIGNAL".
constexpr int caughtSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
// Bounds the walk when a runaway recursion has left thousands of frames. A frame line takes at
// most 21 bytes ("[0x", 16 digits, "]" and the newline), so the section stays under 128 * 21 =
// 2688 bytes.
constexpr int maxFrames = 128;
constexpr std::uintmax_t maxReportBytes = 1 << 20;

// Everything the crash-time path needs, prepared at install: it must not allocate.
struct CrashTime {
    char folder[4096] = {};
    char header[8192] = {}; // process, pid and the user section as report lines
    // Stays 0 until prepare() has run; the writer then adds no header lines.
    std::size_t headerLength = 0;
};
// At file scope because a signal handler is handed no pointer of ours. Each prepare() overwrites
// it with the current folder and user values.
CrashTime crashTime;

// Returns literals, so the handler can call it without allocating. The result becomes the report's
// name, which renderText() prints as the exception type.
const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    case SIGTRAP:
        return "SIGTRAP";
    default:
        return "SIGNAL";
    }
}

// Signal-safe text building into a fixed buffer.
struct Line {
    // Not terminated: only the first length bytes mean anything. The add functions stop at 1023
    // bytes, which leaves one free for the zero that writeCrashReport() puts behind a path.
    char text[1024];
    std::size_t length = 0;
    // A null part adds nothing, and text that does not fit is cut without notice.
    void add(const char* part)
    {
        for (; part && *part && length + 1 < sizeof text; ++part)
            text[length++] = *part;
    }
    void add(long long number)
    {
        // The digits come out last first and are then copied in reverse: -42 gives '2', '4' here
        // and "-42" in the text. 24 places are ample, as a 64-bit value has at most 20 digits.
        char digits[24];
        int n = 0;
        const bool negative = number < 0;
        // Negated as unsigned, since the smallest long long has no positive counterpart: its
        // magnitude 9223372036854775808 fits only the unsigned type.
        unsigned long long value = negative ? 0ULL - static_cast<unsigned long long>(number) : number;
        // do-while, so that 0 still yields one digit.
        do {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value && n < 23);
        if (negative) add("-");
        while (n > 0 && length + 1 < sizeof text)
            text[length++] = digits[--n];
    }
    void addHex(std::uint64_t value)
    {
        // Four bits per digit, so 16 places hold any 64-bit value. There is no padding: 0x1f3 is
        // stored as '3', 'f', '1' and added as "0x1f3", and 0 becomes "0x0".
        char digits[16];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value & 15];
            value >>= 4;
        } while (value && n < 16);
        add("0x");
        while (n > 0 && length + 1 < sizeof text)
            text[length++] = digits[--n];
    }
};

void writeAll(int fd, const char* text, std::size_t length)
{
    // One ::write may take only a part, say 3000 of 8192 bytes, so the loop goes on from where it
    // stopped. On an error it gives up, and the caller is not told.
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0) return;
        text += written;
        length -= std::size_t(written);
    }
}

// Copies the lines of /proc/self/maps that map code, so the next start can tell which file
// each frame's address lies in; only read and write.
void copyExecutableMappings(int out)
{
    const int in = ::open("/proc/self/maps", O_RDONLY);
    if (in < 0) return;
    char buffer[4096];
    // Lives outside the read loop because a mapping line can begin in one buffer and end in the
    // next.
    Line line;
    // Set when a line does not fit. Such a line is left out whole, as a shortened path would name
    // another file.
    bool overlong = false;
    auto flush = [&] {
        // "start-end perms offset dev inode path": the fourth character of perms is x.
        const char* space = static_cast<const char*>(std::memchr(line.text, ' ', line.length));
        // In "1000-2000 r-xp 0 ..." the space is at index 9 and space[1] to space[4] are "r-xp",
        // so space[3] is the execute flag. The length check comes first so that a short line is
        // not read past its end.
        if (!overlong && space && std::size_t(space - line.text) + 4 < line.length && space[3] == 'x') {
            // There is room for this newline: the loop below stores a character only while length
            // + 2 is below the buffer's size.
            line.text[line.length++] = '\n';
            writeAll(out, line.text, line.length);
        }
        line.length = 0;
        overlong = false;
    };
    for (ssize_t got; (got = ::read(in, buffer, sizeof buffer)) > 0;) {
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n')
                flush();
            else if (line.length + 2 < sizeof line.text)
                line.text[line.length++] = buffer[i];
            else
                overlong = true;
        }
    }
    // The last line, in case no newline ended it.
    if (line.length) flush();
    ::close(in);
}

// The seconds and nanoseconds in a report's name "crash-S-N-P" (zeros when it has none).
std::pair<long long, long long> instantOfName(const std::string& name)
{
    long long seconds = 0, nanoseconds = 0;
    // "crash-100-95000000-7" gives {100, 95000000}; the process id is left unread.
    if (std::sscanf(name.c_str(), "crash-%lld-%lld", &seconds, &nanoseconds) != 2) return {0, 0};
    return {seconds, nanoseconds};
}

// The stack as frame lines "[0xaddress]", the innermost first: from the instruction a
// signal interrupted when there is its context, else from the caller. Local unwinding
// only reads memory and the loaded files' unwind tables, so it is safe in a handler.
static_assert(std::is_same_v<unw_context_t, ucontext_t>, "the unwinder starts from a machine context");

void writeFrames(int fd, void* signalContext)
{
    unw_cursor_t cursor;
    // Declared out here, not in the branch that fills it, because the cursor goes on reading it
    // through every step below.
    unw_context_t here;
    int started = -1;
    // The signal-frame flag tells the unwinder that the first address is the interrupted
    // instruction itself and not a return address, which it would look up one byte earlier.
    if (signalContext) {
        // The unwinder's context is the signal's machine context (and the one getcontext
        // fills), so nothing of the unwinder's base library is needed.
        started = unw_init_local2(&cursor, static_cast<unw_context_t*>(signalContext), UNW_INIT_SIGNAL_FRAME);
    } else if (getcontext(&here) == 0) {
        started = unw_init_local(&cursor, &here);
    }
    // The frames section then stays empty, which readReport() accepts.
    if (started < 0) return;
    for (int n = 0; n < maxFrames; ++n) {
        unw_word_t ip = 0;
        if (unw_get_reg(&cursor, UNW_REG_IP, &ip) < 0 || ip == 0) return;
        Line line;
        line.add("[");
        line.addHex(ip);
        line.add("]\n");
        writeAll(fd, line.text, line.length);
        // 0 means the outermost frame was reached, a negative value that unwinding failed. The
        // frames written so far stand in both cases.
        if (unw_step(&cursor) <= 0) return;
    }
}

// Writes one report with async-signal-safe calls only. The file gets its ".report" name
// only once whole, so a crash while writing leaves a ".part" file, which the next start
// drops.
void writeCrashReport(const char* kind, int signal, std::uint64_t address, std::uint64_t pc, const char* name,
    const char* reason, void* signalContext = nullptr)
{
    struct timespec now { };
    clock_gettime(CLOCK_REALTIME, &now);
    Line path;
    path.add(crashTime.folder);
    path.add("/crash-");
    path.add(static_cast<long long>(now.tv_sec));
    path.add("-");
    path.add(static_cast<long long>(now.tv_nsec));
    path.add("-");
    path.add(static_cast<long long>(getpid()));
    // Copied before the suffix is added, so the two names differ only in their ending and the
    // rename stays within one folder.
    Line part = path;
    path.add(".report");
    path.text[path.length] = 0;
    part.add(".part");
    part.text[part.length] = 0;
    // Mode 0600 keeps the report, which holds the user values, to the file's owner.
    const int fd = ::open(part.text, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    // All keyed lines must come before "frames:", because the parser looks for no keys after it.
    Line head;
    head.add("kind: ");
    head.add(kind);
    head.add("\nsignal: ");
    head.add(static_cast<long long>(signal));
    head.add("\naddress: ");
    head.addHex(address);
    head.add("\npc: ");
    head.addHex(pc);
    head.add("\nname: ");
    head.add(name);
    head.add("\nreason: ");
    head.add(reason);
    head.add("\ntime: ");
    head.add(static_cast<long long>(now.tv_sec));
    head.add("\n");
    writeAll(fd, head.text, head.length);
    writeAll(fd, crashTime.header, crashTime.headerLength);
    // The lengths here and below are counted by hand, newline included: "frames:\n" is 8 bytes,
    // "modules:\n" 9 and "end\n" 4. Change them with the text.
    writeAll(fd, "frames:\n", 8);
    writeFrames(fd, signalContext);
    writeAll(fd, "modules:\n", 9);
    copyExecutableMappings(fd);
    // Last on purpose: readReport() takes a file without this line as cut short.
    writeAll(fd, "end\n", 4);
    ::close(fd);
    ::rename(part.text, path.text);
}

// The instruction the signal interrupted, or 0 where this system's context is not known.
std::uint64_t interruptedPc(void* context)
{
    if (!context) return 0;
    const auto* state = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return std::uint64_t(state->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return std::uint64_t(state->uc_mcontext.pc);
#else
    (void)state;
    return 0;
#endif
}

void onSignal(int signal, siginfo_t* info, void* context)
{
    const auto address = info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
    // Passing the context makes the frames start at the interrupted instruction instead of in this
    // handler.
    writeCrashReport("signal", signal, address, interruptedPc(context), signalName(signal), "", context);
    // Once: the default action ends the process with the signal.
    struct sigaction fallback { };
    // Has to precede the raise, which would otherwise run this handler again and write a second
    // report.
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    // The signal is blocked while its own handler runs, so this one takes effect on return. The
    // parent then sees the true signal in the wait status.
    raise(signal);
}

void onTerminate()
{
    // These stand when terminate was called with no exception in flight.
    const char* name = "std::terminate";
    const char* reason = "";
    // Declared outside the try block because reason points into it until the report is written.
    std::string what;
    if (auto current = std::current_exception()) {
        // The ABI's mangled name, such as "St13runtime_error"; it is stored as it is.
        if (const std::type_info* type = abi::__cxa_current_exception_type()) name = type->name();
        try {
            // Rethrowing is how the object is reached to ask for what(). A thrown value that is no
            // std::exception, such as an int, lands in the second catch and leaves the reason
            // empty.
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            what = error.what();
            reason = what.c_str();
        } catch (...) {
        }
    }
    // There is no signal context here, so the frames begin in the writer itself and the handler's
    // frames come before those of the code that failed.
    writeCrashReport("exception", SIGABRT, 0, 0, name, reason);
    // The abort that follows is this crash, not another.
    signal(SIGABRT, SIG_DFL);
    std::abort();
}

// The caller has already matched the key; only its length counts here. "pid: 42" with "pid: "
// gives "42".
std::string valueOf(const std::string& line, std::string_view key)
{
    return line.substr(key.size());
}

// In UTC with the fraction dropped: 100 becomes "1970-01-01 00:01:40 +0000".
std::string isoTime(double seconds)
{
    const std::time_t whole = std::time_t(seconds);
    std::tm utc {};
    gmtime_r(&whole, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &utc);
    return text;
}

} // namespace

CrashReporter& CrashReporter::shared()
{
    static CrashReporter reporter;
    return reporter;
}

void CrashReporter::setUserValue(const std::string& key, const std::string& value)
{
    // A value set after install() reaches a crash report only once prepare() runs again, so set
    // values first. A repeated key replaces its value.
    userValues_[key] = value;
}

std::string CrashReporter::folder() const
{
    return folder_.empty() ? Sandbox::cachesPath() + "/CrashReports" : folder_;
}

bool CrashReporter::prepare() const
{
    const std::string dir = folder();
    std::error_code error;
    // The error is not looked at, since the next line asks what matters: whether the folder is
    // there now.
    fs::create_directories(dir, error);
    if (!fs::is_directory(dir) || dir.size() + 64 >= sizeof crashTime.folder) return false;
    std::memcpy(crashTime.folder, dir.c_str(), dir.size() + 1);

    std::ostringstream header;
    std::string process = "kesto";
    // "kesto" stays only when the system's name for the process cannot be opened.
    if (std::ifstream comm("/proc/self/comm"); comm) std::getline(comm, process);
    header << "process: " << process << "\npid: " << getpid() << "\n";
    // The "user." prefix keeps the app's keys apart from the report's own: a key "pid" is written
    // as "user.pid: ..." and does not replace the process id.
    for (const auto& [key, value] : userValues_)
        header << "user." << key << ": " << value << "\n";
    const std::string text = header.str().substr(0, sizeof crashTime.header - 1);
    std::memcpy(crashTime.header, text.c_str(), text.size() + 1);
    crashTime.headerLength = text.size();
    return true;
}

bool CrashReporter::install()
{
    // Comes before any handler is set, so a false return leaves the process's crash handling as it
    // was.
    if (!prepare()) return false;

    // The unwinder reads the loaded files' tables on first use: do that now, not inside a
    // crash. The handler runs on the alternate stack, so a stack overflow is caught too.
    {
        unw_context_t here;
        unw_cursor_t cursor;
        if (getcontext(&here) == 0 && unw_init_local(&cursor, &here) == 0)
            for (int n = 0; n < 4 && unw_step(&cursor) > 0; ++n) { }
    }
    ensureAlternateSignalStack();

    // Just two bits of the mask have an effect here. The default 2 | 4 = 6 sets both; with 4 alone
    // the signals keep their present handling.
    if (kinds_ & CrashKindSignal) {
        struct sigaction action { };
        action.sa_sigaction = onSignal;
        // SA_SIGINFO is what gives onSignal() the fault address and the context. SA_ONSTACK moves
        // it to the alternate stack, as an overflowed stack has no room for a handler.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (int signal : caughtSignals)
            sigaction(signal, &action, nullptr);
    }
    if (kinds_ & CrashKindCppException) std::set_terminate(onTerminate);
    installed_ = true;
    return true;
}

// One pass in two modes: keyed lines in any order up to "frames:", then raw lines up to "end".
// Unknown keyed lines are skipped, and of a repeated key the last value wins.
std::optional<CrashReport> CrashReporter::readReport(const std::string& path, std::string* reason)
{
    auto fail = [reason](const char* why) -> std::optional<CrashReport> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return fail("not readable");
    // Real reports are a few kilobytes; anything far larger is not one of ours.
    if (size > maxReportBytes) return fail("too large");
    std::ifstream in(path);
    if (!in) return fail("not readable");
    CrashReport report;
    report.path = path;
    // The file name without ".report"; the sort in pendingCrashReports() reads its nanoseconds
    // from it.
    report.identifier = fs::path(path).stem().string();
    bool inFrames = false;
    bool inModules = false;
    bool sawEnd = false;
    for (std::string line; std::getline(in, line);) {
        // Even an empty line after "end" refuses the file; the newline that closes "end" does not
        // count as one.
        if (sawEnd) return fail("text after its end");
        if (inFrames || inModules) {
            // Ends either section, so a report without modules is still whole.
            if (line == "end")
                sawEnd = true;
            else if (inFrames && line == "modules:")
                inFrames = false, inModules = true;
            else if (!line.empty())
                (inFrames ? report.frames : report.modules).push_back(line);
            // Keeps a frame or module line that happens to begin like a key, say "name: ", from
            // being read as one.
            continue;
        }
        if (line == "frames:") {
            inFrames = true;
        } else if (line.rfind("kind: ", 0) == 0) {
            report.kind = valueOf(line, "kind: ");
        } else if (line.rfind("signal: ", 0) == 0) {
            report.signal = std::atoi(valueOf(line, "signal: ").c_str());
        } else if (line.rfind("address: ", 0) == 0) {
            // Base 16 also accepts the "0x" that addHex() writes: "0x10" gives 16.
            report.address = std::strtoull(valueOf(line, "address: ").c_str(), nullptr, 16);
        } else if (line.rfind("pc: ", 0) == 0) {
            report.pc = std::strtoull(valueOf(line, "pc: ").c_str(), nullptr, 16);
        } else if (line.rfind("name: ", 0) == 0) {
            report.name = valueOf(line, "name: ");
        } else if (line.rfind("reason: ", 0) == 0) {
            report.reason = valueOf(line, "reason: ");
        } else if (line.rfind("time: ", 0) == 0) {
            report.time = std::atof(valueOf(line, "time: ").c_str());
        } else if (line.rfind("process: ", 0) == 0) {
            report.process = valueOf(line, "process: ");
        } else if (line.rfind("pid: ", 0) == 0) {
            report.processId = std::atoi(valueOf(line, "pid: ").c_str());
        } else if (line.rfind("user.", 0) == 0) {
            // Split at the first ": ", so a value may contain more of them: "user.a: b: c" gives
            // key "a" and value "b: c". 5 is the length of "user.".
            const std::size_t colon = line.find(": ");
            if (colon != std::string::npos)
                report.userInfo[line.substr(5, colon - 5)] = line.substr(colon + 2);
        }
    }
    if (report.kind != "signal" && report.kind != "exception" && report.kind != "user")
        return fail("no kind of crash");
    if (!sawEnd) return fail("cut short");
    return report;
}

// Although const, it deletes broken files and adds to readErrors_, and so does
// hasPendingCrashReport(), which calls it.
std::vector<CrashReport> CrashReporter::pendingCrashReports() const
{
    std::vector<CrashReport> reports;
    std::vector<fs::path> dropped;
    std::error_code error;
    auto drop = [&](const fs::path& file, std::string reason) {
        std::fprintf(stderr, "crash reporter: dropped %s: %s\n", file.c_str(), reason.c_str());
        readErrors_.push_back({file.string(), std::move(reason)});
        dropped.push_back(file);
    };
    // With the error argument a missing folder gives an empty walk, and so no reports, instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(folder(), error)) {
        const fs::path file = entry.path();
        if (file.extension() == ".part") {
            drop(file, "cut short while being written");
            continue;
        }
        if (file.extension() != ".report") continue;
        std::string reason;
        if (auto report = readReport(file.string(), &reason))
            reports.push_back(std::move(*report));
        else
            drop(file, reason);
    }
    // Removed after the walk, which must not see its folder change.
    for (const fs::path& file : dropped)
        fs::remove(file, error);
    // The time is whole seconds; within one, the name's nanoseconds tell the order. They
    // are not zero-padded, so they compare as numbers, not as text.
    std::sort(reports.begin(), reports.end(), [](const CrashReport& a, const CrashReport& b) {
        // Equal seconds fall to the name: 95000000 comes before 120000000 as a number, though "9"
        // sorts after "1" as text. The whole identifier settles what is still equal.
        if (a.time != b.time) return a.time < b.time;
        const auto ia = instantOfName(a.identifier), ib = instantOfName(b.identifier);
        return ia != ib ? ia < ib : a.identifier < b.identifier;
    });
    return reports;
}

std::vector<CrashReportError> CrashReporter::takeReadErrors() const
{
    return std::exchange(readErrors_, {});
}

bool CrashReporter::purgePendingCrashReport(const CrashReport& report)
{
    std::error_code error;
    // Also false when the file is already gone.
    return fs::remove(report.path, error);
}

void CrashReporter::purgePendingCrashReports()
{
    for (const CrashReport& report : pendingCrashReports())
        purgePendingCrashReport(report);
}

std::optional<CrashReport> CrashReporter::reportUserCrash(const std::string& name, const std::string& reason)
{
    // Run again here so that the report has the latest user values, and so that it works without
    // install().
    if (!prepare()) return std::nullopt;
    // The writer returns nothing, so the new report is found as the one path missing from this
    // earlier list. The list must be taken before writing.
    const auto before = pendingCrashReports();
    writeCrashReport("user", 0, 0, 0, name.c_str(), reason.c_str());
    for (const CrashReport& report : pendingCrashReports()) {
        const bool known = std::any_of(
            before.begin(), before.end(), [&](const CrashReport& old) { return old.path == report.path; });
        if (!known) return report;
    }
    // Reached when the writer could not create its file.
    return std::nullopt;
}

std::string CrashReporter::renderText(const CrashReport& report)
{
    std::ostringstream out;
    out << "Incident Identifier: " << report.identifier << "\n";
    out << "Process:         " << report.process << " [" << report.processId << "]\n";
    out << "Date/Time:       " << isoTime(report.time) << "\n";
    out << "OS Version:      Linux\n\n";
    if (report.kind == "signal") {
        out << "Exception Type:  " << report.name << "\n";
        out << "Exception Codes: " << report.signal;
        // The stream stays in hexadecimal until told otherwise; without std::dec frame 10 below
        // would be numbered "a".
        if (report.address) out << " at 0x" << std::hex << report.address << std::dec;
        out << "\n";
    } else {
        out << "Exception Type:  " << (report.kind == "user" ? "user reported" : "uncaught exception")
            << "\n";
        out << "Exception Name:  " << report.name << "\n";
        out << "Exception Reason: " << report.reason << "\n";
    }
    // A fixed heading: it reads "Thread 0" whichever thread crashed.
    out << "\nThread 0 Crashed:\n";
    // Indexed beside the frames below, so it must have an entry for each of them, an empty one
    // where no name was found.
    const std::vector<std::string> symbols = symbolicateFrames(report);
    for (std::size_t i = 0; i < report.frames.size(); ++i) {
        out << i << "  " << report.frames[i];
        if (!symbols[i].empty()) out << "  " << symbols[i];
        out << "\n";
    }
    if (!report.userInfo.empty()) {
        out << "\nApplication Specific Information:\n";
        for (const auto& [key, value] : report.userInfo)
            out << key << ": " << value << "\n";
    }
    return out.str();
}

std::vector<std::string> CrashReporter::callStackSymbols(int maxFrames)
{
    // One slot more than asked for, because the first is this function's own: 3 gives 4 slots and
    // at most 3 lines. A negative count becomes 0 and yields no lines.
    std::vector<void*> frames(std::size_t(std::clamp(maxFrames, 0, 256)) + 1);
    const int count = ::backtrace(frames.data(), int(frames.size()));
    std::vector<std::string> lines;
    char** symbols = ::backtrace_symbols(frames.data(), count);
    if (!symbols) return lines;
    for (int i = 1; i < count; ++i) // frames[0] is this function
        lines.emplace_back(symbols[i]);
    // The strings lie in the same block as the array, so this single free releases them all, after
    // they have been copied.
    std::free(symbols);
    return lines;
}

} // namespace platform
