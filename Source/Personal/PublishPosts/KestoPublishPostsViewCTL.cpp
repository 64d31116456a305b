/*
 * Runs the post form from photo choice to upload. initWithParams stores the target address, title
 * and order number, and viewDidLoad builds the table with the form as its header and footer. A
 * photo tap records a slot, then goes through the action sheet and the picker, which puts the
 * shrunken picture into that slot. publishPosts checks the input and hands the fields to the
 * service, whose answer comes back through publishPostsFinish or dealError.
 */
#include "Source/Personal/PublishPosts/KestoPublishPostsViewCTL.h"

#include <algorithm>

#include "Source/Personal/Login/KestoAccountForm.h"
#include "Source/Personal/PublishPosts/KestoPublishPostsFooterView.h"
#include "Source/Personal/PublishPosts/KestoPublishPostsHeaderView.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorItem.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "framework/QKUI/TextView/QKUIPlaceHolderTextView.h"
#include "framework/QKUI/UIImage/UIImage+QKCategory.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoNetworkNotReachableTipView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// Positions of the buttons in the sheet that tapUploadImage builds; they must follow its order.
constexpr int cameraButton = 0;
constexpr int albumButton = 1;
// How far the table rises while the description is edited, so it stays above the keyboard.
constexpr double editingRise = 100;

// Gives nullopt when params isn't a dictionary or the value is nil or null. An empty string still
// counts as present.
std::optional<std::string> textParam(const Value& params, const char* key)
{
    const Value value = params.isDictionary() ? params[key] : Value();
    if (value.isNilOrNull()) return std::nullopt;
    return value.stringValue();
}

bool isWebAddress(const std::optional<std::string>& url)
{
    if (!url) return false;
    const std::string lower = asciiLowercase(*url);
    return (hasPrefix(lower, "http://") && lower.size() > 7)
        || (hasPrefix(lower, "https://") && lower.size() > 8);
}

} // namespace

void KestoPublishPostsViewCTL::registerClass()
{
    KestoForwardController::registerPageClass(QKViewControllerClass::of<KestoPublishPostsViewCTL>(className));
}

KestoPublishPostsViewCTL::KestoPublishPostsViewCTL(MakeKey key)
    : KestoTableVCL(key)
{
}

KestoPublishPostsViewCTL::~KestoPublishPostsViewCTL()
{
    // Uses the same key that initWithParams registered with, which ends the photo notification for
    // this page.
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
    // The sheet may outlive the page on screen, so it must not go on calling it.
    if (photoSheet_) photoSheet_->setDelegate({});
}

void KestoPublishPostsViewCTL::initWithParams(const Value& params)
{
    KestoTableVCL::initWithParams(params);
    topicUrl_ = textParam(params, "create_url");
    topicTitle_ = textParam(params, "dealName");
    orderNo_ = textParam(params, "no");
    service_ = std::make_shared<KestoPostsService>();
    service_->setDelegate(
        std::static_pointer_cast<KestoPostsServiceDelegate>(sharedAs<KestoPublishPostsViewCTL>()));
    auto weakSelf = weakAs<KestoPublishPostsViewCTL>();
    // The handler holds the page weakly. A strong hold would keep the page alive through the
    // notification center, and the destructor that removes the observer would never run.
    NotificationCenter::defaultCenter().addObserver(observerKey_,
        KestoPublishPostsCellTapUploadImageNotification, nullptr, [weakSelf](const Notification& n) {
            if (auto self = weakSelf.lock()) self->tapUploadImage(static_cast<int>(n.userInfo.intValue()));
        });
}

