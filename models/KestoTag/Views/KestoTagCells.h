#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/QKUI/Button/QKButton.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

class KestoCategoryVo;
class KestoTabButton;

// Sizes of the category tab are laid out for the 375-point screen and scaled by width.
double KestoTagScaled(double size);

// The special row: four picture buttons, a quarter of the width each.
class KestoTagHorizontalCell : public KestoBaseCell {
public:
    explicit KestoTagHorizontalCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 65; }

    const std::vector<std::shared_ptr<KestoTabButton>>& buttons() const { return buttons_; }
    // The category of a button of the row (its user data).
    std::shared_ptr<KestoCategoryVo> userData(const KestoTabButton& button) const;
    // Where a button's tap goes (the tab screen).
    std::function<void(const std::shared_ptr<KestoCategoryVo>&)> handleTagButton;

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::vector<std::shared_ptr<KestoTabButton>> buttons_;
    std::vector<std::shared_ptr<KestoCategoryVo>> entries_;
};

// One top category of the left list; red text while selected.
class KestoTagLeftCell : public KestoBaseCell {
public:
    explicit KestoTagLeftCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 60; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoTagLeftCell"); }

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    void layoutSubviews() override;
    void setSelected(bool selected, bool animated = false) override;

private:
    std::shared_ptr<platform::Label> titleLabel_;
};

// A sub-category button: a 60-point picture over its title.
class KestoTagRightItemView : public QKButton {
public:
    static std::shared_ptr<KestoTagRightItemView> make(const platform::Rect& frame = {});
    explicit KestoTagRightItemView(MakeKey key, const platform::Rect& frame = {});
    void layoutSubviews() override;
};

// A row of three sub-category buttons.
class KestoTagRightCell : public KestoBaseCell {
public:
    explicit KestoTagRightCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return KestoTagScaled(100);
    }

    // Tags 1 (left), 2 (right) and 3 (middle).
    std::shared_ptr<KestoTagRightItemView> button(int tag) const;
    void forwardToListPage(int tag);

    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<KestoTagRightItemView> left_, right_, middle_;
};
