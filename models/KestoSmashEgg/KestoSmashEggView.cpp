/*
 * Draws the egg from the shared game state in KestoSmashEggMgr and turns taps on it into delegate
 * calls. updateEggStatus compares the deals opened with the threshold of the current smash, picks
 * one of three looks and sets canSmash_. A tap reads that flag, so updateEggStatus has to run
 * after the state changes. A full egg tapped by a logged-in user plays its frames on a main run
 * loop timer before the delegate hears of it, while other taps are reported at once.
 */
#include "models/KestoSmashEgg/KestoSmashEggView.h"

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoSmashEgg/KestoSmashEggMgr.h"
#include "platform/device/SystemSound.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

using namespace platform;

namespace {

void showPicture(ImageView& view, const std::string& url)
{
    view.setImage(QKURLCache::sharedCache()->imageForURL(url));
}

} // namespace

// The button is wired here and not in the constructor, because a weak pointer to the view needs
// the shared owner that makeShared sets up. A strong one, held by a button inside the view, would
// keep the view alive.
std::shared_ptr<KestoSmashEggView> KestoSmashEggView::make()
{
    auto view = makeShared<KestoSmashEggView>();
    std::weak_ptr<KestoSmashEggView> weakView = view;
    view->eggButton()->addTarget(
        [weakView](Control&) {
            if (auto self = weakView.lock()) self->eggClicked();
        },
        ControlEventTouchUpInside, view.get());
    return view;
}

// The nib's layout: the shell and the fill over the same place, the smash frames a little
// larger, the button over everything.
KestoSmashEggView::KestoSmashEggView(MakeKey key)
    : View(key, Rect::make(0, 0, width, height))
{
    setBackgroundColor(Color::clear());
    auto shell = ImageView::make(Rect::make(5, 18, 70, 92));
    auto fill = ImageView::make(Rect::make(5, fillBottom - 9, 70, 9));
    // Bottom alignment and clipping make a short frame show just the lower part of the picture, so
    // raising the height looks like filling.
    fill->setContentMode(ContentMode::Bottom);
    fill->setClipsToBounds(true);
    auto frames = ImageView::make(Rect::make(0, 10, 80, 100));
    frames->setHidden(true);
    auto button = Button::make(bounds());
    addSubview(shell);
    addSubview(fill);
    addSubview(frames);
    addSubview(button);
    // The members are weak; the view's subview list is what keeps these four alive, so they are
    // added first.
    eggBgImage_ = shell;
    eggImage_ = fill;
    startSmashImage_ = frames;
    eggButton_ = button;
}

KestoSmashEggView::~KestoSmashEggView()
{
    RunLoop::main().cancel(smashEggAnimTimer_);
}

void KestoSmashEggView::updateEggStatus()
{
    auto& state = KestoSmashEggMgr::sharedInstance();
    if (!state.showActivity()) return;
    auto shell = eggBgImage();
    auto fill = eggImage();
    auto frames = startSmashImage();
    if (!shell || !fill || !frames) return;
    // A negative count reads as a large unsigned one: used up.
    const auto used = static_cast<std::uint32_t>(state.smashCount());
    const std::int32_t clicks = state.outClicks();
    // The check also keeps the index passed to thresholdAt below thresholdCount.
    if (used < state.thresholdCount()) {
        const std::int32_t threshold = state.thresholdAt(used);
        if (clicks < threshold) {
            shell->setHidden(false);
            showPicture(
                *shell, clicks > 0 ? "bundle://smashEgg_empty.png" : "bundle://smashEgg_empty_info.png");
            fill->setHidden(false);
            showPicture(*fill, "bundle://smashEgg_full.png");
            frames->setHidden(true);
            canSmash_ = false;
            // This branch has clicks below threshold, so with a count of 0 or more the divisor is
            // at least 1.
            doGrowAnimation(static_cast<float>(static_cast<double>(clicks) / threshold));
            return;
        }
        shell->setHidden(true);
        fill->setHidden(true);
        frames->setHidden(false);
        showPicture(*frames, "bundle://smashEgg_anim_0.png");
        canSmash_ = true;
        // A full egg comes back inside its superview.
        if (auto parent = superview()) {
            Rect f = frame();
            // On a parent 375 wide, an egg at x 315 reaches 395 and is moved to 295.
            if (f.origin.x + f.size.width > parent->bounds().size.width) {
                f.origin.x = parent->bounds().size.width - f.size.width;
                setFrame(f);
            }
        }
        return;
    }
    shell->setHidden(true);
    fill->setHidden(false);
    showPicture(*fill, "bundle://smashEgg_smashed.png");
    Rect f = fill->frame();
    f.origin.y = 11;
    f.size.height = 81;
    fill->setFrame(f);
    frames->setHidden(true);
    canSmash_ = false;
}

void KestoSmashEggView::doGrowAnimation(float p)
{
    auto fill = eggImage();
    if (!fill) return;
    Rect start = fill->frame();
    // Each fill starts again from the 9 point floor, not from the level shown before.
    start.origin.y = fillBottom - 9;
    start.size.height = 9;
    fill->setFrame(start);
    const double grown = static_cast<double>(p) * 72 + 9;
    View::animate(0.5, [&fill, grown] {
        Rect f = fill->frame();
        f.size.height = grown;
        // Height and top change together so that the bottom stays at 110: a share of 0.5 gives
        // height 45 and top 65, a share of 1 gives 81 and 29.
        f.origin.y = fillBottom - grown;
        fill->setFrame(f);
    });
}

// Steps 0 to 3 each show a frame and schedule the next call; the fifth call finds step 4, 1.2 s
// after the first, and reports.
void KestoSmashEggView::doSmashAnimation()
{
    if (smashEggCurrentStep_ > 3) {
        // Reset before the delegate is called, so the next smash starts at frame 0.
        smashEggCurrentStep_ = 0;
        callDelegateHandler();
        return;
    }
    if (auto frames = startSmashImage())
        showPicture(*frames, stringWithFormat("bundle://smashEgg_anim_%d.png", smashEggCurrentStep_));
    if (smashEggCurrentStep_ == 1) SystemSound::play("smashEgg_smash", "mp3");
    ++smashEggCurrentStep_;
    auto weakSelf = weakAs<KestoSmashEggView>();
    smashEggAnimTimer_ = RunLoop::main().scheduleTimer(frameInterval, false, [weakSelf] {
        if (auto self = weakSelf.lock()) self->doSmashAnimation();
    });
}

// An egg not full or used up reports straight away with canSmash false; a full one either plays
// its frames or, logged out, asks for the login.
void KestoSmashEggView::eggClicked()
{
    if (!canSmash_) return callDelegateHandler();
    if (KestoDataModelSingleton::sharedInstance().isLoggedIn()) return doSmashAnimation();
    if (auto listener = delegate()) listener->loginRequired(*this);
}

void KestoSmashEggView::callDelegateHandler()
{
    if (auto listener = delegate()) listener->eggClicked(*this, canSmash_);
}