void KestoPublishPostsViewCTL::viewDidLoad()
{
    titleView_ = Label::make(Rect {0, 0, 150, 44});
    titleView_->setFont(Font::boldSystemFont(16));
    titleView_->setTextColor(Color::white());
    titleView_->setTextAlignment(TextAlignment::Center);
    titleView_->setBackgroundColor(Color::clear());
    titleView_->setText(std::string("晒帖"));
    // The label goes to the page's own bar only: the system bar, hidden under it, would take
    // it away from there once the page is pushed.
    setTitle(std::string("晒帖"));
    addBackButtonToNavigator(*this);
    view()->setBackgroundColor(Color::white());
    auto bar = qkNavigatorView();
    if (bar)
        if (const auto& item = bar->navigatorItem()) item->setTitleView(titleView_);
    // The table's resting top, which moveTable returns to later. A bar at y 20 with height 44
    // gives 64; without a bar it is 20.
    tableTop_ = bar ? bar->frame().origin.y + bar->frame().size.height : 20;
    const Rect bounds = view()->bounds();
    auto table = TableView::make(Rect {0, tableTop_, bounds.size.width, bounds.size.height - tableTop_});
    // The view is sized under the system bar while it loads and grows once that bar hides.
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(Color::white());
    table->setDelegate(weakAs<TableViewDelegate>());
    view()->addSubview(table);
    // Set before the base viewDidLoad, so the base already finds the table in place.
    setTableView(table);
    KestoTableVCL::viewDidLoad();
    // The table was added after the bar and would cover it. With the bar in front, the table
    // slides beneath it when it rises for editing.
    if (bar) view()->bringSubviewToFront(bar.get());

    headerView_ = KestoPublishPostsHeaderView::make(bounds.size.width);
    // Without a title the header keeps its default text.
    if (topicTitle_) headerView_->titleLabel->setText(*topicTitle_);
    auto weakSelf = weakAs<KestoPublishPostsViewCTL>();
    // Each recognizer captures its own slot number, so the four pictures share one handler.
    for (int slot = 0; slot < 4; ++slot) {
        headerView_->uploadImageViews[slot]->addGestureRecognizer(
            TapGestureRecognizer::make([weakSelf, slot](GestureRecognizer&) {
                if (auto self = weakSelf.lock()) self->tapUploadImage(slot);
            }));
    }
    auto& description = *headerView_->feedbackTextView;
    description.setDelegate(weakAs<TextViewDelegate>());
    // Gives the keyboard a bar that ends editing, beside the return key handled in
    // textViewShouldChangeTextInRange.
    description.setInputAccessoryView(KestoHideKeyboardToolbar([weakSelf] {
        if (auto self = weakSelf.lock()) self->headerView_->feedbackTextView->resignFirstResponder();
    }));
    table->setTableHeaderView(headerView_);

    footerView_ = KestoPublishPostsFooterView::make(bounds.size.width);
    footerView_->submitButton->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->publishPosts();
        },
        ControlEventTouchUpInside, this);
    table->setTableFooterView(footerView_);

    // Asked once here; the action sheet's handler relies on the stored answer.
    cameraAvailable_
        = ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera);
    Value log = Value::dictionary({});
    // The log entry carries the order number just when the page was opened with one.
    if (orderNo_) log.dictionaryPtr()->setObject("d", Value(*orderNo_));
    KestoUGCSingleton::sharedInstance().paramsLog(Event_shai, log);
}

void KestoPublishPostsViewCTL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    // Sets the footer again at each appearance. The checks cover a call that comes before
    // viewDidLoad has made the table and the footer.
    if (auto table = tableView(); table && footerView_) table->setTableFooterView(footerView_);
}

Rect KestoPublishPostsViewCTL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : view()->bounds();
}

// --- the description

bool KestoPublishPostsViewCTL::textViewShouldChangeTextInRange(
    TextView& view, Range range, std::string_view replacement)
{
    // A lone line break is the return key: it ends editing and isn't inserted. Pasted text that
    // contains a break among other characters goes on to the length check.
    if (replacement == "\n") {
        view.resignFirstResponder();
        return false;
    }
    // Length left once the selected range is replaced, in UTF-16 units. With 10 units, 3 selected
    // and 5 typed, the new length is 7 + 5 = 12. The min keeps the unsigned subtraction from
    // wrapping when the range is longer than the text.
    const std::size_t length = utf16Length(view.text()) - std::min(range.length, utf16Length(view.text()));
    // Exactly descriptionLimit units are still allowed; a longer result is refused whole, not cut
    // to fit.
    if (length + utf16Length(replacement) <= descriptionLimit) return true;
    AlertView::make(std::nullopt, stringWithFormat("字数不能超过%d字", static_cast<int>(descriptionLimit)),
        {}, std::string("确定"))
        ->show();
    return false;
}

