#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoHome/Home/KestoSearchTopBarVCL.h"
#include "platform/foundation/NotificationCenter.h"

class KestoPromotionHomeButton;
class QKImageView;

// The bar over the promotion home: the sale's picture for this screen class, or the logo
// without one, and the tag button that opens the search. 64 points high from system 7 on,
// reaching under the status bar, its search bar 20 points down. Main thread.
class KestoPromotionHomeTopVCL : public KestoSearchTopBarVCL {
public:
    static constexpr const char* storyboardName = "KestoPromotionHome";
    static constexpr const char* storyboardIdentifier = "KestoPromotionHomeTopVCL";
    static void registerClass();

    explicit KestoPromotionHomeTopVCL(MakeKey key);
    ~KestoPromotionHomeTopVCL() override;

    // The bar's height on this system: 64 from system 7 on, 44 below.
    static double barHeight();
    // The sale's picture address for this screen and system; none for a screen of no
    // phone class.
    static std::optional<std::string> backgroundPicture(const class KestoPromotionHomePictureVo& picture);

    const std::shared_ptr<QKImageView>& bgImageView() const { return bgImageView_; }
    std::shared_ptr<QKImageView> quillaImageView() const { return quillaImageView_.lock(); }
    const std::shared_ptr<KestoPromotionHomeButton>& promotionButton() const { return promotionButton_; }

    // The screen loads page 1: the background follows the stored info.
    void loadItems() override { refreshTopBgView(); }
    void refreshTopBgView();

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

protected:
    double searchBarTop() const override;

private:
    void styleBar();

    std::shared_ptr<QKImageView> bgImageView_;
    std::weak_ptr<QKImageView> quillaImageView_;
    std::shared_ptr<KestoPromotionHomeButton> promotionButton_;
    platform::ObserverToken changeObserver_ {};
};
