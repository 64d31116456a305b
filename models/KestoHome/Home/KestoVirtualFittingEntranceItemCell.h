/*
 * Declares the entrance cell and the view inside it. The cell owns no picture itself: it reaches
 * it through fittingView() and topicImg(), both weak references to subviews that their parents
 * keep alive, so callers must check for null.
 */
#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"
#include "platform/ui/View.h"

class QKImageView;

// The entrance's view: its picture across the screen's width.
class KestoVirtualFittingEntranceItemView : public platform::View {
public:
    static std::shared_ptr<KestoVirtualFittingEntranceItemView> make(const platform::Rect& frame);
    KestoVirtualFittingEntranceItemView(MakeKey key, const platform::Rect& frame);

    // Null until addCustomView has run, which make does for its callers.
    std::shared_ptr<QKImageView> topicImg() const { return topicImg_.lock(); }
    // The nib's view, scaled to the screen.
    void addCustomView();

private:
    std::weak_ptr<QKImageView> topicImg_;
};

// The fitting-room entrance row; selecting it is the home screen's.
class KestoVirtualFittingEntranceItemCell : public KestoBaseCell {
public:
    // Height in points on a 320-point-wide design; tableView scales it to the real screen.
    static constexpr double designHeight = 88;

    explicit KestoVirtualFittingEntranceItemCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&);

    std::shared_ptr<KestoVirtualFittingEntranceItemView> fittingView() const { return fittingView_.lock(); }
    // Does nothing while a view is present, so repeated calls do not stack views.
    void resetItemView();
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::weak_ptr<KestoVirtualFittingEntranceItemView> fittingView_;
};
