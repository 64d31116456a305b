#pragma once

#include <memory>
#include <string>

#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/View.h"

namespace platform {

// A view a collection view reuses by identifier: cells and supplementary views (headers,
// footers). prepareForReuse runs as the view is handed out again.
class CollectionReusableView : public View {
public:
    explicit CollectionReusableView(MakeKey key, const Rect& frame = {})
        : View(key, frame)
    {
    }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    virtual void prepareForReuse() { }
    // Before the view shows the element; the default takes the frame, alpha and hiding.
    virtual void applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes);

private:
    friend class CollectionView;
    std::string reuseIdentifier_;
    std::string elementKind_; // empty for cells
};

// One item of a collection: a content view over a background view, with a selected
// background shown while selected or highlighted.
class CollectionViewCell : public CollectionReusableView {
public:
    static std::shared_ptr<CollectionViewCell> make(const Rect& frame = {});
    explicit CollectionViewCell(MakeKey key, const Rect& frame = {});

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    // Clears selection and highlight.
    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    void updateBackgrounds();

    std::shared_ptr<View> contentView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

using CollectionViewCellPtr = std::shared_ptr<CollectionViewCell>;

} // namespace platform
