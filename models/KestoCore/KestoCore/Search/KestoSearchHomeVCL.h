#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/SearchBar/QKSearchBar.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchNoDealHeaderView.h"

class KestoSearchHomeModel;
class KestoSearchSuggestionVCL;

// The search page: the deals of one keyword page by page, under a search bar that lays
// the history-and-suggestion table over the list while the field is edited. A search
// that finds nothing shows recommended deals under a make-a-wish header. Opened as
// "KestoSearchHomeVCL@KestoSearchHomeVCLID" with "keyword" (and "pageFrom" 21, or 4 with
// "cId", from the wish lists); it searches at once. Main thread.
class KestoSearchHomeVCL : public KestoDealListVCL,
                           public QKSearchBarDelegate,
                           public KestoSearchNoDealHeaderViewDelegate {
public:
    static constexpr const char* storyboardName = "KestoSearchHomeVCL";
    static constexpr const char* identifier = "KestoSearchHomeVCLID";
    static constexpr double searchBarHeight = 44;
    static constexpr double barAnimationDuration = 0.3;

    // What the list shows.
    enum RequestType : std::int32_t { nothingSearched = 0, searchResults = 2, recommendations = 3 };

    // A page with its model and its suggestion table, as the storyboard makes it.
    static std::shared_ptr<KestoSearchHomeVCL> make();
    static void registerClass();
    explicit KestoSearchHomeVCL(MakeKey key);
    ~KestoSearchHomeVCL() override;

    std::int32_t requestType() const { return requestType_; }
    void setRequestType(std::int32_t type) { requestType_ = type; }
    bool suggestionAppeared() const { return suggestionAppeared_; }
    // The list code given to the rows.
    const std::optional<std::string>& cId() const { return cId_; }
    std::shared_ptr<QKSearchBar> searchBar() const { return searchBar_.lock(); }
    const std::shared_ptr<KestoSearchSuggestionVCL>& suggestionVCL() const { return suggestionVCL_; }
    const std::shared_ptr<KestoSearchNoDealHeaderView>& noDealHeaderView() const { return noDealHeaderView_; }
    std::shared_ptr<KestoSearchHomeModel> searchModel() const;
    // Shared by every search page: the navigator shows; a slide of it runs.
    static bool navigatorShown();
    static bool navigatorAnimating();
    // Back to the first use (tests).
    static void resetNavigatorFlags();

    // The trimmed text of the search field.
    std::string searchText() const;
    void getSearchSuggestion();
    void getSearchHistory();
    void switchSearchTableView();
    void resetSuggestionOrHistoryTableView();
    void getSearchDeals();
    void getRecommendDeals();
    void keyboardWillShow();
    void keyboardWillHide();
    // The suggestion model's keyword: sent as "cId" with an opened deal.
    std::optional<std::string> getCID() const override;
    void resetSwitchButtonStatus();
    // Replaces the base's fade: shows only with results or recommendations of 3 rows or more.
    void hideSwitchButton(bool show);

    // The header's make-a-wish button: the wish list with the word, through a login.
    void addToWishList() override;

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void loadItems() override;
    void reloadTableData() override;
    void resetLoadState() override;
    platform::Rect getLoadingRect() override;
    void displayNavBar(bool show) override;
    std::optional<std::string> touchStatusBarChild() override { return std::string("KestoSearchHomeVCL"); }
    void showStatusMessage() override;

    void qkSearchBarTextDidBeginEditing(QKSearchBar& bar) override;
    void qkSearchBar(QKSearchBar& bar, const std::string& text) override;
    void qkSearchBarSearchButtonClicked(QKSearchBar& bar) override;
    void qkSearchBarCancelButtonClicked(QKSearchBar* bar) override;

    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;

private:
    void wireSuggestionTable();
    void endEditing();

    std::weak_ptr<QKSearchBar> searchBar_;
    std::shared_ptr<KestoSearchSuggestionVCL> suggestionVCL_;
    std::shared_ptr<KestoSearchNoDealHeaderView> noDealHeaderView_;
    std::int32_t requestType_ = nothingSearched;
    bool suggestionAppeared_ = false;
    std::optional<std::string> cId_;
    // The wish word of a wish list that opened this page; its tip then goes back there.
    std::optional<std::string> wishWord_;
    std::shared_ptr<int> keyboardKey_;
};
