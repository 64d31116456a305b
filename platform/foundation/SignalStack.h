#pragma once

namespace platform {

// Gives the calling thread an alternate signal stack when it has none, so that a handler
// installed with SA_ONSTACK still runs once the thread's own stack is used up. A stack set
// by someone else (a sanitizer runtime) is kept. Released when the thread ends. The main
// thread calls it at start; every thread the platform starts calls it first.
void ensureAlternateSignalStack();

} // namespace platform
