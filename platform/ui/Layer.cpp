/*
 * Holds a layer's model values, its place in the tree and its running animations. A setter hands
 * its write to change(), which updates model_ and, if actionForKey() supplies an action, animates
 * from the value on screen to the new one. Animations leave model_ alone: presentationAt() applies
 * them to a copy. Ownership runs down through sublayers_ and mask_, while superlayer_ and
 * maskedLayer_ are raw pointers back up, so both ends of a link must change together.
 */
#include "platform/ui/Layer.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Clock.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/ViewAnimation.h"

namespace platform {

std::shared_ptr<Layer> Layer::make()
{
    return makeShared<Layer>();
}

// Sublayers and the mask may be held elsewhere and outlive this layer, so their raw back pointers
// are cleared first.
Layer::~Layer()
{
    for (auto& sub : sublayers_)
        sub->superlayer_ = nullptr;
    if (mask_) mask_->maskedLayer_ = nullptr;
    if (animations_.empty()) return;
    // Whoever waits for these hears that they stopped, outside this destructor.
    std::vector<AnimationPtr> stopped;
    for (auto& running : animations_) {
        RunLoop::main().cancel(running.endTimer);
        stopped.push_back(running.animation);
    }
    // The lambda owns the animations, which keeps them alive until didStop(false) has run, long
    // after animations_ is gone.
    RunLoop::main().post([stopped = std::move(stopped)] {
        for (auto& animation : stopped)
            animation->didStop(false);
    });
}

std::shared_ptr<BasicAnimation> Layer::actionForKey(std::string_view keyPath)
{
    if (owningView_) return detail::viewAnimationAction(keyPath);
    if (!superlayer_ || Transaction::disableActions()) return nullptr;
    auto animation = BasicAnimation::make(std::string(keyPath));
    animation->setDuration(Transaction::animationDuration());
    animation->setTimingFunction(Transaction::animationTimingFunction());
    return animation;
}

// The action is chosen and the presented value read before write() touches the model. Starting
// from the presented value keeps an interrupted change continuous: if opacity is animating from 1
// to 0 and shows 0.4 when it is set back to 1, the new animation runs from 0.4 to 1, although the
// model already said 0.
template <typename Write> void Layer::change(std::string_view keyPath, Write&& write)
{
    std::shared_ptr<BasicAnimation> action = actionForKey(keyPath);
    std::optional<AnimatedValue> before;
    if (action) before = valueForKeyPath(presentation(), keyPath);
    write(model_);
    if (!action || !before) return;
    auto after = valueForKeyPath(model_, keyPath);
    if (!after || *after == *before) return;
    // An action may arrive with end points of its own; only the missing ones are filled in.
    if (!action->fromValue()) action->setFromValue(before);
    if (!action->toValue()) action->setToValue(after);
    addAnimation(action, std::string(keyPath));
}

void Layer::changeValue(std::string_view keyPath, const AnimatedValue& value)
{
    change(keyPath, [&](LayerState& s) { setValueForKeyPath(s, keyPath, value); });
}

void Layer::setBounds(const Rect& bounds)
{
    change("bounds", [&](LayerState& s) { s.bounds = bounds; });
}

void Layer::setPosition(Point position)
{
    change("position", [&](LayerState& s) { s.position = position; });
}

void Layer::setAnchorPoint(Point anchor)
{
    change("anchorPoint", [&](LayerState& s) { s.anchorPoint = anchor; });
}

void Layer::setFrame(const Rect& frame)
{
    // The copy solves for size and position together. The real writes then go through the setters,
    // so bounds and position animate under separate keys.
    LayerState next = model_;
    next.setFrame(frame);
    Rect bounds = model_.bounds;
    bounds.size = next.bounds.size;
    setBounds(bounds);
    setPosition(next.position);
}

void Layer::setTransform(const AffineTransform& transform)
{
    change("transform", [&](LayerState& s) { s.transform = transform; });
}

void Layer::setZPosition(double z)
{
    change("zPosition", [&](LayerState& s) { s.zPosition = z; });
}

void Layer::setOpacity(double opacity)
{
    change("opacity", [&](LayerState& s) { s.opacity = std::clamp(opacity, 0.0, 1.0); });
}

void Layer::setBackgroundColor(std::optional<Color> color)
{
    // Clearing the colour bypasses change() and starts no animation. Setting one where there was
    // none can animate, from the Color::clear() that valueForKeyPath() reports for a missing
    // colour.
    if (!color) {
        model_.backgroundColor.reset();
        return;
    }
    change("backgroundColor", [&](LayerState& s) { s.backgroundColor = color; });
}

void Layer::setCornerRadius(double radius)
{
    change("cornerRadius", [&](LayerState& s) { s.cornerRadius = std::max(0.0, radius); });
}

void Layer::setBorderWidth(double width)
{
    change("borderWidth", [&](LayerState& s) { s.borderWidth = std::max(0.0, width); });
}

void Layer::setBorderColor(Color color)
{
    change("borderColor", [&](LayerState& s) { s.borderColor = color; });
}

void Layer::setShadowColor(Color color)
{
    change("shadowColor", [&](LayerState& s) { s.shadowColor = color; });
}

void Layer::setShadowOffset(Size offset)
{
    change("shadowOffset", [&](LayerState& s) { s.shadowOffset = offset; });
}

void Layer::setShadowRadius(double radius)
{
    change("shadowRadius", [&](LayerState& s) { s.shadowRadius = std::max(0.0, radius); });
}

void Layer::setShadowOpacity(double opacity)
{
    change("shadowOpacity", [&](LayerState& s) { s.shadowOpacity = std::clamp(opacity, 0.0, 1.0); });
}

// The tree.

void Layer::detachSublayer(Layer* layer)
{
    auto it = std::find_if(
        sublayers_.begin(), sublayers_.end(), [&](const LayerPtr& sub) { return sub.get() == layer; });
    if (it == sublayers_.end()) return;
    (*it)->superlayer_ = nullptr;
    // This may drop the last owning pointer, so a caller that still needs the layer must hold one.
    sublayers_.erase(it);
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer)
{
    insertSublayerAt(layer, sublayers_.size());
}

void Layer::insertSublayerAt(const std::shared_ptr<Layer>& layer, size_t index)
{
    if (!layer || isWithin(layer.get())) return; // would make a cycle
    auto keep = layer;
    if (layer->superlayer_) layer->superlayer_->detachSublayer(layer.get());
    if (layer->maskedLayer_) layer->maskedLayer_->setMask(nullptr);
    // Clamped after the detach, which may have shortened this very list: re-adding A to [A, B, C]
    // arrives with index 3, finds two layers left and gives [B, C, A].
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), layer);
    layer->superlayer_ = this;
}

