#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The kinds of crash the reporter can catch, as a bit mask.
enum CrashKind : unsigned {
    CrashKindMachException = 1, // none on this system: faults arrive as signals
    CrashKindSignal = 2,
    CrashKindCppException = 4, // an uncaught C++ exception
    CrashKindObjectException = 8, // none on this system: the object runtime throws C++ exceptions
    CrashKindMainThreadDeadlock = 16, // not watched for
    CrashKindUserReported = 32,
};

// One stored report: what crashed, when, the stack at the time and the owner's values.
struct CrashReport {
    std::string path; // the report's file
    std::string identifier;
    double time = 0; // seconds since 1970
    std::string process;
    int processId = 0;
    std::string kind; // "signal", "exception" or "user"
    int signal = 0;
    std::uint64_t address = 0; // the faulting address of a signal, 0 when none
    std::uint64_t pc = 0; // the instruction a signal interrupted, 0 when none
    std::string name; // "SIGSEGV", the exception's type, or the user's name
    std::string reason;
    std::vector<std::string> frames; // the raw frames, "file(symbol+offset) [address]"
    std::vector<std::string> modules; // the code mappings at the time, as /proc/self/maps lists them
    std::map<std::string, std::string> userInfo;
};

// A stored file that was not a whole report: it is skipped and deleted.
struct CrashReportError {
    std::string path;
    std::string reason;
};

// Records crashes of this process as report files in a folder under the sandbox, to be
// read at a later start. The crash-time path only writes with async-signal-safe calls;
// everything else runs on the caller's thread.
class CrashReporter {
public:
    static CrashReporter& shared();

    // The mask of CrashKind values to catch; set before install.
    void setHandledKinds(unsigned kinds) { kinds_ = kinds; }
    unsigned handledKinds() const { return kinds_; }
    // A value written into each report's user section at crash time.
    void setUserValue(const std::string& key, const std::string& value);
    // Where reports go; by default "CrashReports" in the sandbox's caches.
    std::string folder() const;
    void setFolder(std::string folder) { folder_ = std::move(folder); }

    // Installs the handlers for the handled kinds; false when the folder cannot be made.
    bool install();
    bool isInstalled() const { return installed_; }

    bool hasPendingCrashReport() const { return !pendingCrashReports().empty(); }
    // Oldest first. A file that is not a whole report (cut short by the crash, garbled,
    // too large) is deleted and kept as an error record instead.
    std::vector<CrashReport> pendingCrashReports() const;
    // The error records of the files dropped so far; taking them empties the list.
    std::vector<CrashReportError> takeReadErrors() const;
    bool purgePendingCrashReport(const CrashReport& report);
    void purgePendingCrashReports();
    // Writes a report for a crash the app itself decided on, without ending the process.
    std::optional<CrashReport> reportUserCrash(const std::string& name, const std::string& reason);

    // The report as the platform's crash text: header, exception, the crashed thread's
    // frames numbered (each raw frame beside its function, file and line where the file's
    // symbols tell them), then the user section.
    static std::string renderText(const CrashReport& report);
    // nullopt with the reason when the file is not a whole report.
    static std::optional<CrashReport> readReport(const std::string& path, std::string* reason = nullptr);

    // The caller's stack, one symbolicated line per frame, the caller's own frame first.
    static std::vector<std::string> callStackSymbols(int maxFrames);

private:
    // Readies the crash-time writer: the folder, and the report lines known in advance.
    bool prepare() const;

    unsigned kinds_ = CrashKindSignal | CrashKindCppException;
    std::string folder_;
    std::map<std::string, std::string> userValues_;
    bool installed_ = false;
    mutable std::vector<CrashReportError> readErrors_;
};

} // namespace platform