void KestoPublishPostsViewCTL::moveTable(bool up)
{
    auto table = tableView();
    if (!table) return;
    Rect frame = table->frame();
    // Computed from tableTop_ and not from the current position, so repeated calls don't add up.
    // With a top of 64 the table goes to -36 and back to 64.
    frame.origin.y = up ? tableTop_ - editingRise : tableTop_;
    frame.size.width = view()->bounds().size.width;
    table->setFrame(frame);
}

void KestoPublishPostsViewCTL::textViewDidBeginEditing(TextView&)
{
    moveTable(true);
}

void KestoPublishPostsViewCTL::textViewDidEndEditing(TextView&)
{
    moveTable(false);
}

// --- photos

void KestoPublishPostsViewCTL::tapUploadImage(int slot)
{
    // Remembered until the picker returns, since neither the sheet nor the picker carries the
    // slot.
    uploadImageIndex_ = slot;
    // Kept as a member so that the destructor can detach the page from it.
    photoSheet_ = ActionSheet::make(std::string("图片上传"), weakAs<ActionSheetDelegate>(),
        std::string("取消"), std::string("拍照上传"), {"手机相册"});
    photoSheet_->showInView(view());
}

void KestoPublishPostsViewCTL::actionSheetClickedButtonAtIndex(ActionSheet&, int buttonIndex)
{
    // Whatever the button, the pasteboard's text goes, as the system's own sheet does.
    Pasteboard::generalPasteboard().setString(std::string());
    // Indexes other than these two, such as cancel, open nothing.
    if (buttonIndex == cameraButton) {
        if (!cameraAvailable_) return;
        // Records which source was opened: true for the camera, false for the album. The picker's
        // handler reads it when a picture is too small.
        cameraOrPhotosLab_ = true;
        openPicker(ImagePickerController::SourceType::Camera);
    } else if (buttonIndex == albumButton) {
        cameraOrPhotosLab_ = false;
        openPicker(ImagePickerController::SourceType::PhotoLibrary);
    }
}

void KestoPublishPostsViewCTL::openPicker(ImagePickerController::SourceType source)
{
    // Covers two cases, a source the device lacks and one that offers no media types; both end in
    // the alert without opening a picker.
    if (!ImagePickerController::isSourceTypeAvailable(source)
        || ImagePickerController::availableMediaTypesForSourceType(source).empty()) {
        AlertView::make(std::string("Error accessing media"),
            std::string("Device doesn’t support that media source."), {}, std::string("Drat!"))
            ->show();
        return;
    }
    auto picker = ImagePickerController::make();
    picker->setSourceType(source);
    picker->setMediaTypes({MediaTypeImage, MediaTypeJPEG});
    picker->setAllowsEditing(false);
    picker->setDelegate(weakAs<ImagePickerControllerDelegate>());
    presentViewController(picker, true);
}

void KestoPublishPostsViewCTL::imagePickerControllerDidFinishPickingImage(
    ImagePickerController& picker, const ImagePtr&, const Value& info)
{
    const std::string type = info[ImagePickerControllerMediaType].stringValue();
    // Anything but a picture closes the picker and leaves the slot unchanged.
    if (type != MediaTypeImage && type != MediaTypeJPEG) {
        picker.dismissViewController(true);
        return;
    }
    chosenImage_ = info[ImagePickerControllerOriginalImage].objectAs<Image>();
    // A picture exactly pictureWidth wide is accepted. Narrower ones are refused, so the scaling
    // below never enlarges.
    if (!chosenImage_ || chosenImage_->size().width < pictureWidth) {
        showFailTip(*this, std::string("上传图片太小"));
        // The album stays open for another choice.
        if (cameraOrPhotosLab_) picker.dismissViewController(true);
        return;
    }
    const Size size = chosenImage_->size();
    // Keeps the proportions: a picture twice as wide as pictureWidth comes out at half its height.
    shrunkenImage_ = imageScaleToSize(*chosenImage_, {pictureWidth, size.height * pictureWidth / size.width});
    // The index may come from a cell's notification and so lie outside the four slots; such a
    // picture is not stored.
    if (uploadImageIndex_ >= 0 && uploadImageIndex_ < 4 && shrunkenImage_) {
        // The array is what publishPosts sends and the view is what the user sees, so both must be
        // set together.
        uploadImages_[uploadImageIndex_] = shrunkenImage_;
        headerView_->uploadImageViews[uploadImageIndex_]->setImage(shrunkenImage_);
    }
    picker.dismissViewController(true);
}

