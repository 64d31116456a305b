#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

namespace platform {
class Label;
}

// A suggestion row: the word when the service counted deals for it, else 查找"word". The
// count label stays hidden.
class KestoSearchSuggestionCell : public KestoBaseCell {
public:
    explicit KestoSearchSuggestionCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 44; }

    const std::shared_ptr<platform::Label>& keywordLabel() const { return keywordLabel_; }
    const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Label> keywordLabel_;
    std::shared_ptr<platform::Label> countLabel_;
};
