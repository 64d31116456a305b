#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform {

// Puts bytes into the object storage with an upload token; the storage names the object.
// The bytes go as a multipart POST to the upload host (the field "token", then the file
// part "file"), with no retry. The one report comes on the main run loop with the HTTP
// status (0 when the transfer failed) and the reply's JSON dictionary (empty when the
// body is no JSON object). The uploader keeps itself alive until it has reported, so its
// caller may let go of it at once. Main thread.
class ObjectStorageUploader : public Object {
public:
    using Completion = std::function<void(int status, const Value& reply)>;

    static std::shared_ptr<ObjectStorageUploader> make(std::string uploadHost);

    // Once per uploader; a second put reports status 0 at once (on the run loop).
    void put(const Data& data, const std::string& token, Completion completion);

    const std::string& uploadHost() const { return uploadHost_; }

protected:
    explicit ObjectStorageUploader(std::string uploadHost)
        : uploadHost_(std::move(uploadHost))
    {
    }

private:
    std::string uploadHost_;
    bool started_ = false;
};

} // namespace platform