// --- publishing

void KestoPublishPostsViewCTL::publishPosts()
{
    auto& description = *headerView_->feedbackTextView;
    if (description.isFirstResponder()) description.resignFirstResponder();
    // Puts the table back at its resting place even if no end-of-editing call came; when it is
    // already there, nothing changes.
    moveTable(false);
    const std::string content = description.text();
    // Five UTF-16 units are the least accepted. Spaces count too, and a character outside the
    // basic plane counts as two.
    if (utf16Length(content) <= 4) {
        showErrorTip(*this, std::string("描述信息不能少于5个字"));
        return;
    }
    // One filled slot is enough, whichever it is.
    if (std::none_of(
            uploadImages_.begin(), uploadImages_.end(), [](const ImagePtr& image) { return image; })) {
        showErrorTip(*this, std::string("亲，图片是晒帖必须的哦！"));
        return;
    }
    // Opened without an order's post address: the photos go nowhere rather than to a guess.
    if (!isWebAddress(topicUrl_)) {
        showFailTip(*this, std::string("发贴失败"));
        return;
    }
    Value fields = Value::dictionary({{"topicUrl", Value(*topicUrl_)}});
    auto* dict = fields.dictionary();
    // Title and order number are left out of the fields when the page didn't get them, rather than
    // sent empty.
    if (topicTitle_) dict->setObject("subject", Value(*topicTitle_));
    dict->setObject("content", Value(content));
    if (orderNo_) dict->setObject("order_id", Value(*orderNo_));
    for (int slot = 0; slot < 4; ++slot) {
        if (!uploadImages_[slot]) continue;
        if (auto jpeg = encodeJPEG(*uploadImages_[slot], 0.9))
            dict->setObject(stringWithFormat("attachment_%d", slot + 1), Value(std::move(*jpeg)));
    }
    service_->publishPosts(fields);
    // Stays up until publishPostsFinish or dealError takes it down.
    showPopupLoadingView(*this, std::string("正在上传"), true);
}

void KestoPublishPostsViewCTL::publishPostsFinish(const Value& reply)
{
    hidePopupLoadingView(*this);
    if (reply["status"].intValue() == 200) {
        showSuccessTip(*this, std::string("发帖成功"));
        // Success leaves the page; on failure it stays open with its text and pictures, so the
        // user can try again.
        if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
        return;
    }
    // array() can give null, and the list may be empty or start with something other than a
    // string; those cases fall through to the general message.
    const Array* errors = reply["errors"].array();
    if (errors && errors->count() > 0 && errors->objectAtIndex(0).isString()) {
        showFailTip(*this, errors->objectAtIndex(0).stringValue());
        return;
    }
    showFailTip(*this, std::string("发贴失败"));
}

void KestoPublishPostsViewCTL::didNetworkError(const DictionaryPtr& info)
{
    KestoTableVCL::didNetworkError(info);
}

void KestoPublishPostsViewCTL::dealError(const QKErrorDescriptionPtr& error)
{
    hidePopupLoadingView(*this);
    // A status of 0 is handled as no connection, whatever the error says, and the code-based
    // messages are skipped.
    if (QKNetworkApiAdapter::sharedInstance().networkStatus() == 0) {
        KestoNetworkNotReachableTipView::initWithTitle("当前处于无网络连接，请检查设置", {}, 3, 1, true)
            ->show();
        showFailTip(*this, std::nullopt);
        return;
    }
    // A missing error counts as code 0 and so gets the network message. For example, 503 and 404
    // give the repair message, while 400 gives the network one.
    const auto code = error ? error->errorCode() : 0;
    showFailTip(*this,
        std::string(
            code >= 500 || code == 404 ? "工程师们正在抢修，请稍后再试" : "当前网络不稳定，请稍后再试"));
}
