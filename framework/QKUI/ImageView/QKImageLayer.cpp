/*
 * Copies the owning view's default picture and content mode into the layer.
 */
#include "framework/QKUI/ImageView/QKImageLayer.h"

#include "framework/QKUI/ImageView/QKImageView.h"

void QKImageLayer::display()
{
    auto view = override.lock();
    if (!view) return;
    setContents(view->defaultImage());
    setContentsGravity(view->contentMode());
}