void Layer::insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling)
{
    if (!layer) return;
    auto keep = layer;
    // Detached first so that the sibling's index is counted without the layer. Moving A below C in
    // [A, B, C] leaves [B, C], finds C at 1 and gives [B, A, C]; an index counted earlier would be
    // 2 and put A after C.
    if (layer->superlayer_ == this) detachSublayer(layer.get());
    auto it = std::find_if(
        sublayers_.begin(), sublayers_.end(), [&](const LayerPtr& sub) { return sub.get() == sibling; });
    insertSublayerAt(layer, it == sublayers_.end() ? 0 : static_cast<size_t>(it - sublayers_.begin()));
}

void Layer::insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling)
{
    if (!layer) return;
    auto keep = layer;
    if (layer->superlayer_ == this) detachSublayer(layer.get());
    auto it = std::find_if(
        sublayers_.begin(), sublayers_.end(), [&](const LayerPtr& sub) { return sub.get() == sibling; });
    size_t index
        = it == sublayers_.end() ? sublayers_.size() : static_cast<size_t>(it - sublayers_.begin()) + 1;
    insertSublayerAt(layer, index);
}

void Layer::removeFromSuperlayer()
{
    if (!superlayer_) return;
    auto keep = shared_from_this();
    superlayer_->detachSublayer(this);
}

// A layer counts as within itself, so it can't become its own sublayer or mask. One link per step
// is enough, because insertSublayerAt() and setMask() leave a layer with a superlayer or a masked
// layer, not both.
bool Layer::isWithin(const Layer* layer) const
{
    // Up through superlayers and the layers masks clip: what draws this one.
    for (const Layer* up = this; up; up = up->superlayer_ ? up->superlayer_ : up->maskedLayer_) {
        if (up == layer) return true;
    }
    return false;
}

void Layer::setMask(std::shared_ptr<Layer> mask)
{
    if (mask == mask_ || (mask && isWithin(mask.get()))) return; // a mask drawing itself
    if (mask) {
        mask->removeFromSuperlayer();
        if (mask->maskedLayer_) mask->maskedLayer_->setMask(nullptr);
    }
    if (mask_) mask_->maskedLayer_ = nullptr;
    mask_ = std::move(mask);
    if (mask_) mask_->maskedLayer_ = this;
}

