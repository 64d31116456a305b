/*
 * Chooses the tab pictures again at every layout and keeps the titles, marks and hairline in place
 * around them. layoutSubviews starts from the shipped pictures; while the saved promotion is on,
 * it registers the promotion's icons in tabImageDict_ and swaps them in only as a complete set. An
 * icon the picture cache lacks goes to the background service, whose finish notification sets that
 * icon's flag and, once no flag is 0, runs the layout again. The constructor builds the subviews
 * and subscribes to that notification; the destructor unsubscribes.
 */
#include "Source/Main/KestoMainTabBar.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Transaction.h"

namespace {

constexpr std::uint32_t titleGrey = 0x5D646F;
constexpr std::uint32_t selectedRed = 0xE63955;
constexpr std::uint32_t hairlineGrey = 0xD3D3D3;
// The bar's own design: buttons over their titles.
constexpr double buttonWidth = 50;
constexpr double buttonHeight = 34;
// The title starts where the button ends: 34 + 13 = 47, which leaves 2 of the 49 points of
// KestoMainTabBarHeight free below it.
constexpr double labelY = 34;
constexpr double labelHeight = 13;
// Index k means the same tab here, in buttons_, labels_, shippedPictures() and the header's named
// accessors, so a change of order has to be made in all of them.
const char* const titles[] = {"首页", "分类", "品牌团", "积分商城", "我的"};

} // namespace

std::shared_ptr<KestoMainTabBar> KestoMainTabBar::make(const platform::Rect& frame)
{
    return platform::makeShared<KestoMainTabBar>(frame);
}

KestoMainTabBar::KestoMainTabBar(MakeKey key, const platform::Rect& frame)
    : View(key, frame)
{
    // Each button and label starts at x 0; layoutSubviews spreads them out and keeps the y and the
    // size given here.
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        buttons_[k] = KestoTabBarButton::make({{0, 0}, {buttonWidth, buttonHeight}});
        addSubview(buttons_[k]);
        labels_[k] = platform::Label::make({{0, labelY}, {buttonWidth, labelHeight}});
        labels_[k]->setText(std::string(titles[k]));
        labels_[k]->setFont(platform::Font::systemFont(10));
        labels_[k]->setTextAlignment(platform::TextAlignment::Center);
        labels_[k]->setTextColor(colorWithHex(titleGrey));
        addSubview(labels_[k]);
    }
    const auto red = colorWithHex(selectedRed);
    firstOrderMark_ = platform::ImageView::make(platform::Rect {{295, 4}, {8, 8}});
    firstOrderMark_->setImage(KestoUtil::imageWithColor(red, {{0, 0}, {8, 8}}));
    // A dot, not a square.
    firstOrderMark_->layer()->setCornerRadius(4);
    firstOrderMark_->setClipsToBounds(true);
    firstOrderMark_->setHidden(true);
    addSubview(firstOrderMark_);
    brandMark_ = platform::ImageView::make(platform::Rect {{0, 2}, {20, 10}});
    brandMark_->setImage(QKURLCache::sharedCache()->imageForURL("bundle://home_tab_brand_new@2x.png"));
    brandMark_->setHidden(true);
    addSubview(brandMark_);
    platform::NotificationCenter::defaultCenter().addObserver(observerKey_,
        KestoBackgroundServiceDownImageFinish, nullptr, [this](const platform::Notification& notification) {
            // The key lives as long as the bar, so the bar is there when this runs.
            backgroundServiceDownImageNotify(notification.userInfo);
        });
    awakeFromNib();
}

