/*
 * Fetches pictures through the shared URL cache and builds labels that are already in their
 * parent, so callers may keep weak pointers to them.
 */
#include "Source/Point/KestoPointViews.h"

#include "framework/Core/QKURLCache.h"

using namespace platform;

ImagePtr KestoPointViews::bundlePicture(const std::string& address)
{
    return QKURLCache::sharedCache()->imageForURL(address);
}

std::shared_ptr<Label> KestoPointViews::label(View& parent, Rect frame, double size, Color color)
{
    auto made = Label::make(frame);
    made->setFont(Font::systemFont(size));
    made->setTextColor(color);
    made->setBackgroundColor(Color::clear());
    parent.addSubview(made);
    return made;
}
