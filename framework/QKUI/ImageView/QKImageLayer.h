#pragma once

#include <memory>

#include "platform/ui/Layer.h"

class QKImageView;

// The backing layer of an image view: its display shows the view's default picture, so
// the picture follows the view's content mode; without a view it keeps what it holds.
class QKImageLayer : public platform::Layer {
public:
    using Layer::Layer;

    std::weak_ptr<QKImageView> override;

    void display();
};
