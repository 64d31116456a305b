#pragma once

#include "models/KestoMuying/Controllers/KestoMuYingPageVCL.h"

class KestoMuYingSingleDeaListModel;

// One single-deal tab of the main screen: deals two to a row, page by page; a tile opens
// the deal with its position over the whole list. Main thread.
class KestoMuYingSingleDealListVCL : public KestoMuYingPageVCL {
public:
    using KestoMuYingPageVCL::KestoMuYingPageVCL;

    const std::string& keyWord() const { return keyWord_; }
    std::shared_ptr<KestoMuYingSingleDeaListModel> singleModel() const;

    std::string urlName() const override { return keyWord_; }
    std::string cacheKey() const override { return "cat" + keyWord_; }
    std::string getCheckMoreDescription() const override { return "查看其他年龄段单品"; }
    int getContentStartY() const override { return 7; }

    void setObject(const std::shared_ptr<platform::Object>& object) override;
    void loadItems() override;
    // A reply for the model the page shows now; others stay in their cached model.
    void singleListDidChange(const std::shared_ptr<platform::Object>& model);
    void reloadTableData() override;
    // Opens the tile's deal; its position is the button's tag + 1.
    void clickItem(platform::Control& sender) override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

protected:
    NavBarFlags& navBarFlags() const override;
    bool rowTakesFooter(const std::shared_ptr<platform::Object>& row) const override;

private:
    std::string keyWord_;
};
