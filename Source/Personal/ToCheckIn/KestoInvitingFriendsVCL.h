#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"

namespace platform {
class Button;
class ImageView;
class RichTextLabel;
class ScrollView;
class View;
} // namespace platform

// Invite friends: the user's invitation code of this month with how a friend uses it and
// what it earns; a long press on the code copies it, the button opens the share sheet
// with the invitation content. Main thread.
class KestoInvitingFriendsVCL : public KestoTableVCL {
public:
    static constexpr const char* storyboardName = "KestoInvitingFriendsVCL";
    static constexpr const char* identifier = "KestoInvitingFriendsVCL";
    static constexpr int invitationShareType = 9;
    static void registerClass();
    explicit KestoInvitingFriendsVCL(MakeKey key);

    std::string invitingCode() const;
    static std::string convactScale(std::int64_t value, std::int64_t base);
    // The two text blocks for a code and the configured reward.
    static std::string firstBlockMarkup(const std::string& code);
    static std::string secondBlockMarkup(const std::optional<std::string>& reward);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    platform::Rect getLoadingRect() override;
    void tapToDumplicateTheCode();
    void invitingFriendsToRegister();
    void openSharePage(int channel);
    void toLoginPage();

    const std::shared_ptr<platform::ImageView>& topImageView() const { return topImageView_; }
    const std::shared_ptr<platform::ScrollView>& backgroundScrollView() const
    {
        return backgroundScrollView_;
    }
    const std::shared_ptr<platform::View>& firstImageView() const { return firstImageView_; }
    const std::shared_ptr<platform::RichTextLabel>& invitingFriendsFirstLabel() const { return firstLabel_; }
    const std::shared_ptr<platform::RichTextLabel>& invitingFriendsSecondLabel() const
    {
        return secondLabel_;
    }
    const std::shared_ptr<platform::Button>& inviteBtn() const { return inviteBtn_; }
    const std::shared_ptr<platform::View>& copyArea() const { return copyArea_; }

private:
    std::shared_ptr<platform::ImageView> topImageView_;
    std::shared_ptr<platform::ScrollView> backgroundScrollView_;
    std::shared_ptr<platform::View> firstImageView_;
    std::shared_ptr<platform::RichTextLabel> firstLabel_;
    std::shared_ptr<platform::RichTextLabel> secondLabel_;
    std::shared_ptr<platform::Button> inviteBtn_;
    std::shared_ptr<platform::View> copyArea_;
};
