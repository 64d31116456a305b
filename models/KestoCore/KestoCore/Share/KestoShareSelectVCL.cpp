/*
 * Runs the share sheet from its parameters to the report of the result. setParameters fills the
 * model, viewDidLoad turns it into rows, and willDisplayCell ties the buttons to handleShare and
 * cancelHandler. A tap gets a record from the opener's block, puts it on the configuration and
 * passes that to the content manager, whose callbacks end in finishCallback. Delayed and stored
 * callbacks hold the sheet weakly, so it may go away while a send is pending.
 */
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"

#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/ShareKit/QKShareVo.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Share/KestoShareButton.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "models/KestoCore/KestoCore/Share/KestoShareModel.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectCancelButtonCell.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectCell.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectDataSource.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {
// Nothing posts it; the sheet hides when it comes.
constexpr const char* qqReturnNotification = "KestoAppHandlerQQMessageDidResponseNotification";
} // namespace

void KestoShareSelectVCL::registerClass()
{
    Storyboard::registerFactory(
        storyboardName, storyboardIdentifier, [] { return makeShared<KestoShareSelectVCL>(); });
}

KestoShareSelectVCL::KestoShareSelectVCL(MakeKey key)
    : KestoTableVCL(key)
    , shareModel_(KestoShareModel::make())
{
}

KestoShareSelectVCL::~KestoShareSelectVCL()
{
    // The observer was registered under this object's address, so the raw pointer is enough;
    // shared_from_this can't be used in a destructor.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void KestoShareSelectVCL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    // A fresh model starts with no rows and with the tip on. Set the parameters before the view
    // loads, because viewDidLoad builds the rows only once.
    shareModel_ = KestoShareModel::make();
    shareModel_->setShareSocialBVO(params["shareSocialBVO"].objectAs<KestoShareSocialBVO>());
    if (params["showTip"]) shareModel_->setShowTip(params["showTip"].boolValue());
}

void KestoShareSelectVCL::viewDidLoad()
{
    const Rect screen = screenBounds();
    view()->setFrame(screen);
    // The panel sits on the bottom edge: on a 667-high screen it starts at 667 - 175 = 492.
    backgroundView_ = View::make({0, screen.size.height - panelHeight, screen.size.width, panelHeight});
    backgroundView_->setBackgroundColor(Color::black());
    view()->addSubview(backgroundView_);
    auto table = TableView::make(backgroundView_->bounds());
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    backgroundView_->addSubview(table);
    // The table is handed over before the base viewDidLoad, so the base class finds this one in
    // place.
    setTableView(table);
    KestoTableVCL::viewDidLoad();
    if (auto strip = view()->viewWithTag(kKestoStatusStripTag)) strip->removeFromSuperview();
    // The dimming is in the colour's alpha, not the view's, so the panel on top stays opaque.
    view()->setBackgroundColor(Color::make(0, 0, 0, 0.6));
    // A strong capture would let the notification centre keep the sheet alive, and the destructor
    // that removes the observer would never run.
    std::weak_ptr<KestoShareSelectVCL> weak = weakAs<KestoShareSelectVCL>();
    NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), qqReturnNotification, nullptr, [weak](const Notification&) {
            if (auto self = weak.lock()) self->dismissView();
        });
    // The rows must exist before the data source is made from them.
    shareModel_->loadShareItems();
    setDataSource(std::make_shared<KestoShareSelectDataSource>(shareModel_->items()));
    table->setScrollEnabled(false);
}

// Runs every time a cell comes on screen, so the earlier target is removed first; otherwise one
// tap could fire the handler several times. The sheet's pointer is the key for both adding and
// removing.
void KestoShareSelectVCL::willDisplayCell(TableView&, TableViewCell& cell, IndexPath)
{
    std::weak_ptr<KestoShareSelectVCL> weak = weakAs<KestoShareSelectVCL>();
    if (auto* row = dynamic_cast<KestoShareSelectCell*>(&cell)) {
        for (const auto& button : row->buttons()) {
            button->removeTarget(this);
            button->addTarget(
                [weak](Control& sender) {
                    auto self = weak.lock();
                    auto* tapped = dynamic_cast<KestoShareButton*>(&sender);
                    // The item is read from the button at tap time, so the handler needs no row
                    // index.
                    auto item
                        = tapped ? std::dynamic_pointer_cast<KestoShareItem>(tapped->userData) : nullptr;
                    if (self && item) self->handleShare(item->tag);
                },
                ControlEventTouchUpInside, this);
        }
    } else if (auto* cancel = dynamic_cast<KestoShareSelectCancelButtonCell*>(&cell)) {
        cancel->cancelButton()->removeTarget(this);
        cancel->cancelButton()->addTarget(
            [weak](Control&) {
                if (auto self = weak.lock()) self->cancelHandler();
            },
            ControlEventTouchUpInside, this);
    }
}

