#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform
class KestoSettingButton;

// The personal centre's header: the stretching top picture, the user's picture, name,
// points and grade, the login button for a guest, and the setting and scan buttons. The
// second object of the layout file "KestoPersonalViewCTL"; only the tab screen drives it.
class KestoPersonalHeaderView : public platform::View {
public:
    static constexpr const char* nibName = "KestoPersonalViewCTL";
    // The layout file: the title view, then the header.
    static void registerNib();
    static std::shared_ptr<KestoPersonalHeaderView> make(const platform::Rect& frame = {});
    explicit KestoPersonalHeaderView(MakeKey key);

    void layoutSubviews() override;

    std::shared_ptr<platform::View> mainView;
    std::shared_ptr<platform::ImageView> userInfoImageView;
    std::shared_ptr<platform::Label> scoreLabel;
    std::shared_ptr<platform::Label> gradeLabel;
    std::shared_ptr<platform::ImageView> gradeImageView;
    std::shared_ptr<platform::ImageView> nextImageView;
    std::shared_ptr<platform::Button> loginButton;
    std::shared_ptr<platform::Button> signButton;
    std::shared_ptr<platform::Button> remindButton;
    std::shared_ptr<platform::Label> topNameLabel;
    std::shared_ptr<KestoSettingButton> settingButton;
    std::shared_ptr<KestoSettingButton> scanButton;
    std::shared_ptr<platform::Label> welcomeLabel;
    std::shared_ptr<platform::ImageView> topBackgroundImageView;
    std::shared_ptr<platform::View> topBar;
};

// The title bar of the same layout file; nothing drives it.
class KestoPersonalTitleView : public platform::View {
public:
    static std::shared_ptr<KestoPersonalTitleView> make(const platform::Rect& frame = {});
    explicit KestoPersonalTitleView(MakeKey key);

    std::shared_ptr<platform::Button> settingBtn;
    std::shared_ptr<platform::Button> scanBtn;
    std::shared_ptr<platform::Label> titleLabel;
};
