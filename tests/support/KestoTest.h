#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "platform/store/StoreError.h"
#include "tests/support/TempSandbox.h"

// The base of every test that touches process-wide state: each test starts and ends with
// fresh singletons and default device settings, runs in its own temporary sandbox, and
// collects the store errors it causes instead of printing them. A fixture that overrides
// SetUp or TearDown calls these first (SetUp) or last (TearDown).
class KestoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The store errors reported since SetUp (or the last clear), oldest first.
    std::vector<platform::StoreErrorRecord> storeErrors() const;
    void clearStoreErrors();
    // Ends the test's process-wide state as a restart would, keeping the sandbox: posted
    // work runs, then every singleton goes.
    void restart();

    TempSandbox sandbox;

private:
    mutable std::mutex errorsMutex_;
    std::vector<platform::StoreErrorRecord> storeErrors_;
};
