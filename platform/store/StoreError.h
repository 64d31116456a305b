#pragma once

#include <functional>
#include <string>

namespace platform {

// Something a store could not do, for the error log: a file moved aside, a store that
// could not be opened (or only read-only), a row that did not save.
struct StoreErrorRecord {
    std::string operation; // "open", "recover", "save", "migrate"...
    std::string path; // the store file concerned
    int code = 0; // the store layer's error code, 0 when there is none
    std::string message;
};

// Where store errors go. By default each is written as one line to standard error; the
// error log installs its own handler (nullptr restores the default). Called on the thread
// that met the error.
void setStoreErrorHandler(std::function<void(const StoreErrorRecord&)> handler);
void reportStoreError(const StoreErrorRecord& record);

} // namespace platform
