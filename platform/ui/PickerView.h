#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView&) = 0;
    virtual int pickerViewNumberOfRowsInComponent(PickerView&, int component) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::optional<std::string> pickerViewTitleForRow(PickerView&, int, int) { return std::nullopt; }
    virtual void pickerViewDidSelectRow(PickerView&, int, int) { }
    virtual double pickerViewRowHeightForComponent(PickerView&, int) { return 32; }
};

// Wheels of rows side by side, one row of each selected. The counts are read from the
// data source when reloaded (and on first use); a tap on a row above or below the
// selection selects it and tells the delegate, and so does a drag of a wheel, which turns
// it a row for each row height the finger moves; selectRow from code does not tell.
class PickerView : public View {
public:
    static std::shared_ptr<PickerView> make(const Rect& frame = {});
    explicit PickerView(MakeKey key, const Rect& frame = {});

    std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource);
    std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PickerViewDelegate> delegate) { delegate_ = std::move(delegate); }

    int numberOfComponents() const;
    int numberOfRowsInComponent(int component) const;
    void reloadAllComponents();
    void reloadComponent(int component);

    // Clamped to the component's rows; out-of-range components are ignored.
    void selectRow(int row, int component, bool animated = false);
    // -1 for a component that does not exist or has no rows.
    int selectedRowInComponent(int component) const;
    std::optional<std::string> titleForRow(int row, int component);

    // The component and row under a point of the bounds.
    std::optional<std::pair<int, int>> rowAtPoint(Point point);

    Size sizeThatFits(Size) const override
    {
        return {bounds().size.width > 0 ? bounds().size.width : 320, 216};
    }
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;
    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    void loadIfNeeded() const;
    double rowHeight(int component);

    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    mutable bool loaded_ = false;
    mutable std::vector<int> rows_;
    mutable std::vector<int> selected_;
    // The wheel under a finger that went down: where, and the row it showed then.
    struct Drag {
        int component = -1;
        int startRow = 0;
        double startY = 0;
        bool moved = false;
    };
    Drag drag_;
};

} // namespace platform
