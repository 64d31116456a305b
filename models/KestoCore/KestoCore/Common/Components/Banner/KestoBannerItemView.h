#pragma once

#include <memory>

#include "framework/QKUI/HScroll/QKUICycleScrollView.h"

class KestoBannerVo;
class QKImageView;

// One page of a banner carousel: the banner's picture inset by pageSpacing left and
// right, on grey, with the placeholder until the picture is there.
class KestoBannerItemView : public QKUICycleScrollSubView {
public:
    static std::shared_ptr<KestoBannerItemView> make(const platform::Rect& frame, double pageSpacing);
    KestoBannerItemView(MakeKey key, const platform::Rect& frame, double pageSpacing);

    const std::shared_ptr<QKImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<KestoBannerVo>& bannerVo() const { return bannerVo_; }
    void setBannerVo(std::shared_ptr<KestoBannerVo> banner) { bannerVo_ = std::move(banner); }
    double pageSpacing() const { return pageSpacing_; }
    void setPageSpacing(double spacing);

    void layoutSubviews() override;

private:
    std::shared_ptr<QKImageView> imageView_;
    std::shared_ptr<KestoBannerVo> bannerVo_;
    double pageSpacing_ = 0;
};

// The reuse identifier of banner pages.
inline constexpr const char* KestoBannerPageIdentifier = "bannerView";
// Pictures of the carousels, read through the URL cache.
inline constexpr const char* KestoBannerPlaceholderImage = "bundle://common_banner_default@2x.png";
inline constexpr const char* KestoBannerActiveDotImage = "bundle://home_dot_white@2x.png";
inline constexpr const char* KestoBannerInactiveDotImage = "bundle://home_dot_red@2x.png";
