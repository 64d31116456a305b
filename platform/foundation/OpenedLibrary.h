#pragma once

#include <dlfcn.h>

#include <cstdio>

// A system library opened the first time it is needed, not linked: a program that never
// needs it does not load it and the libraries under it at its start. The calls are a
// struct of function pointers named and typed as the library's header declares them:
//
//     #define LIBRARY_CALLS(X) X(lib_open) X(lib_close)
//     struct LibraryCalls {
//         LIBRARY_CALLS(KESTO_LIBRARY_CALL)
//         bool find(void* library) { LIBRARY_CALLS(KESTO_FIND_LIBRARY_CALL) return true; }
//     };
//     const LibraryCalls* calls = platform::openedLibrary<LibraryCalls>("liblib.so.1");
#define KESTO_LIBRARY_CALL(name) decltype(&::name) name = nullptr;
#define KESTO_FIND_LIBRARY_CALL(name)                                                                  \
    if (!(name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name)))) return false;

namespace platform {

// The calls of the library (its file name, as the loader finds it), opened once for the
// process; null, with the reason on stderr, when it cannot be opened or lacks a call.
template <typename Calls>
const Calls* openedLibrary(const char* fileName)
{
    static const Calls* opened = [fileName]() -> const Calls* {
        void* library = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
        static Calls calls;
        if (library && calls.find(library)) return &calls;
        std::fprintf(stderr, "%s could not be loaded: %s\n", fileName, library ? "a call is missing" : ::dlerror());
        return nullptr;
    }();
    return opened;
}

} // namespace platform