// Places the panel just below the screen and then slides it up. Alpha is set back to 1 because
// hiding leaves it at 0.
void KestoShareSelectVCL::show()
{
    const Rect screen = screenBounds();
    view()->setFrame(screen);
    if (backgroundView_) backgroundView_->setFrame({0, screen.size.height, screen.size.width, panelHeight});
    view()->setAlpha(1);
    disSelf(true, 0.3);
}

// Slides and fades in one animation: on a 667-high screen the panel's top moves between 492 and
// 667. Hiding does not remove the view from its parent or call finishBlock.
void KestoShareSelectVCL::disSelf(bool showing, double)
{
    const Rect screen = screenBounds();
    std::weak_ptr<KestoShareSelectVCL> weak = weakAs<KestoShareSelectVCL>();
    View::animate(0.3, [weak, showing, screen] {
        auto self = weak.lock();
        if (!self || !self->backgroundView_) return;
        Rect frame = self->backgroundView_->frame();
        frame.origin.y = showing ? screen.size.height - panelHeight : screen.size.height;
        self->backgroundView_->setFrame(frame);
        self->view()->setAlpha(showing ? 1 : 0);
    });
}

void KestoShareSelectVCL::dismissView()
{
    disSelf(false, 0);
}

void KestoShareSelectVCL::cancelHandler()
{
    disSelf(false, 0.3);
}

void KestoShareSelectVCL::handleShare(int tag)
{
    // Stored first, because finishCallback reports this tag after the send has ended.
    selectedShareToTag_ = tag;
    // A missing block counts the same as a block that returns no record.
    auto record = preSendBlock_ ? preSendBlock_(tag, *this) : nullptr;
    std::weak_ptr<KestoShareSelectVCL> weak = weakAs<KestoShareSelectVCL>();
    if (!record) {
        showTextTip(*this, std::string("分享内容不能为空"));
        // The two seconds leave the tip readable before finishBlock hears of the failure.
        RunLoop::main().postDelayed(2.0, [weak] {
            if (auto self = weak.lock()) self->finishCallback(false);
        });
        return;
    }
    auto social = shareModel_->shareSocialBVO();
    if (!social) {
        // Nothing to send with: a failed share, so the opener still takes the sheet away.
        finishCallback(false);
        return;
    }
    // The content manager sends whatever record hangs on the configuration, so it is set before
    // share and replaces the one from an earlier tap.
    social->shareVo = std::dynamic_pointer_cast<KestoShareVo>(record);
    if (!social->shareVo) {
        // A plain record goes as the app's record of the same texts.
        auto copy = std::make_shared<KestoShareVo>();
        copy->title = record->title;
        copy->appTitle = record->appTitle;
        copy->message = record->message;
        copy->imageNormal = record->imageNormal;
        copy->imageSmall = record->imageSmall;
        copy->shareUrl = record->shareUrl;
        copy->previewText = record->previewText;
        social->shareVo = copy;
    }
    KestoShareContentManage::sharedInstance().share(
        social, tag,
        [weak](const Value& result) {
            auto self = weak.lock();
            if (!self) return;
            self->showSendCompletionTip(result);
            // The sheet is looked up again after the wait, since it may have been released in
            // those two seconds.
            RunLoop::main().postDelayed(2.0, [weak] {
                if (auto again = weak.lock()) again->finishCallback(true);
            });
        },
        [weak](const Value& result) {
            auto self = weak.lock();
            if (!self) return;
            hideLoadingView(*self);
            if (auto message = result["message"].optionalString()) showTextTip(*self, message);
            // A result with "hideLoading" only clears the loading view and shows its message, if
            // any; finishBlock is not called, so the sheet stays up for another tap.
            if (!result["hideLoading"]) self->finishCallback(false);
        });
}

// The loading view goes in every case; the tip needs both a message and the model's showTip.
// Neither affects the success report that follows.
void KestoShareSelectVCL::showSendCompletionTip(const Value& result)
{
    hideLoadingView(*this);
    if (auto message = result["message"].optionalString(); message && shareModel_->showTip())
        showSuccessTip(*this, message);
}

// The sheet does not hide itself here; what happens to it is up to the opener's block, which
// receives the sheet for that purpose.
void KestoShareSelectVCL::finishCallback(bool success)
{
    if (finishBlock_) finishBlock_(selectedShareToTag_, *this, success);
}
