#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Button;
class Font;
} // namespace platform
class KestoHeartWishBVO;
class KestoHeartWishCountLabel;
class QKButton;

inline constexpr int KestoHeartWishSelectMarkTag = 128;

// One wish bubble: the bordered word button, the select mark at its top left for the edit
// mode and the red count badge at its top right. Main thread.
class KestoHeartWishView : public platform::View {
public:
    static std::shared_ptr<KestoHeartWishView> make(const platform::Rect& frame = {});
    KestoHeartWishView(MakeKey key, const platform::Rect& frame);

    const std::shared_ptr<QKButton>& selectImageView() const { return selectImageView_; }
    const std::shared_ptr<platform::Button>& wishButton() const { return wishButton_; }
    const std::shared_ptr<KestoHeartWishCountLabel>& heartWishCountLabel() const
    {
        return heartWishCountLabel_;
    }
    const std::string& wishCount() const { return wishCount_; }
    std::shared_ptr<KestoHeartWishBVO> wishVo() const { return wishVo_.lock(); }
    bool editStatus() const { return editStatus_; }

    void resetObjectVo(const std::shared_ptr<KestoHeartWishBVO>& wish);
    void editModel(bool edit);
    // Selected: red border and the ticked mark; otherwise grey and the empty mark.
    void showSelected(bool selected);
    void layoutSubviews() override;

    // Goods were found for the wish: it has a badge and opens a search.
    static bool isReached(const KestoHeartWishBVO* wish);
    // The text on one line within the height ("" measured as a space), at least 18 wide.
    static platform::Size dynamicWidth(
        double height, const platform::Font& font, const std::optional<std::string>& text);

private:
    std::shared_ptr<QKButton> selectImageView_;
    std::shared_ptr<platform::Button> wishButton_;
    std::shared_ptr<KestoHeartWishCountLabel> heartWishCountLabel_;
    std::string wishCount_;
    std::weak_ptr<KestoHeartWishBVO> wishVo_;
    bool editStatus_ = false;
};
