#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"

class QKImageView;
class QKVFilterBarArrowView;

// One button of the filter bar. Its kind decides its pictures and how title and picture
// sit: 0 a plain title (disabled), 1 a title with an arrow, 2 an icon at the left,
// 3 a title with a picture, 4 a picture only, 5 a title at the right, 6 a tag icon, the
// title and an arrow. Other kinds are laid out as 1.
class QKVFilterItemButton : public platform::Button {
public:
    static std::shared_ptr<QKVFilterItemButton> make(const platform::Rect& frame = {});
    explicit QKVFilterItemButton(MakeKey key, const platform::Rect& frame = {});

    const std::shared_ptr<QKVFilterBarArrowView>& arrowView() const { return arrowView_; }
    int filterButtonType() const { return filterButtonType_; }
    void setFilterButtonType(int type) { filterButtonType_ = type; }
    const std::optional<std::string>& selectedBigImg() const { return selectedBigImg_; }
    void setSelectedBigImg(std::optional<std::string> url) { selectedBigImg_ = std::move(url); }
    const std::optional<std::string>& normalBigImg() const { return normalBigImg_; }
    void setNormalBigImg(std::optional<std::string> url) { normalBigImg_ = std::move(url); }
    const std::shared_ptr<QKImageView>& tagView() const { return tagView_; }

    // Kinds whose pictures come from the item's addresses.
    static bool isImageType(int type) { return type == 2 || type == 3 || type == 4; }
    // Kinds that show the bar's arrows.
    static bool isArrowType(int type) { return type != 0 && type != 5 && !isImageType(type); }

    void layoutSubviews() override;

private:
    std::shared_ptr<QKVFilterBarArrowView> arrowView_;
    int filterButtonType_ = 1;
    std::optional<std::string> selectedBigImg_;
    std::optional<std::string> normalBigImg_;
    std::shared_ptr<QKImageView> tagView_;
};
