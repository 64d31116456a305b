#pragma once

#include <memory>

#include "framework/QKUI/ImageView/QKImageView.h"

namespace platform {
class Button;
}

// The floating bar of a deal list: the guarantee button over the layout switch, both
// 32 x 32 on the bar's picture.
class KestoGuaranteeView : public QKImageView {
public:
    static std::shared_ptr<KestoGuaranteeView> make(const platform::Rect& frame = {});
    KestoGuaranteeView(MakeKey key, const platform::Rect& frame);

    const std::shared_ptr<platform::Button>& guaranteeButton() const { return guaranteeButton_; }
    const std::shared_ptr<platform::Button>& switchButton() const { return switchButton_; }

private:
    std::shared_ptr<platform::Button> guaranteeButton_;
    std::shared_ptr<platform::Button> switchButton_;
};
