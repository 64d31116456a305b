#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/ImageView.h"

namespace platform {

// Plays the frames of GIF bytes, each for its own delay on the run loop's clock; a still
// or broken GIF shows what decodes of it. Main thread.
class GifImageView : public ImageView {
public:
    static std::shared_ptr<GifImageView> make(const Rect& frame);
    GifImageView(MakeKey key, const Rect& frame);

    // Decodes the bytes and starts playing them; empty or undecodable bytes show nothing.
    void setData(const Data& data);
    const ImagePtr& picture() const { return picture_; }
    // From the first frame again.
    void startGif();
    // Stays on the first frame.
    void stopGif();
    bool isGifAnimating() const { return playing_; }

private:
    ImagePtr picture_;
    bool playing_ = false;
};

} // namespace platform
