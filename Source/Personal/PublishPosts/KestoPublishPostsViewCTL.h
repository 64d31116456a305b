/*
 * Declares the page that collects a description and photos and posts them together. A tap on a
 * photo slot records the slot and opens a sheet; its choice opens the camera or the album, and the
 * picture handed back is checked, scaled and kept in that slot. publishPosts checks the form
 * before the service sends it, and the answer comes back through the service's delegate methods.
 * Slots, index and views are shared state of one page.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPostsService.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/TextView.h"

namespace platform {
class Label;
}
// Declared only, because the page holds both views through shared_ptr; code that reaches into
// their members includes their own headers.
class KestoPublishPostsHeaderView;
class KestoPublishPostsFooterView;

// Posted by a row of the row-per-photo editor; the user info is the row index (a number).
inline constexpr const char* KestoPublishPostsCellTapUploadImageNotification
    = "KestoPublishPostsCellTapUploadImageNotification";

// The photo post page "晒帖": a description of 5 to 140 UTF-16 units and one to four photos
// (each at least 530 points wide, sent 530 wide) posted as one multipart form to the
// order's post address ("create_url"). Parameters "create_url", "dealName" and "no"; the
// form lives in memory only and survives a failed upload. Main thread.
class KestoPublishPostsViewCTL : public KestoTableVCL,
                                 public KestoPostsServiceDelegate,
                                 public platform::TextViewDelegate,
                                 public platform::ActionSheetDelegate,
                                 public platform::ImagePickerControllerDelegate {
public:
    static constexpr const char* className = "KestoPublishPostsViewCTL";
    // Counted in UTF-16 units, not bytes: five Chinese characters are 5 units though they take 15
    // bytes in UTF-8.
    static constexpr std::size_t descriptionLimit = 140;
    // Least width accepted and width sent. 1060 x 800 becomes 530 x 400, while 530 x 10000 stays
    // as it is, since only the width is tested.
    static constexpr double pictureWidth = 530;

    explicit KestoPublishPostsViewCTL(MakeKey key);
    ~KestoPublishPostsViewCTL() override;
    static void registerClass();

    void initWithParams(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::optional<std::string>& topicUrl() const { return topicUrl_; }
    const std::optional<std::string>& topicTitle() const { return topicTitle_; }
    const std::optional<std::string>& orderNo() const { return orderNo_; }
    // The picture of slot 0...3, nullptr while empty.
    const platform::ImagePtr& uploadImage(int slot) const { return uploadImages_.at(slot); }
    const platform::ImagePtr& chosenImage() const { return chosenImage_; }
    const platform::ImagePtr& shrunkenImage() const { return shrunkenImage_; }
    int uploadImageIndex() const { return uploadImageIndex_; }
    bool cameraAvailable() const { return cameraAvailable_; }
    bool cameraOrPhotosLab() const { return cameraOrPhotosLab_; }
    const std::shared_ptr<KestoPublishPostsHeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<KestoPublishPostsFooterView>& footerView() const { return footerView_; }
    const std::shared_ptr<platform::Label>& titleView() const { return titleView_; }
    const std::shared_ptr<KestoPostsService>& service() const { return service_; }

    // A failed form check shows a toast and sends nothing. The same holds for a post address that
    // is missing, relative or not of a web scheme.
    void publishPosts();
    void publishPostsFinish(const platform::Value& reply) override;
    void didNetworkError(const platform::DictionaryPtr& info) override;
    void dealError(const QKErrorDescriptionPtr& error) override;
    // Slots count from 0. The row notification ends here too, with its row index as the slot.
    void tapUploadImage(int slot);
    platform::Rect getLoadingRect();

    bool textViewShouldChangeTextInRange(
        platform::TextView& view, platform::Range range, std::string_view replacement) override;
    void textViewDidBeginEditing(platform::TextView& view) override;
    void textViewDidEndEditing(platform::TextView& view) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet& sheet, int buttonIndex) override;
    void imagePickerControllerDidFinishPickingImage(
        platform::ImagePickerController& picker, const platform::ImagePtr& image, const platform::Value& info) override;

private:
    void moveTable(bool up);
    void openPicker(platform::ImagePickerController::SourceType source);

    std::optional<std::string> topicUrl_, topicTitle_, orderNo_;
    // Slot n is sent as "attachment_" and n + 1, so slot 2 becomes attachment_3. An empty slot is
    // left out and the others keep their numbers. The accessor reads with at(), which throws for
    // an index beyond 3.
    std::array<platform::ImagePtr, 4> uploadImages_;
    platform::ImagePtr chosenImage_, shrunkenImage_;
    // Slot of the latest photo tap. The picker's callback carries no slot, so it has to be
    // remembered here between the tap and the picture.
    int uploadImageIndex_ = 0;
    bool cameraAvailable_ = false;
    // True once the camera was chosen. It matters when a picture is refused: the camera closes,
    // the album stays open for another choice.
    bool cameraOrPhotosLab_ = false;
    double tableTop_ = 0;
    std::shared_ptr<KestoPublishPostsHeaderView> headerView_;
    std::shared_ptr<KestoPublishPostsFooterView> footerView_;
    std::shared_ptr<platform::Label> titleView_;
    std::shared_ptr<KestoPostsService> service_;
    std::shared_ptr<platform::ActionSheet> photoSheet_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
