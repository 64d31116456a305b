/*
 * Dims the area below a search bar while the bar is edited and swaps a results table in and out of
 * that dimmed view as the text changes. Starting to edit places and reveals the background, and
 * the end of its fade calls showTable; a text change calls showTable again and then settles
 * whether to reload. Cancelling, also reached by tapping the background, fades it out and drops
 * the table afterwards. Objects must come from initWithSearchBar, because later calls use
 * backgroundView_ and tap_ without null checks.
 */
#include "framework/QKUI/SearchBar/QKSearchDisplayController.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"

using namespace platform;

// The wiring lives in a factory because weakAs needs an object that a shared_ptr already owns. Bar
// and screen are held strongly, while the bar is handed only a weak pointer back. Either argument
// may be null; its wiring is then skipped.
std::shared_ptr<QKSearchDisplayController> QKSearchDisplayController::initWithSearchBar(
    const std::shared_ptr<QKSearchBar>& bar, const std::shared_ptr<ViewController>& contents)
{
    auto self = std::make_shared<QKSearchDisplayController>();
    self->searchBar_ = bar;
    self->contents_ = contents;
    if (bar) bar->setSearchDisplayDelegate(self->weakAs<QKSearchDisplayController>());
    self->backgroundView_ = View::make(self->backgroundFrame());
    if (contents) contents->view()->addSubview(self->backgroundView_);
    self->backgroundView_->setBackgroundColor(Color::clear());
    self->backgroundView_->setHidden(true);
    // The controller owns tap_ and tap_ holds this closure, so a strong capture would form a cycle
    // and neither would be freed.
    std::weak_ptr<QKSearchDisplayController> weak = self->weakAs<QKSearchDisplayController>();
    self->tap_ = TapGestureRecognizer::make([weak](GestureRecognizer&) {
        if (auto s = weak.lock()) s->handleTapBackground();
    });
    self->addTapGesture();
    return self;
}

QKSearchDisplayController::~QKSearchDisplayController() = default;

// Covers from the bar's bottom edge to the bottom of the screen's view. A bar at y 20 with height
// 44 in a view 480 high gives y 64 and height 480 - 20 - 44 = 416.
Rect QKSearchDisplayController::backgroundFrame() const
{
    Rect b = searchBar_ ? searchBar_->frame() : Rect::zero();
    double screen = contents_ ? contents_->view()->frame().size.height : 0;
    return Rect::make(b.origin.x, b.maxY(), b.size.width, screen - b.origin.y - b.size.height);
}

void QKSearchDisplayController::addTapGesture()
{
    backgroundView_->addGestureRecognizer(tap_);
    tap_->setDelegate(weakAs<QKSearchDisplayController>());
}

// Dismisses the keyboard, then takes the ordinary cancel path; null is fine there because that
// method ignores its argument.
void QKSearchDisplayController::handleTapBackground()
{
    if (searchBar_) searchBar_->searchTextField()->resignFirstResponder();
    qkSearchBarCancelButtonClicked(nullptr);
}

void QKSearchDisplayController::qkSearchBarTextDidBeginEditing(QKSearchBar& bar)
{
    // The bar or screen may have changed size since the last edit, so the frame is computed afresh
    // before the view is shown.
    backgroundView_->setFrame(backgroundFrame());
    if (contents_) contents_->view()->bringSubviewToFront(backgroundView_.get());
    backgroundView_->setHidden(false);
    std::weak_ptr<QKSearchDisplayController> weak = weakAs<QKSearchDisplayController>();
    std::weak_ptr<Object> weakBar = bar.weak_from_this();
    View::animate(
        0.3,
        [this] {
            backgroundView_->setBackgroundColor(Color {0, 0, 0, 0.6});
        },
        [weak, weakBar](bool finished) {
            // Both objects may be gone by the time the fade ends, and an interrupted fade leaves
            // the table alone.
            auto self = weak.lock();
            auto owner = weakBar.lock();
            if (self && owner && finished) self->showTable(static_cast<QKSearchBar*>(owner.get()));
        });
}

// Makes the table match the bar's text. Empty text or a null bar removes the table and restores
// the tap that cancels; other text creates or resizes the table and takes the tap away, so it does
// not compete with touches on rows.
void QKSearchDisplayController::showTable(QKSearchBar* bar)
{
    std::string text = bar ? bar->searchTextField()->text() : std::string();
    if (text.empty()) {
        if (table_) table_->removeFromSuperview();
        table_.reset();
        addTapGesture();
        return;
    }
    // The table is a child of the background, so it needs bounds; using the frame would add the
    // bar's offset a second time.
    Rect b = backgroundView_->bounds();
    if (table_) {
        table_->setFrame(b);
    } else {
        table_ = TableView::make(b, TableViewStyle::Plain);
        backgroundView_->addSubview(table_);
        auto label = Label::make(Rect::make(0, 88, b.size.width, 44));
        label->setBackgroundColor(Color::clear());
        label->setFont(Font::systemFont(16));
        label->setTextColor(Color {0.5, 0.5, 0.5, 1});
        label->setTextAlignment(TextAlignment::Center);
        label->setTag(noResultsLabelTag);
        table_->addSubview(label);
    }
    table_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // Set again on each pass with text, so a source or delegate replaced after the table was
    // created takes effect at the next change.
    table_->setDelegate(resultsDelegate_);
    table_->setDataSource(dataSource_);
    backgroundView_->removeGestureRecognizer(tap_.get());
}

void QKSearchDisplayController::qkSearchBar(QKSearchBar& bar, const std::string& text)
{
    std::shared_ptr<View> label = table_ ? table_->viewWithTag(noResultsLabelTag) : nullptr;
    showTable(&bar);
    // A missing delegate or an empty answer keeps the reload; only an explicit false stops it.
    bool reload = true;
    if (auto d = delegate())
        if (auto answer = d->qkSearchDisplayController(*this, text)) reload = *answer;
    if (table_ && reload) table_->reloadData();
    if (!label) return;
    auto source = table_ ? table_->dataSource() : nullptr;
    bool rows = source && table_ && source->numberOfRowsInSection(*table_, 0) > 0;
    label->setHidden(rows || text.empty());
}

// The table disappears at once while the dimming fades, and is released only in the completion,
// which ignores its flag and so also cleans up after an interrupted fade.
void QKSearchDisplayController::qkSearchBarCancelButtonClicked(QKSearchBar*)
{
    if (table_) table_->setHidden(true);
    std::weak_ptr<QKSearchDisplayController> weak = weakAs<QKSearchDisplayController>();
    View::animate(
        0.3, [this] { backgroundView_->setBackgroundColor(Color::clear()); },
        [weak](bool) {
            auto self = weak.lock();
            if (!self) return;
            self->backgroundView_->setHidden(true);
            if (self->table_) self->table_->removeFromSuperview();
            self->table_.reset();
        });
}
