#pragma once

#include <memory>
#include <string>

#include "framework/QKUI/SearchBar/QKSearchBar.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"

namespace platform {
class Button;
}

class KestoSearchSuggestionVCL;
class QKImageView;

// A top bar of the home tab with a tag button that slides a search bar in over the bar,
// with the search history and suggestions under it in the tab container; a search, a
// pick or a history entry opens the search page. Main thread.
class KestoSearchTopBarVCL : public KestoVCL, public QKSearchBarDelegate {
public:
    static constexpr double searchBarHeight = 44;
    static constexpr double slide = 0.3;

    using KestoVCL::KestoVCL;

    std::shared_ptr<platform::Button> tagButton() const { return tagButton_.lock(); }
    std::shared_ptr<KestoSearchSuggestionVCL> suggestionVCL() const { return suggestionVCL_.lock(); }
    std::shared_ptr<QKSearchBar> qkSearchBar() const { return qkSearchBar_.lock(); }

    // The screen under the bar loads its first page.
    virtual void loadItems() { }
    void handleTag();
    void openSearchHomePage(const std::string& keyword);
    void displaySearchVCL();
    void removeSearchVCL(bool animated);
    void addSearchBar();
    void removeSearchBar(bool animated);
    void resetSearchBarStyle();
    void getSearchSuggestion();
    void getSearchHistory();

    void qkSearchBar(QKSearchBar& bar, const std::string& text) override;
    void qkSearchBarSearchButtonClicked(QKSearchBar& bar) override;
    void qkSearchBarTextDidBeginEditing(QKSearchBar& bar) override;
    void qkSearchBarCancelButtonClicked(QKSearchBar* bar) override;

protected:
    void setTagButton(const std::shared_ptr<platform::Button>& button) { tagButton_ = button; }
    // The bar's red, the logo centred, the tag button's picture.
    void styleBar(QKImageView* logo);
    // Where the search bar sits in this bar.
    virtual double searchBarTop() const { return 0; }

private:
    // The trimmed text drives the table: history for none, suggestions for a new one.
    void textChanged(QKSearchBar& bar);

    std::weak_ptr<platform::Button> tagButton_;
    std::weak_ptr<KestoSearchSuggestionVCL> suggestionVCL_;
    std::weak_ptr<QKSearchBar> qkSearchBar_;
};
