#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Button;
}

// The footer under the history: a red "清除历史记录" button inset 10 points all round.
class KestoSearchHomeBottomView : public platform::View {
public:
    static std::shared_ptr<KestoSearchHomeBottomView> make(const platform::Rect& frame);
    KestoSearchHomeBottomView(MakeKey key, const platform::Rect& frame);

    const std::shared_ptr<platform::Button>& clearButton() const { return clearButton_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Button> clearButton_;
};
