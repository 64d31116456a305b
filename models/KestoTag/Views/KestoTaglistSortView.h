#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Button;
}
class KestoTagListPriceButton;

// The four sort buttons under the filter bar: default, sales, price (each tap reverses,
// shown by an arrow picture) and newest. It keeps no order of its own: it forwards taps
// to its target and shows the order it is told. Main thread.
class KestoTaglistSortView : public platform::View {
public:
    using Action = std::function<void()>;

    // The bar as its nib lays it out.
    static std::shared_ptr<KestoTaglistSortView> loadFromNib();
    explicit KestoTaglistSortView(MakeKey key, const platform::Rect& frame = {});

    std::shared_ptr<platform::Button> defaultBtn() const { return defaultBtn_.lock(); }
    std::shared_ptr<KestoTagListPriceButton> priceBtn() const { return priceBtn_.lock(); }
    std::shared_ptr<platform::Button> soldCountBtn() const { return soldCountBtn_.lock(); }
    std::shared_ptr<platform::Button> salesVolumeBtn() const { return salesVolumeBtn_.lock(); }
    std::shared_ptr<platform::View> selectBg() const { return selectBg_.lock(); }

    // The target is held strongly (it is the list model, which outlives no screen).
    void styleSet(std::shared_ptr<void> target, Action actDefault, Action salesVolume, Action actPrice,
        Action actSoldCount);
    // Highlights the button of the order; an unknown order changes nothing.
    void styleReset(const std::optional<std::string>& order);
    void styleResetAndPicInitial(const std::optional<std::string>& order);

    static constexpr const char* priceNone = "bundle://v6_price_order_iconC.png";
    static constexpr const char* priceAscending = "bundle://v6_price_order_iconB.png";
    static constexpr const char* priceDescending = "bundle://v6_price_order_iconA.png";

    void layoutSubviews() override;

private:
    void setPricePicture(const char* url);

    std::weak_ptr<platform::Button> defaultBtn_;
    std::weak_ptr<KestoTagListPriceButton> priceBtn_;
    std::weak_ptr<platform::Button> soldCountBtn_;
    std::weak_ptr<platform::Button> salesVolumeBtn_;
    std::weak_ptr<platform::View> vLineOne_;
    std::weak_ptr<platform::View> vLineTwe_;
    std::weak_ptr<platform::View> vLineThree_;
    std::weak_ptr<platform::View> selectBg_;
    std::shared_ptr<void> target_;
};
