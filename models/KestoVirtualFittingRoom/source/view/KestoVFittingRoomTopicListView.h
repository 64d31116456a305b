#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform
class QKImageView;
class KestoVFittingRoomTopicListVo;

// One topic tile: the cover picture, the name under it, the day's red dot and a mask
// button over the whole tile. Keeps copies of the topic's eight fields. Main thread.
class KestoVFittingRoomTopicListView : public platform::View {
public:
    static constexpr const char* defaultPicture = "bundle://vfroom_topic_defualt.png";
    static constexpr const char* redDotPicture = "bundle://home_dot_red@2x.png";

    static std::shared_ptr<KestoVFittingRoomTopicListView> make(const platform::Rect& frame);
    KestoVFittingRoomTopicListView(MakeKey key, const platform::Rect& frame);

    std::int32_t topicId = 0;
    std::optional<std::string> topicName;
    std::optional<std::string> urlOfTopicImage;
    std::optional<std::string> unlock_info;
    std::optional<std::string> unlock_share_info;
    std::optional<std::string> upload_share_info;
    std::optional<std::string> urlOfWeiXin_Pic;
    bool is_today = false;
    std::shared_ptr<KestoVFittingRoomTopicListVo> userData;

    std::shared_ptr<platform::Label> topicNameLabel() const { return topicNameLabel_.lock(); }
    std::shared_ptr<QKImageView> topicImage() const { return topicImage_.lock(); }
    std::shared_ptr<platform::ImageView> haveNewImage() const { return haveNewImage_.lock(); }
    std::shared_ptr<platform::Button> maskButton() const { return maskButton_.lock(); }
    const platform::Rect& imageViewRect() const { return imageViewRect_; }

    // A new record of the tile's eight fields.
    std::shared_ptr<KestoVFittingRoomTopicListVo> topicRecord() const;

    void layoutSubviews() override;
    void prepareForReuse();

private:
    void build();

    std::shared_ptr<platform::View> content_;
    std::weak_ptr<platform::Label> topicNameLabel_;
    std::weak_ptr<QKImageView> topicImage_;
    std::weak_ptr<platform::ImageView> haveNewImage_;
    std::weak_ptr<platform::Button> maskButton_;
    platform::Rect imageViewRect_;
};
