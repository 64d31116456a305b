#pragma once

#include <memory>

#include "platform/graphics/Image.h"
#include "platform/ui/PageControl.h"

// A page control whose dots are two pictures: one for the current page, one for the
// others. Setting a picture does not redraw; the next change of the current page does.
class QKPageControlExt : public platform::PageControl {
public:
    static std::shared_ptr<QKPageControlExt> make(const platform::Rect& frame = {});
    explicit QKPageControlExt(MakeKey key, const platform::Rect& frame = {});

    const platform::ImagePtr& activeImage() const { return activeImage_; }
    void setActiveImage(platform::ImagePtr image) { activeImage_ = std::move(image); }
    const platform::ImagePtr& inactiveImage() const { return inactiveImage_; }
    void setInactiveImage(platform::ImagePtr image) { inactiveImage_ = std::move(image); }

    void setCurrentPage(int page) override;
    // Gives each dot its picture; nothing without an active picture or without dots.
    void updateDots();

private:
    platform::ImagePtr activeImage_;
    platform::ImagePtr inactiveImage_;
};