// Animations.

void Layer::addAnimation(const AnimationPtr& animation, std::string key)
{
    if (!animation) return;
    if (key.empty()) key = "animation-" + std::to_string(++nextAnimationKey_);
    removeAnimationForKey(key);
    double now = clock::now();
    if (auto group = Transaction::currentCompletionGroup()) animation->addToGroup(group);
    animation->didStart(animation->beginTime() > 0 ? animation->beginTime() : now);
    Running running {key, animation, {}};
    double end = animation->startTime() + animation->activeDuration();
    if (std::isfinite(end)) {
        std::weak_ptr<Layer> weakSelf = std::static_pointer_cast<Layer>(shared_from_this());
        std::weak_ptr<Animation> weakAnimation = animation;
        // An end already past is posted with no delay: end 11 at now 12 gives 0, not -1. The weak
        // pointers let the layer and the animation die while the timer is pending.
        running.endTimer = RunLoop::main().postDelayed(std::max(0.0, end - now), [weakSelf, weakAnimation] {
            auto self = weakSelf.lock();
            auto ended = weakAnimation.lock();
            if (self && ended) self->animationReachedEnd(ended.get());
        });
    }
    animations_.push_back(std::move(running));
}

void Layer::animationReachedEnd(const Animation* animation)
{
    auto it = std::find_if(animations_.begin(), animations_.end(),
        [&](const Running& running) { return running.animation.get() == animation; });
    if (it == animations_.end()) return;
    AnimationPtr ended = it->animation;
    // The timer has fired, so a later removal has nothing to cancel. An animation not removed on
    // completion stays listed and is still asked for its progress in presentationAt().
    it->endTimer = {};
    if (ended->isRemovedOnCompletion()) animations_.erase(it);
    ended->didStop(true);
}

AnimationPtr Layer::animationForKey(std::string_view key) const
{
    for (const auto& running : animations_) {
        if (running.key == key) return running.animation;
    }
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const
{
    std::vector<std::string> keys;
    for (const auto& running : animations_)
        keys.push_back(running.key);
    return keys;
}

void Layer::removeAnimationForKey(std::string_view key)
{
    auto it = std::find_if(
        animations_.begin(), animations_.end(), [&](const Running& running) { return running.key == key; });
    if (it == animations_.end()) return;
    // Taken out of the list before didStop() runs, so a callback that changes animations_ does no
    // harm to this entry.
    Running removed = std::move(*it);
    animations_.erase(it);
    RunLoop::main().cancel(removed.endTimer);
    removed.animation->didStop(false);
}

void Layer::removeAllAnimations()
{
    // The list is emptied and every timer cancelled before the first didStop(), so an animation
    // added in response isn't stopped here.
    auto removed = std::move(animations_);
    animations_.clear();
    for (auto& running : removed)
        RunLoop::main().cancel(running.endTimer);
    for (auto& running : removed)
        running.animation->didStop(false);
}

LayerState Layer::presentation() const
{
    // Most layers run no animation: no clock to read.
    if (animations_.empty()) return model_;
    return presentationAt(clock::now());
}

LayerState Layer::presentationAt(double time) const
{
    LayerState state = model_;
    // Applied in the order added, so a later animation works on the state the earlier ones left.
    for (const auto& running : animations_) {
        if (auto progress = running.animation->progressAt(time)) running.animation->apply(state, *progress);
    }
    return state;
}

// Conversion.

AffineTransform Layer::transformToRoot() const
{
    // Built outward from model values, so running animations don't count. Only superlayers are
    // followed: for a mask, or a layer below one, the walk ends at the mask.
    AffineTransform t;
    for (const Layer* layer = this; layer; layer = layer->superlayer_)
        t = t.concat(layer->model_.transformToSuperlayer());
    return t;
}

Point Layer::convertPointTo(Point p, const Layer* layer) const
{
    Point outer = transformToRoot().apply(p);
    return layer ? layer->transformToRoot().inverted().apply(outer) : outer;
}

Point Layer::convertPointFrom(Point p, const Layer* layer) const
{
    Point outer = layer ? layer->transformToRoot().apply(p) : p;
    return transformToRoot().inverted().apply(outer);
}

} // namespace platform
