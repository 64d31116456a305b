/*
 * Builds a section header button and turns taps on it into open, close or category selection. A
 * header that folds flips its selected state first and then tells its delegate, which reads as
 * opened when selected and closed when not. A header without sub-categories hands its record to
 * the left panel instead. Delegate and menu are held weakly, so either may be gone by the time a
 * tap arrives.
 */
#include "models/KestoTag/Components/FolderSection/SectionHeaderView.h"

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCatVoSingleton.h"
#include "models/KestoTag/Components/QKVMenuController.h"
#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<SectionHeaderView> SectionHeaderView::initWithFrame(const platform::Rect& frame,
    std::shared_ptr<platform::Object> sectionData, int section,
    const std::shared_ptr<SectionHeaderViewDelegate>& delegate,
    const std::shared_ptr<QKVMenuController>& menu)
{
    // Two steps, because build takes a weak pointer to the header, which needs a shared owner to
    // exist already.
    auto header = make<SectionHeaderView>(frame);
    header->build(frame, std::move(sectionData), section, delegate, menu);
    return header;
}

SectionHeaderView::SectionHeaderView(MakeKey key, const platform::Rect& frame)
    : Button(key, platform::ButtonType::Custom, frame)
{
}

void SectionHeaderView::build(const platform::Rect& frame, std::shared_ptr<platform::Object> sectionData,
    int section, const std::shared_ptr<SectionHeaderViewDelegate>& delegate,
    const std::shared_ptr<QKVMenuController>& menu)
{
    // The header owns the recognizer and the button action, so strong captures in their handlers
    // would keep it alive for good.
    auto weak = weakAs<SectionHeaderView>();
    tapGesture_ = platform::TapGestureRecognizer::make([weak](platform::GestureRecognizer&) {
        if (auto self = weak.lock()) self->toggleOpen();
    });
    tapGesture_->setDelegate(weak);
    menu_ = menu;
    delegate_ = delegate;
    setUserInteractionEnabled(true);
    sectionData_ = std::move(sectionData);
    section_ = section;
    auto& store = KestoCatVoSingleton::sharedInstance();
    const auto category = std::dynamic_pointer_cast<KestoCategoryVo>(sectionData_);
    auto& cache = *QKURLCache::sharedCache();
    const auto normal = cache.imageForURL(store.fetchButtonUrl(category));
    const auto selected = cache.imageForURL(store.fetchButtonSelectedUrl(category));
    setImage(normal, platform::ControlStateNormal);
    setImage(selected, platform::ControlStateHighlighted);
    setImage(selected, platform::ControlStateSelected);
    const double h = frame.size.height;
    const double w = frame.size.width;
    // Leaves a 30 by 30 image area, 5 from the left and centred vertically. For a 260 by 44 header
    // the insets are 7, 5, 7 and 225.
    setImageEdgeInsets({(h - 30) / 2, 5, (h - 30) / 2, w - 35});
    addTarget(
        [weak](platform::Control&) {
            if (auto self = weak.lock()) self->catButtonClick();
        },
        platform::ControlEventTouchUpInside, this);
}

bool SectionHeaderView::folds() const
{
    const auto category = std::dynamic_pointer_cast<KestoCategoryVo>(sectionData_);
    return !category || category->isHaveNextLevel;
}

std::shared_ptr<SectionHeaderPanel> SectionHeaderView::panel() const
{
    auto container = menu();
    return container ? std::dynamic_pointer_cast<SectionHeaderPanel>(container->leftViewController())
                     : nullptr;
}

void SectionHeaderView::notify(bool userAction)
{
    if (!userAction) return;
    auto target = delegate();
    if (!target) return;
    // Reads the state after the flip, so callers must change the selection before calling this.
    if (isSelected())
        target->sectionHeaderViewSectionOpened(*this, section_);
    else
        target->sectionHeaderViewSectionClosed(*this, section_);
}

void SectionHeaderView::catButtonClick()
{
    firstClick_ = true;
    auto left = panel();
    if (folds()) {
        setSelected(!isSelected());
        updateView();
        // The panel learns of the header and reloads before notify, so the delegate's row changes
        // come after the reload.
        if (left) {
            left->setSelCatView(sharedAs<SectionHeaderView>());
            left->reloadPanelTable();
        }
        notify(true);
        return;
    }
    // Set rather than flipped: a second tap on a header without sub-categories leaves it selected
    // and reports the category again.
    setSelected(true);
    if (left) left->selectedCategoryInLeftList(sectionData_, false);
    setNeedsLayout();
}

void SectionHeaderView::toggleOpen()
{
    toggleOpenWithUserAction(true);
}

// With false, a folding header changes only its own look. The data source relies on this when it
// folds other sections, since a report would lead straight back into its close handling.
void SectionHeaderView::toggleOpenWithUserAction(bool userAction)
{
    if (folds()) {
        setSelected(!isSelected());
        updateView();
        notify(userAction);
        return;
    }
    if (auto left = panel()) left->selectedCategoryInLeftList(sectionData_, false);
}

bool SectionHeaderView::gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer)
{
    if (&recognizer != tapGesture_.get()) return true;
    auto container = menu();
    if (!container || !container->rootViewController()) return true;
    auto root = container->rootViewController()->view();
    // Both values are in the container's coordinates. With the root slid to x = 260, a touch at
    // 300 lands on the root and is refused, while one at 100 may begin.
    return !root->frame().contains(recognizer.locationInView(container->view().get()));
}
