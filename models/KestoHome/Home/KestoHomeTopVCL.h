#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/SearchBar/QKSearchBar.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"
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
class KestoHomeTopVCL : public KestoVCL, public QKSearchBarDelegate {
public:
    static constexpr const char* storyboardName = "KestoHome";
    static constexpr const char* storyboardIdentifier = "KestoHomeTopVCL";
    static constexpr double barHeight = 44;
    static constexpr double promotionWidth = 135;
    static void registerClass();

    explicit KestoHomeTopVCL(MakeKey key);
    ~KestoHomeTopVCL() override;

    std::shared_ptr<platform::Button> tagButton() const { return tagButton_.lock(); }
    std::shared_ptr<platform::Button> signButton() const { return signButton_.lock(); }
    std::shared_ptr<QKImageView> quillaImageView() const { return quillaImageView_.lock(); }
    const std::shared_ptr<platform::GifImageView>& gifImageView() const { return gifImageView_; }
    const std::shared_ptr<KestoPromotionButton>& promotionButton() const { return promotionButton_; }
    bool showPromotionGif() const { return showPromotionGif_; }
    const std::shared_ptr<KestoHomeTopModel>& topModel() const { return topModel_; }
    std::shared_ptr<KestoSearchSuggestionVCL> suggestionVCL() const { return suggestionVCL_.lock(); }
    std::shared_ptr<QKSearchBar> qkSearchBar() const { return qkSearchBar_.lock(); }

    // Loads the sale entrance and plays its picture.
    void loadItems();
    void handleTag();
    void handlerSign();
    void promotionClick();
    void openSearchHomePage(const std::string& keyword);
    void displaySearchVCL();
    void removeSearchVCL(bool animated);
    void addSearchBar();
    void removeSearchBar(bool animated);
    void resetSearchBarStyle();
    void getSearchSuggestion();
    void getSearchHistory();
    void changeCheckInButtonTitle();
    void settingCheckInButtonTitle(const platform::Notification& notification);
    void createPromotionView();
    void playPromotionGif(const std::optional<platform::Data>& bytes);
    void reloadGifAnimation(const std::optional<platform::Data>& bytes);
    void stopGifAnimation();

    void qkSearchBar(QKSearchBar& bar, const std::string& text) override;
    void qkSearchBarSearchButtonClicked(QKSearchBar& bar) override;
    void qkSearchBarTextDidBeginEditing(QKSearchBar& bar) override;
    void qkSearchBarCancelButtonClicked(QKSearchBar* bar) override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // The trimmed text drives the table: history for none, suggestions for a new one.
    void textChanged(QKSearchBar& bar);
    void styleBar();
    // The screen the bar sits on, and the container that screen sits in.
    std::shared_ptr<platform::ViewController> hostScreen() const;

    std::weak_ptr<platform::Button> tagButton_;
    std::weak_ptr<platform::Button> signButton_;
    std::weak_ptr<QKImageView> quillaImageView_;
    std::shared_ptr<platform::GifImageView> gifImageView_;
    std::shared_ptr<KestoPromotionButton> promotionButton_;
    bool showPromotionGif_ = false;
    std::shared_ptr<KestoHomeTopModel> topModel_;
    std::weak_ptr<KestoSearchSuggestionVCL> suggestionVCL_;
    std::weak_ptr<QKSearchBar> qkSearchBar_;
    platform::ObserverToken checkInObserver_ {};
    platform::ObserverToken gifObserver_ {};
};
