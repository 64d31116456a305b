#pragma once

#include <memory>
#include <string>

#include "framework/QKUI/SearchBar/QKSearchBar.h"
#include "platform/foundation/Object.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform {
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class TapGestureRecognizer;
class ViewController;
} // namespace platform

class QKSearchDisplayController;

class QKSearchDisplayDelegate {
public:
    virtual ~QKSearchDisplayDelegate() = default;
    // Null: the delegate does not answer, and the table reloads.
    virtual std::optional<bool> qkSearchDisplayController(
        QKSearchDisplayController&, const std::string& /*search*/)
    {
        return std::nullopt;
    }
};

// Pairs a search bar with a screen (main thread): while the bar is edited it dims the
// screen below the bar (a tap there cancels) and, once text is typed, shows a results
// table fed by the screen's data source and delegate.
class QKSearchDisplayController : public platform::Object,
                                  public QKSearchBarDelegate,
                                  public platform::GestureRecognizerDelegate {
public:
    static std::shared_ptr<QKSearchDisplayController> initWithSearchBar(
        const std::shared_ptr<QKSearchBar>& searchBar,
        const std::shared_ptr<platform::ViewController>& contents);
    QKSearchDisplayController() = default;
    ~QKSearchDisplayController() override;

    const std::shared_ptr<QKSearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<platform::ViewController>& searchContentsController() const { return contents_; }
    const std::shared_ptr<platform::View>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<platform::TableView>& searchResultsTableView() const { return table_; }
    const std::shared_ptr<platform::TapGestureRecognizer>& hidingKeyboardGesture() const { return tap_; }
    void setSearchResultsDataSource(std::weak_ptr<platform::TableViewDataSource> source)
    {
        dataSource_ = std::move(source);
    }
    void setSearchResultsDelegate(std::weak_ptr<platform::TableViewDelegate> delegate)
    {
        resultsDelegate_ = std::move(delegate);
    }
    std::shared_ptr<QKSearchDisplayDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<QKSearchDisplayDelegate> delegate) { delegate_ = std::move(delegate); }

    // The tag of the no-results label on the results table (its text is the screen's).
    static constexpr int noResultsLabelTag = 22233;

    void showTable(QKSearchBar* bar);
    void addTapGesture();
    void handleTapBackground();

    void qkSearchBarTextDidBeginEditing(QKSearchBar&) override;
    void qkSearchBar(QKSearchBar&, const std::string& text) override;
    void qkSearchBarCancelButtonClicked(QKSearchBar*) override;

private:
    platform::Rect backgroundFrame() const;

    std::shared_ptr<QKSearchBar> searchBar_;
    std::shared_ptr<platform::ViewController> contents_;
    std::shared_ptr<platform::View> backgroundView_;
    std::shared_ptr<platform::TableView> table_;
    std::shared_ptr<platform::TapGestureRecognizer> tap_;
    std::weak_ptr<platform::TableViewDataSource> dataSource_;
    std::weak_ptr<platform::TableViewDelegate> resultsDelegate_;
    std::weak_ptr<QKSearchDisplayDelegate> delegate_;
};
