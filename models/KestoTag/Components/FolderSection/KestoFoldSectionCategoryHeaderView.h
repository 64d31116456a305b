#pragma once

#include <memory>

#include "models/KestoTag/Components/FolderSection/SectionHeaderView.h"

namespace platform {
class ImageView;
class Layer;
} // namespace platform

// The header of one top category in the fold-out panel: its picture, its name (short
// names spaced out), a fold arrow and a red underline while open.
class KestoFoldSectionCategoryHeaderView : public SectionHeaderView {
public:
    static std::shared_ptr<KestoFoldSectionCategoryHeaderView> initWithFrame(const platform::Rect& frame,
        std::shared_ptr<platform::Object> sectionData, int section,
        const std::shared_ptr<SectionHeaderViewDelegate>& delegate,
        const std::shared_ptr<QKVMenuController>& menu);
    using SectionHeaderView::SectionHeaderView;

    // Two characters get six spaces between them, three get one between each.
    static std::string spacedName(const std::string& name);

    std::shared_ptr<platform::Layer> lineLayer();
    const std::shared_ptr<platform::ImageView>& sepLineImg() const { return sepLineImg_; }

    void layoutSubviews() override;

protected:
    void build(const platform::Rect& frame, std::shared_ptr<platform::Object> sectionData, int section,
        const std::shared_ptr<SectionHeaderViewDelegate>& delegate,
        const std::shared_ptr<QKVMenuController>& menu) override;

private:
    void layoutParts();

    bool inLayout_ = false;
    std::shared_ptr<platform::Layer> lineLayer_;
    std::shared_ptr<platform::ImageView> sepLineImg_;
};
