/*
 * Creates a fresh folder, points the process-wide sandbox root at it and puts the earlier root
 * back at the end. Nested instances must therefore end in reverse order of creation.
 */
#include "tests/support/TempSandbox.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"

TempSandbox::TempSandbox()
{
    std::string pattern = "/tmp/kesto-sandbox-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable buffer.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("TempSandbox: mkdtemp failed");
    path_ = pattern;
    previousRoot_ = platform::Sandbox::configuredRoot();
    platform::Sandbox::setRoot(path_);
    platform::UserDefaults::resetStandard();
}

TempSandbox::~TempSandbox()
{
    platform::UserDefaults::resetStandard();
    platform::Sandbox::setRoot(previousRoot_);
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempSandbox::file(std::string_view relative) const
{
    return path_ + "/" + std::string(relative);
}
