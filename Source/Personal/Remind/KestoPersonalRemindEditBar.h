#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Button;
}

// The edit bar over the right part of a navigation bar: "全选", "删除" and "取消" laid from
// the right edge leftwards, each as wide as its title plus 10 points. Main thread.
class KestoPersonalRemindEditBar : public platform::View {
public:
    static std::shared_ptr<KestoPersonalRemindEditBar> make(const platform::Rect& frame);
    KestoPersonalRemindEditBar(MakeKey key, const platform::Rect& frame);

    std::shared_ptr<platform::Button> allButton() const { return allButton_.lock(); }
    std::shared_ptr<platform::Button> deleteButton() const { return deleteButton_.lock(); }
    std::shared_ptr<platform::Button> cancelButton() const { return cancelButton_.lock(); }

    void layoutSubviews() override;
    // The three buttons' taps (touch up inside), under the owner's key.
    void setActions(std::function<void(platform::Button&)> all, std::function<void()> remove,
        std::function<void()> cancel, const void* owner);
    // Takes every edit bar out of the view's subviews.
    static void removeAll(platform::View& host);

private:
    std::weak_ptr<platform::Button> allButton_;
    std::weak_ptr<platform::Button> deleteButton_;
    std::weak_ptr<platform::Button> cancelButton_;
};
