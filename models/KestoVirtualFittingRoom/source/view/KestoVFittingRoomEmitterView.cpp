/*
 * Plays a one-shot firework in three steps driven by main run loop timers. showEmitterAnimation
 * builds a chain of nested cells and starts the emitter, emitterWillDismiss swaps in a chain
 * without births, and emitterDidDismiss clears and detaches everything. The emitter view is made
 * once and reused, so the last step has to undo what the first one did before the next show. Both
 * timers hold the view weakly, so the remaining steps are dropped if it goes early.
 */
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomEmitterView.h"

#include <cstdio>
#include <numbers>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/RunLoop.h"

using namespace platform;

namespace {

constexpr double kPi = std::numbers::pi;

ImagePtr spark()
{
    return QKURLCache::sharedCache()->imageForURL("bundle://vfroom_emitter.png");
}

// Written with "%f" and read back, as the speeds are kept as text numbers.
Value speedText(double value)
{
    // "%f" writes six decimals, so 175 becomes "175.000000", which std::stod in
    // showEmitterAnimation turns back into 175.
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return Value(std::string(text));
}

} // namespace

std::shared_ptr<KestoVFittingRoomEmitterView> KestoVFittingRoomEmitterView::make()
{
    // The view is 20 higher than the application frame: a frame height of 460 gives a view of 480,
    // and that larger height is what the speed table compares.
    const Rect app = applicationFrame();
    return makeShared<KestoVFittingRoomEmitterView>(Rect::make(0, 0, app.size.width, app.size.height + 20));
}

KestoVFittingRoomEmitterView::KestoVFittingRoomEmitterView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    setBackgroundColor(Color::clear());
    // Created here but not added as a subview, so emitter() is usable before the first show.
    emitter_ = ParticleEmitterView::make(bounds());
    emitter_->setUserInteractionEnabled(false);
}

Value KestoVFittingRoomEmitterView::getEmitterWidthAndHeightSpeed() const
{
    const double H = bounds().size.height, W = bounds().size.width;
    double width = 0, height = 0;
    // The height is tested before the phone, so a view of 480 or less gets 175 and 360 on any
    // device. When nothing matches, the speeds scale with the view: 768 by 1024 gives 512 and
    // 819.2.
    if (H <= 480) {
        width = 175, height = 360;
    } else if (QKIsIPhone5()) {
        width = 175, height = 450;
    } else if (QKIsIPhone6()) {
        width = 225, height = 567;
    } else if (QKIsIPhone6Plus()) {
        width = 300, height = 648;
    } else {
        width = W * 2 / 3, height = H * 0.8;
    }
    return Value::dictionary({{"widthSpeed", speedText(width)}, {"heightSpeed", speedText(height)}});
}

