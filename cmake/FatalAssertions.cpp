// Linked into every test executable: a failed KESTO_ASSERT aborts the test run there,
// whatever the build type.
#include "platform/foundation/Assert.h"

namespace {

const bool fatalAssertions = (platform::setAssertionsFatal(true), true);

} // namespace
