/*
 * Brings a search bar in over the top bar, hangs a suggestion screen below it, and opens the
 * search page for the chosen keyword. displaySearchVCL puts both up and removeSearchVCL takes both
 * down. Typed text passes through textChanged into the suggestion model, which then loads history
 * or suggestions. Bar and suggestion screen are held weakly here and kept alive by the view tree,
 * so an empty accessor means that none is up, and most handlers return early on it.
 */
#include "models/KestoHome/Home/KestoSearchTopBarVCL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionModel.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionVCL.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

using namespace platform;

void KestoSearchTopBarVCL::styleBar(QKImageView* logo)
{
    view()->setBackgroundColor(Color::fromRGB(0xE63955));
    if (logo) {
        logo->setBackgroundColor(Color::clear());
        logo->setDefaultImage(QKURLCache::sharedCache()->imageForURL("bundle://common_quilla_bg@2x.png"));
        // Centred from the bar's width at the time of the call: a 100-point logo in a 320-point
        // bar lands at x = 110. A later change of width does not move it.
        Rect f = logo->frame();
        f.origin.x = (view()->bounds().size.width - f.size.width) / 2;
        logo->setFrame(f);
    }
    if (auto tag = tagButton()) {
        tag->setBackgroundColor(Color::clear());
        tag->setTitle(std::string(), ControlStateNormal);
        tag->setImage(QKURLCache::sharedCache()->imageForURL("bundle://common_tag_btn@2x.png"), ControlStateNormal);
    }
}

void KestoSearchTopBarVCL::handleTag()
{
    displaySearchVCL();
    KestoUGCSingleton::sharedInstance().paramsLog("is", Value::dictionary({}));
}

void KestoSearchTopBarVCL::displaySearchVCL()
{
    // A bar that is already up makes a second tap do nothing, so there are no doubled bars or
    // suggestion screens.
    if (qkSearchBar()) return;
    addSearchBar();
    auto suggestion = std::dynamic_pointer_cast<KestoSearchSuggestionVCL>(
        QKForwardSegue::LoadViewControllerFromStoryboard(
            KestoSearchHomeStoryboard, KestoSearchSuggestionVCL::storyboardIdentifier));
    // Without a suggestion screen the bar still stands: text changes are then ignored, while the
    // search button and Cancel keep working.
    if (!suggestion) return;
    suggestion->setEnableControlTableViewBG(true);
    // Both callbacks are stored in the suggestion screen, so they hold this controller weakly and
    // do nothing once it is gone.
    auto weakSelf = weakAs<KestoSearchTopBarVCL>();
    suggestion->setGoBackBlock([weakSelf](bool, const DictionaryPtr& params) {
        auto self = weakSelf.lock();
        if (!self || !params) return;
        self->openSearchHomePage(params->objectForKey("searchKeyword").stringValue());
    });
    suggestion->setTapBgCallBack([weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        // A tap beside the list ends the search as Cancel does: the field is emptied, then bar and
        // list go with the slide.
        if (auto bar = self->qkSearchBar()) bar->searchTextField()->setText(std::string());
        self->removeSearchVCL(true);
    });
    // Under the bar, over the rest of the container the home screen sits in.
    auto host = parentViewController();
    // The grandparent is preferred, then the parent, then this controller itself, so the list
    // covers the largest of these that exists rather than being confined to the top bar.
    auto container = host && host->parentViewController() ? host->parentViewController() : host;
    if (!container) container = sharedAs<ViewController>();
    container->addChildViewController(suggestion);
    // The bar's position is taken in the container's coordinates, since the list is placed there.
    // With the bar at y = 0 and searchBarTop() at 20, the list starts at 0 + 20 + 44 = 64 and is
    // 504 high in a 568-point container.
    const Rect barFrame = view()->convertRectToView(view()->bounds(), container->view().get());
    const Rect whole = container->view()->bounds();
    const double top = barFrame.origin.y + searchBarTop() + searchBarHeight;
    suggestion->view()->setFrame(Rect::make(whole.origin.x, top, whole.size.width, whole.size.height - top));
    container->view()->addSubview(suggestion->view());
    suggestion->didMoveToParentViewController(container.get());
    // The table stays hidden until getSearchHistory or getSearchSuggestion asks for content, so an
    // unfilled list is not seen during the slide.
    if (auto table = suggestion->tableView()) table->setHidden(true);
    suggestionVCL_ = suggestion;
}

void KestoSearchTopBarVCL::removeSearchVCL(bool animated)
{
    if (auto suggestion = suggestionVCL()) {
        suggestion->removeFromParentViewController();
        // The local strong reference keeps the screen alive between the two removals, as the
        // member is only weak.
        suggestion->view()->removeFromSuperview();
    }
    suggestionVCL_.reset();
    removeSearchBar(animated);
}

