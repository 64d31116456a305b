#pragma once

#include <memory>

#include "platform/ui/View.h"

class KestoOrderBVO;
namespace platform {
class Label;
class RichTextLabel;
} // namespace platform

// The detail's total-price bar: "总金额:" and the order's total in points and yuan, under a
// hairline. Main thread.
class KestoOrderDetailTotalPriceView : public platform::View {
public:
    static constexpr const char* lineLayerName = "KestoOrderDetailTotalPriceViewLine";

    static std::shared_ptr<KestoOrderDetailTotalPriceView> make(const platform::Rect& frame = {});
    KestoOrderDetailTotalPriceView(MakeKey key, const platform::Rect& frame);

    const std::shared_ptr<platform::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<platform::RichTextLabel>& priceContentLabel() const { return priceContentLabel_; }
    // Fills the bar from the record (nothing loaded: "￥0").
    void resetFrame(const std::shared_ptr<KestoOrderBVO>& order);

private:
    std::shared_ptr<platform::Label> priceLabel_;
    std::shared_ptr<platform::RichTextLabel> priceContentLabel_;
};
