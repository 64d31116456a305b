#pragma once

#include <memory>

#include "framework/QKUI/Vendor/RefreshTable/RefreshTableHeaderView.h"

namespace platform {
class ImageView;
}
class KestoActivityIndicatorView;

// The app's skin of the pull-to-refresh header: an up arrow (or the app's picture
// spinner) beside the status text, centred as one group, a tip picture above it in the
// background, and a refresh-ok picture with the finish message that stays while the
// table slides back. Main thread.
class KestoRefreshTableHeaderView : public RefreshTableHeaderView {
public:
    static std::shared_ptr<KestoRefreshTableHeaderView> make(const platform::Rect& frame);
    explicit KestoRefreshTableHeaderView(MakeKey key, const platform::Rect& frame = {});

    std::shared_ptr<platform::ImageView> tipImageView() const { return tipImageView_.lock(); }

    void setStateForDefaultStyle(int state) override;
    void layoutSubviews() override;
    void refreshScrollViewDataSourceDidFinishedLoading(platform::ScrollView& scrollView) override;

protected:
    // The skin's views; subclasses made with their own make() call it.
    void build();
    void startActivity() override;
    void stopActivity() override;
    void setActivityIndicatorStyle(int style) override;

private:
    void placeTipImage();
    std::shared_ptr<KestoActivityIndicatorView> spinner() const;

    std::weak_ptr<platform::ImageView> tipImageView_;
};