// The bar starts one full width to the left, at x = -width, and slides to x = 0.
void KestoSearchTopBarVCL::addSearchBar()
{
    const Rect b = view()->bounds();
    auto bar = QKSearchBar::make(Rect::make(-b.size.width, searchBarTop(), b.size.width, searchBarHeight));
    bar->setNeedShowCancelButton(true);
    bar->setShowCancelButton(true);
    bar->setDelegate(weakAs<QKSearchBarDelegate>());
    view()->addSubview(bar);
    qkSearchBar_ = bar;
    // The styling finds the bar through qkSearchBar(), so it has to come after the member is set.
    resetSearchBarStyle();
    // The field takes the keyboard once the slide has ended: by then the suggestion list
    // is in place, so beginning to edit shows the history.
    View::animate(
        slide,
        [&bar] {
            Rect f = bar->frame();
            f.origin.x = 0;
            bar->setFrame(f);
        },
        [bar](bool) { bar->searchTextField()->becomeFirstResponder(); });
}

void KestoSearchTopBarVCL::removeSearchBar(bool animated)
{
    auto bar = qkSearchBar();
    if (!bar) return;
    // Forgotten before the slide out ends: a second removal finds nothing to do, and a tap on the
    // tag can already bring in a fresh bar. The closures below keep the leaving bar alive until it
    // is off the view.
    qkSearchBar_.reset();
    bar->searchTextField()->resignFirstResponder();
    const auto away = [bar] {
        Rect f = bar->frame();
        f.origin.x = -f.size.width;
        bar->setFrame(f);
    };
    if (!animated) {
        away();
        bar->removeFromSuperview();
        return;
    }
    View::animate(slide, away, [bar](bool) { bar->removeFromSuperview(); });
}

void KestoSearchTopBarVCL::resetSearchBarStyle()
{
    auto bar = qkSearchBar();
    if (!bar) return;
    bar->setBackgroundColor(Color::fromRGB(0xE63955));
    bar->setHorizontalPadding(10);
    bar->setVerticalPadding(7);
    auto field = bar->searchTextField();
    field->setKeyboardType(KeyboardType::Default);
    field->setPlaceholder(std::string("寻找商品"));
    field->setContentVerticalAlignment(ControlContentVerticalAlignment::Center);
    field->setFont(Font::systemFont(14));
}

void KestoSearchTopBarVCL::getSearchSuggestion()
{
    auto suggestion = suggestionVCL();
    if (!suggestion) return;
    // Unhides the table that displaySearchVCL left hidden; getSearchHistory does the same, so
    // whichever comes first reveals it.
    if (auto table = suggestion->tableView()) table->setHidden(false);
    suggestion->getSearchSuggestion();
}

void KestoSearchTopBarVCL::getSearchHistory()
{
    auto suggestion = suggestionVCL();
    if (!suggestion) return;
    if (auto table = suggestion->tableView()) table->setHidden(false);
    suggestion->getSearchHistory();
}

// Compares trimmed text, so going from "bag" to "bag " loads nothing new. Empty or blank text
// loads the history each time and clears the keyword, so typing "bag" again afterwards counts as
// new.
void KestoSearchTopBarVCL::textChanged(QKSearchBar& bar)
{
    auto suggestion = suggestionVCL();
    if (!suggestion) return;
    const std::string text = trimWhitespaceAndNewlines(bar.searchTextField()->text());
    auto& model = *suggestion->suggestionModel();
    if (text.empty()) {
        model.setKeyword(std::nullopt);
        getSearchHistory();
    } else if (model.keyword() != text) {
        // getSearchSuggestion passes no text along, so the keyword must be in the model before the
        // call.
        model.setKeyword(text);
        getSearchSuggestion();
    }
}

void KestoSearchTopBarVCL::qkSearchBar(QKSearchBar& bar, const std::string&)
{
    textChanged(bar);
}

void KestoSearchTopBarVCL::qkSearchBarTextDidBeginEditing(QKSearchBar& bar)
{
    // Beginning to edit is treated as a change, so a fresh, empty field brings up the history
    // without a key being pressed.
    textChanged(bar);
}

void KestoSearchTopBarVCL::qkSearchBarSearchButtonClicked(QKSearchBar& bar)
{
    const std::string text = trimWhitespaceAndNewlines(bar.searchTextField()->text());
    // Blank input leaves the bar and the keyboard as they are.
    if (text.empty()) return;
    // The keyword is saved first because openSearchHomePage takes the suggestion screen, and with
    // it the model used here, off this controller.
    if (auto suggestion = suggestionVCL()) suggestion->suggestionModel()->saveSearchKeyword(text);
    bar.searchTextField()->setText(text);
    openSearchHomePage(text);
}

void KestoSearchTopBarVCL::qkSearchBarCancelButtonClicked(QKSearchBar* bar)
{
    if (bar) bar->searchTextField()->setText(std::string());
    removeSearchVCL(true);
}

void KestoSearchTopBarVCL::openSearchHomePage(const std::string& keyword)
{
    // Removed without animation, so the search bar is gone before the new page is asked for.
    removeSearchVCL(false);
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{"_standard_identifier", "KestoSearchHomeVCL@KestoSearchHomeVCLID"},
            {"keyword", Value(keyword)}}),
        sharedAs<ViewController>());
}