KestoMainTabBar::~KestoMainTabBar()
{
    // The handler registered in the constructor holds a bare this, so the registration has to go
    // before the bar does.
    platform::NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

void KestoMainTabBar::awakeFromNib()
{
    auto line = platform::Layer::make();
    layer()->addSublayer(line);
    line->setBackgroundColor(colorWithHex(hairlineGrey));
    // The bar's layer owns the hairline and this is only a weak reference, so users lock it first.
    // It has no frame until layoutSubviews gives it one.
    lineLayer_ = line;
}

// Parses the stored reply at each call, so a caller that needs several answers should keep one
// result. Callers dereference it without a null check.
std::shared_ptr<KestoPromotionHomeOperationVo> KestoMainTabBar::savedPromotion()
{
    return KestoPromotionHomeOperationVo::wrapperOperationVo(
        KestoDataModelSingleton::sharedInstance().getPromotionHomeOperationModel());
}

const std::array<std::array<const char*, 2>, 5>& KestoMainTabBar::shippedPictures()
{
    static const std::array<std::array<const char*, 2>, 5> pictures = {{
        {"bundle://home_tab_home_btn@2x.png", "bundle://home_tab_home_selected_btn@2x.png"},
        {"bundle://home_tab_saunter_btn@2x.png", "bundle://home_tab_saunter_selected_btn@2x.png"},
        {"bundle://home_tab_branc_btn@2x.png", "bundle://home_tab_branc_selected_btn@2x.png"},
        {"bundle://home_tab_point_btn@2x.png", "bundle://home_tab_point_selected_btn@2x.png"},
        {"bundle://home_tab_personal_btn@2x.png", "bundle://home_tab_personal_selected_btn@2x.png"},
    }};
    return pictures;
}

void KestoMainTabBar::layoutSubviews()
{
    View::layoutSubviews();
    auto cache = QKURLCache::sharedCache();
    // A flat list in bar order, normal picture before selected, so tab k owns entries 2k and 2k +
    // 1: the brand tab, k = 2, has entries 4 and 5.
    std::vector<platform::ImagePtr> pictures;
    for (const auto& pair : shippedPictures())
        for (const char* address : pair)
            pictures.push_back(cache->imageForURL(address));

    const auto promotion = savedPromotion();
    if (promotion->showPromotionHomePage) {
        // A downloaded icon read from the disk level is decoded at each read: once here.
        std::map<std::string, platform::ImagePtr> found;
        // Has to run before the test below: it puts the flags of this promotion's icons back to 0
        // and sets 1 only for those the cache returns now, so the test does not rely on old flags.
        loadPromotionHomeTabImages(*promotion, found);
        if (tabBarImagesDidLoad()) {
            std::vector<platform::ImagePtr> icons;
            bool complete = true;
            for (const auto& icon : promotion->iconsArray) {
                for (const auto& address : {icon->normalImage, icon->highLightImage}) {
                    platform::ImagePtr picture;
                    if (address) {
                        const auto known = found.find(*address);
                        picture = known != found.end() ? known->second : cache->imageForURL(*address);
                    }
                    // An icon without an address, or one the cache cannot return, leaves a null
                    // picture and rules out the whole set.
                    complete = complete && picture;
                    icons.push_back(std::move(picture));
                }
            }
            // Five icons give 10 pictures and replace the shipped 10; four give 8 and the shipped
            // ones stay. So the two sets are never mixed, and the index 2k + 1 below stays in
            // range.
            if (complete && icons.size() == pictures.size()) pictures = std::move(icons);
        }
    }

    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        buttons_[k]->setBackgroundColor(platform::Color::clear());
        resetTabButtonStyle(*buttons_[k], pictures[2 * k], pictures[2 * k + 1]);
    }

    auto mark = firstOrderMark_->frame();
    // 295 is the dot's place on a bar 320 wide. The two wider phones scale it and then move it
    // left: 295 * 375 / 320 - 2.5 is about 343.2, and 295 * 414 / 320 - 4 is about 377.7.
    mark.origin.x = 295;
    if (QKIsIPhone6())
        mark.origin.x = 295 * 375.0 / 320 - 2.5;
    else if (QKIsIPhone6Plus())
        mark.origin.x = 295 * 414.0 / 320 - 4;
    firstOrderMark_->setFrame(mark);

    const auto model = buttons_[0]->frame();
    const double width = bounds().size.width;
    // Five buttons leave six equal gaps, the outer edges included. At width 320 the gap is (320 -
    // 250) / 6, about 11.7, so the buttons start at about 11.7, 73.3, 135, 196.7 and 258.3.
    const double gap = (width - 5 * model.size.width) / 6;
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        const double x = (k + 1) * gap + k * model.size.width;
        buttons_[k]->setFrame({{x, model.origin.y}, model.size});
        auto label = labels_[k]->frame();
        label.origin.x = x;
        labels_[k]->setFrame(label);
    }

    // The brand tab's mark sits at its button's top right.
    auto brand = brandMark_->frame();
    // Half of the mark hangs over the button's right edge: at width 320 that is 135 + 50 - 10 =
    // 175.
    brand.origin.x = buttons_[2]->frame().origin.x + model.size.width - brand.size.width / 2;
    brandMark_->setFrame(brand);

    if (auto line = lineLayer_.lock()) {
        platform::Transaction::begin();
        // Without this the change of a bare layer's frame would be animated, and the hairline
        // would trail behind the bar.
        platform::Transaction::setDisableActions(true);
        line->setFrame({{0, 0}, {width, SuitOnePixelHeight()}});
        platform::Transaction::commit();
    }
    for (std::size_t k : {0, 1, 3, 2, 4})
        bringSubviewToFront(labels_[k].get());
}

