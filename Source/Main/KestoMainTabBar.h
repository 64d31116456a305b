#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "Source/Main/KestoTabBarButton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionHomeOperationVo.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

inline constexpr double KestoMainTabBarHeight = 49;

// The five tab buttons at the bottom of the tab container, with their titles, the
// personal tab's red dot and the brand tab's "new" mark. It lays the buttons out evenly,
// gives each its pictures (the shipped ones, or the promotion's icons once every one of
// them is in the picture cache) and draws a hairline along its top edge. What a press
// does, the label colours and the background are the container's. Main thread.
class KestoMainTabBar : public platform::View {
public:
    static std::shared_ptr<KestoMainTabBar> make(const platform::Rect& frame);
    KestoMainTabBar(MakeKey key, const platform::Rect& frame);
    ~KestoMainTabBar() override;

    // In bar order: home, category, brand, points mall, personal centre.
    const std::shared_ptr<KestoTabBarButton>& homeButton() const { return buttons_[0]; }
    const std::shared_ptr<KestoTabBarButton>& saunterButton() const { return buttons_[1]; }
    const std::shared_ptr<KestoTabBarButton>& brandButton() const { return buttons_[2]; }
    const std::shared_ptr<KestoTabBarButton>& pointButton() const { return buttons_[3]; }
    const std::shared_ptr<KestoTabBarButton>& personalButton() const { return buttons_[4]; }
    const std::shared_ptr<platform::Label>& homeLable() const { return labels_[0]; }
    const std::shared_ptr<platform::Label>& categoryLable() const { return labels_[1]; }
    const std::shared_ptr<platform::Label>& brandLable() const { return labels_[2]; }
    const std::shared_ptr<platform::Label>& pointLable() const { return labels_[3]; }
    const std::shared_ptr<platform::Label>& personalLable() const { return labels_[4]; }
    const std::array<std::shared_ptr<KestoTabBarButton>, 5>& buttons() const { return buttons_; }
    const std::array<std::shared_ptr<platform::Label>, 5>& labels() const { return labels_; }
    const std::shared_ptr<platform::ImageView>& firstOrderMark() const { return firstOrderMark_; }
    const std::shared_ptr<platform::ImageView>& brandMark() const { return brandMark_; }
    std::shared_ptr<platform::Layer> lineLayer() const { return lineLayer_.lock(); }
    // Address of each promotion icon -> 0 not yet cached, 1 cached.
    const platform::DictionaryPtr& tabImageDict() const { return tabImageDict_; }

    void layoutSubviews() override;
    // Registers the promotion's icons and fetches those not in the cache.
    void loadPromotionHomeTabImages();
    // Every registered icon is cached (NO when none is registered).
    bool tabBarImagesDidLoad() const;
    // A finished download: its flag is set, and once all are there the bar lays out.
    void backgroundServiceDownImageNotify(const platform::Value& userInfo);
    static void resetTabButtonStyle(
        platform::Button& button, const platform::ImagePtr& image, const platform::ImagePtr& selectedImage);

    // The shipped pictures: (normal, selected) addresses in bar order.
    static const std::array<std::array<const char*, 2>, 5>& shippedPictures();
    // The stored promotion-home reply, parsed afresh.
    static std::shared_ptr<KestoPromotionHomeOperationVo> savedPromotion();

private:
    void awakeFromNib();
    // As above for a promotion already read; the icons found in the cache go into `found`
    // by address, so one layout reads each of them once.
    void loadPromotionHomeTabImages(
        const KestoPromotionHomeOperationVo& promotion, std::map<std::string, platform::ImagePtr>& found);

    std::array<std::shared_ptr<KestoTabBarButton>, 5> buttons_;
    std::array<std::shared_ptr<platform::Label>, 5> labels_;
    std::shared_ptr<platform::ImageView> firstOrderMark_;
    std::shared_ptr<platform::ImageView> brandMark_;
    std::weak_ptr<platform::Layer> lineLayer_;
    platform::DictionaryPtr tabImageDict_ = platform::makeDictionary();
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