void KestoVFittingRoomEmitterView::showEmitterAnimation()
{
    const Rect B = emitter_->bounds();
    const Value speeds = getEmitterWidthAndHeightSpeed();
    const double widthSpeed = std::stod(speeds["widthSpeed"].stringValue());
    const double heightSpeed = std::stod(speeds["heightSpeed"].stringValue());
    emitter_->setFrame(bounds());
    // Rockets start on a flat line at the middle of the bottom edge. For a width of 320 the
    // position is x = 160 and the line's size is 80 by 0.
    emitter_->emitterPosition = {B.size.width * 0.5, B.size.height};
    emitter_->emitterSize = {B.size.width * 0.25, 0};
    emitter_->emitterMode = EmitterMode::Outline;
    emitter_->emitterShape = EmitterShape::Line;
    emitter_->renderMode = EmitterRenderMode::Additive;
    // The + 1 turns a draw of 0 into seed 1.
    emitter_->setSeed(static_cast<std::uint32_t>(platform::Random::shared().uniform(100) + 1));

    auto rocket = std::make_shared<EmitterCell>();
    rocket->name = "rocket";
    // At 8 a second, about 8 rockets are born in the second before emitterWillDismiss replaces the
    // chain.
    rocket->birthRate = 8;
    rocket->velocity = heightSpeed;
    rocket->velocityRange = 100;
    // About kPi / 100, a very narrow spread, so the rockets fly almost in parallel.
    rocket->emissionRange = 0.031415928;
    rocket->yAcceleration = 45;
    rocket->lifetime = 1.02;
    rocket->contents = spark();
    rocket->scale = 0.01;
    rocket->spinRange = kPi;
    auto burst = std::make_shared<EmitterCell>();
    burst->name = "burst";
    // The burst has no picture of its own and only carries the sparks. It lives 0.1 s and the
    // sparks are born at 400 a second, so one burst gives about 40.
    burst->birthRate = 1;
    burst->lifetime = 0.1;
    burst->scale = 40;
    auto sparks = std::make_shared<EmitterCell>();
    sparks->name = "spark";
    sparks->birthRate = 400;
    sparks->velocity = widthSpeed;
    sparks->emissionRange = 6.2831855;
    sparks->yAcceleration = 75;
    sparks->lifetime = 1;
    sparks->contents = spark();
    sparks->scaleSpeed = 0;
    sparks->alphaSpeed = -0.4;
    sparks->spin = 2 * kPi;
    sparks->spinRange = 2 * kPi;
    // The nesting decides what is born from what: sparks from a burst, a burst from a rocket. Only
    // the rocket is handed to the emitter.
    burst->emitterCells = {sparks};
    rocket->emitterCells = {burst};
    emitter_->setEmitterCells({rocket});

    setUserInteractionEnabled(false);
    // Needed on every show, because emitterDidDismiss takes the emitter out of the view.
    addSubview(emitter_);
    emitter_->start();
    std::weak_ptr<KestoVFittingRoomEmitterView> weak = weakAs<KestoVFittingRoomEmitterView>();
    RunLoop::main().postDelayed(1, [weak] {
        if (auto self = weak.lock()) self->emitterWillDismiss();
    });
}

void KestoVFittingRoomEmitterView::emitterWillDismiss()
{
    // The same chain with nothing new born; what flies keeps flying.
    auto rocket = std::make_shared<EmitterCell>();
    // No birthRate is set on the three cells of this chain, and that is what ends the births.
    rocket->name = "rocket";
    rocket->emissionRange = kPi / 100;
    rocket->velocity = 380;
    rocket->velocityRange = 100;
    rocket->yAcceleration = 75;
    rocket->lifetime = 1.02;
    rocket->contents = spark();
    rocket->scale = 0.2;
    rocket->spinRange = kPi;
    auto burst = std::make_shared<EmitterCell>();
    burst->name = "burst";
    burst->scale = 2.5;
    burst->lifetime = 0.35;
    auto sparks = std::make_shared<EmitterCell>();
    sparks->name = "spark";
    sparks->velocity = 125;
    sparks->emissionRange = 2 * kPi;
    sparks->yAcceleration = 75;
    sparks->lifetime = 3;
    sparks->contents = spark();
    sparks->scaleSpeed = -0.2;
    sparks->alphaSpeed = -0.25;
    sparks->spin = 2 * kPi;
    sparks->spinRange = 2 * kPi;
    burst->emitterCells = {sparks};
    rocket->emitterCells = {burst};
    emitter_->setEmitterCells({rocket});
    std::weak_ptr<KestoVFittingRoomEmitterView> weak = weakAs<KestoVFittingRoomEmitterView>();
    // This second delay puts the end about 2 s after the show began and leaves the flying
    // particles time to fade.
    RunLoop::main().postDelayed(1, [weak] {
        if (auto self = weak.lock()) self->emitterDidDismiss();
    });
}

void KestoVFittingRoomEmitterView::emitterDidDismiss()
{
    emitter_->stop();
    // Particles left over would otherwise still be there when the same emitter is shown again.
    emitter_->removeAllParticles();
    emitter_->removeFromSuperview();
    // The superview may hold the last lasting reference. The timer's locked pointer keeps the view
    // alive until this method has returned.
    removeFromSuperview();
    setUserInteractionEnabled(true);
}
