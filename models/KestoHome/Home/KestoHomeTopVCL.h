#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoHome/Home/KestoSearchTopBarVCL.h"
#include "platform/foundation/NotificationCenter.h"

namespace platform {
class Button;
class GifImageView;
} // namespace platform

class KestoHomeTopModel;
class KestoPromotionButton;
class KestoSearchSuggestionVCL;
class QKImageView;

// The 44-point bar over the home list: the logo (or the sale entrance's animated picture
// in its place), a tag button that opens a search bar with the suggestion table under it,
// and the check-in button with today's points. Main thread.
class KestoHomeTopVCL : public KestoSearchTopBarVCL {
public:
    static constexpr const char* storyboardName = "KestoHome";
    static constexpr const char* storyboardIdentifier = "KestoHomeTopVCL";
    static constexpr double barHeight = 44;
    static constexpr double promotionWidth = 135;
    static void registerClass();

    explicit KestoHomeTopVCL(MakeKey key);
    ~KestoHomeTopVCL() override;

    std::shared_ptr<platform::Button> signButton() const { return signButton_.lock(); }
    std::shared_ptr<QKImageView> quillaImageView() const { return quillaImageView_.lock(); }
    const std::shared_ptr<platform::GifImageView>& gifImageView() const { return gifImageView_; }
    const std::shared_ptr<KestoPromotionButton>& promotionButton() const { return promotionButton_; }
    bool showPromotionGif() const { return showPromotionGif_; }
    const std::shared_ptr<KestoHomeTopModel>& topModel() const { return topModel_; }

    // Loads the sale entrance and plays its picture.
    void loadItems() override;
    void handlerSign();
    void promotionClick();
    void changeCheckInButtonTitle();
    void settingCheckInButtonTitle(const platform::Notification& notification);
    void createPromotionView();
    void playPromotionGif(const std::optional<platform::Data>& bytes);
    void reloadGifAnimation(const std::optional<platform::Data>& bytes);
    void stopGifAnimation();


    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void addGifImageView();
    void styleBar();

    std::weak_ptr<platform::Button> signButton_;
    std::weak_ptr<QKImageView> quillaImageView_;
    std::shared_ptr<platform::GifImageView> gifImageView_;
    std::shared_ptr<KestoPromotionButton> promotionButton_;
    bool showPromotionGif_ = false;
    std::shared_ptr<KestoHomeTopModel> topModel_;
    platform::ObserverToken checkInObserver_ {};
    platform::ObserverToken gifObserver_ {};
};
