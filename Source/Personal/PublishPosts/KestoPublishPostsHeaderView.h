/*
 * Declares the form's top, whose parts are public so that the page can wire and update them.
 */
#pragma once

#include <array>
#include <memory>

#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform
class QKUIPlaceHolderTextView;

// The post form's top: the goods title, four photo slots and the description.
class KestoPublishPostsHeaderView : public platform::View {
public:
    static constexpr double height = 270;
    // Also used by KestoPublishPostsCell for a row that has no picture yet.
    static constexpr const char* emptySlotPicture = "bundle://posts_upload_default@2x.png";
    static constexpr const char* placeholderText = "请输入商品描述，不能少于5个字";

    static std::shared_ptr<KestoPublishPostsHeaderView> make(double width);
    KestoPublishPostsHeaderView(MakeKey key, const platform::Rect& frame);

    std::shared_ptr<platform::Label> titleLabel;
    // Frame and picture of a slot share an index, which is also the page's index for its upload.
    std::array<std::shared_ptr<platform::View>, 4> imageBgViews;
    std::array<std::shared_ptr<platform::ImageView>, 4> uploadImageViews;
    std::shared_ptr<QKUIPlaceHolderTextView> feedbackTextView;

private:
    void build();
};