void KestoMainTabBar::loadPromotionHomeTabImages()
{
    std::map<std::string, platform::ImagePtr> found;
    loadPromotionHomeTabImages(*savedPromotion(), found);
}

void KestoMainTabBar::loadPromotionHomeTabImages(
    const KestoPromotionHomeOperationVo& promotion, std::map<std::string, platform::ImagePtr>& found)
{
    if (!promotion.showPromotionHomePage) return;
    for (const auto& icon : promotion.iconsArray) {
        // An icon with only one of its two addresses is not registered, so nothing is fetched for
        // it; layoutSubviews then meets the null address and keeps the shipped pictures.
        if (!icon->normalImage || !icon->highLightImage) continue;
        tabImageDict_->setObject(*icon->normalImage, platform::Value(0));
        tabImageDict_->setObject(*icon->highLightImage, platform::Value(0));
    }
    auto cache = QKURLCache::sharedCache();
    // The loop below writes flags into the dictionary, so it walks a copy of the keys instead of
    // the dictionary itself.
    std::vector<std::string> addresses;
    for (const auto& entry : *tabImageDict_)
        addresses.push_back(entry.first);
    for (const auto& address : addresses) {
        if (auto picture = cache->imageForURL(address)) {
            tabImageDict_->setObject(address, platform::Value(1));
            found.emplace(address, std::move(picture));
        } else {
            // The flag stays 0 here; backgroundServiceDownImageNotify sets it when the download is
            // reported.
            KestoBackgroundServiceManage::sharedInstance().downloadImage(address);
        }
    }
}

bool KestoMainTabBar::tabBarImagesDidLoad() const
{
    // Without this test an empty dictionary would pass the loop and count as loaded.
    if (tabImageDict_->count() == 0) return false;
    for (const auto& entry : *tabImageDict_)
        if (entry.second.intValue() == 0) return false;
    return true;
}

void KestoMainTabBar::backgroundServiceDownImageNotify(const platform::Value& userInfo)
{
    const auto address = userInfo["imageUrl"].optionalString();
    // The same notification can report a picture the bar never registered; testing for the key
    // keeps such addresses out of the dictionary.
    if (address && !tabImageDict_->objectForKey(*address).isNil())
        tabImageDict_->setObject(*address, platform::Value(1));
    if (tabBarImagesDidLoad()) layoutSubviews();
}

void KestoMainTabBar::resetTabButtonStyle(
    platform::Button& button, const platform::ImagePtr& image, const platform::ImagePtr& selectedImage)
{
    // Highlighted and selected share one picture and one colour, so a pressed button already looks
    // like the chosen tab.
    button.setImage(image, platform::ControlStateNormal);
    button.setImage(selectedImage, platform::ControlStateHighlighted);
    button.setImage(selectedImage, platform::ControlStateSelected);
    button.setTitleColor(colorWithHex(titleGrey), platform::ControlStateNormal);
    button.setTitleColor(colorWithHex(selectedRed), platform::ControlStateHighlighted);
    button.setTitleColor(colorWithHex(selectedRed), platform::ControlStateSelected);
}
