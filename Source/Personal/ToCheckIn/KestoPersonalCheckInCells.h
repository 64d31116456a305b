#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
class RichTextLabel;
} // namespace platform

// The earn-points rows of the check-in page: a title on the left, a hairline inset by 15.
class KestoCheckInRowCell : public KestoBaseCell {
public:
    explicit KestoCheckInRowCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Subtitle,
        std::string reuseIdentifier = "");
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    void layoutSubviews() override;

protected:
    // A points label at its optimum size widened by 15, its right edge 25 from the cell's
    // right edge, centred vertically.
    static void placeReward(platform::RichTextLabel& label, platform::Size cell);

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ImageView> indicatorImageView_;
};

// "赚更多积分" with its "积分说明" button.
class KestoEarnScoreWithSubtitleCell : public KestoCheckInRowCell {
public:
    explicit KestoEarnScoreWithSubtitleCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Subtitle,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 45; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoEarnScoreWithSubtitleCell"); }
    const std::shared_ptr<platform::Button>& pointsIntroductionButton() const
    {
        return pointsIntroductionButton_;
    }
    // The item's subtitle, at the button's place; hidden while the button already says it.
    const std::shared_ptr<platform::Label>& subTitleLabel() const { return subTitleLabel_; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Button> pointsIntroductionButton_;
    std::shared_ptr<platform::Label> subTitleLabel_;
};

class KestoPersonalEarnScoreCell : public KestoCheckInRowCell {
public:
    using KestoCheckInRowCell::KestoCheckInRowCell;
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 44; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoPersonalEarnScoreCell"); }
    void setObject(std::shared_ptr<platform::Object> object) override;
};

// The invitation row: gift icon, title, reward in rich text, arrow.
class KestoPersonalInviteFriendsCell : public KestoCheckInRowCell {
public:
    explicit KestoPersonalInviteFriendsCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Subtitle,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 45; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoPersonalInviteFriendsCell"); }
    // The reward text: the item's, or the configured reward in red.
    static std::string rewardMarkup(const std::optional<std::string>& itemText);
    const std::shared_ptr<platform::RichTextLabel>& addScoreLabel() const { return addScoreLabel_; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ImageView> leftIconImageView_;
    std::shared_ptr<platform::RichTextLabel> addScoreLabel_;
};

// A follow-us task row: its title and the points the follow gives.
class KestoFollowingUsCell : public KestoCheckInRowCell {
public:
    explicit KestoFollowingUsCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Subtitle,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 46; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoFollowingUsCell"); }
    const std::shared_ptr<platform::RichTextLabel>& scoreLabel() const { return scoreLabel_; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::RichTextLabel> scoreLabel_;
    std::shared_ptr<platform::ImageView> followWayImageView_;
};
