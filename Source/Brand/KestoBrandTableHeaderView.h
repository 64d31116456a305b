#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Label;
}
class KestoBrandItem;
class QKImageView;

// The brand's summary at the top of its deal list: logo and name, then the sale's title,
// or its lowest discount and price when it has none. The "KestoBrandTableHeaderView" nib
// places the views; the header lays nothing out itself.
class KestoBrandTableHeaderView : public platform::View {
public:
    static constexpr const char* nibName = "KestoBrandTableHeaderView";
    static constexpr double height = 60;

    static std::shared_ptr<KestoBrandTableHeaderView> make(const platform::Rect& frame = {});
    using platform::View::View;
    static void registerNib();

    std::weak_ptr<QKImageView> iconImageView;
    std::weak_ptr<platform::Label> titleLabel;
    std::weak_ptr<platform::Label> discountLabel;
    std::weak_ptr<platform::Label> descLabel;
    std::weak_ptr<platform::Label> lowPriceLabel;

    void setItem(const std::shared_ptr<KestoBrandItem>& item);
    void setStyle();
};
