#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/ContentMode.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Animation.h"
#include "platform/ui/LayerState.h"

namespace platform {

class BasicAnimation;
class View;

// A rectangle of drawn content with its geometry, look and animations. Every view owns
// one (its backing layer); free layers can be added below any layer. The sublayers of a
// view's layer include the layers of its subviews, in subview order.
//
// Setting a property changes the model value at once. For a free layer in a tree (one
// with a superlayer), a change is animated implicitly unless Transaction::disableActions();
// a view's layer animates only inside View::animate.
class Layer : public Object {
public:
    static std::shared_ptr<Layer> make();
    explicit Layer(MakeKey) { }
    ~Layer() override;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    Rect bounds() const { return model_.bounds; }
    void setBounds(const Rect& bounds);
    Point position() const { return model_.position; }
    void setPosition(Point position);
    Point anchorPoint() const { return model_.anchorPoint; }
    void setAnchorPoint(Point anchor);
    Rect frame() const { return model_.frame(); }
    void setFrame(const Rect& frame);
    const AffineTransform& transform() const { return model_.transform; }
    void setTransform(const AffineTransform& transform);
    double zPosition() const { return model_.zPosition; }
    void setZPosition(double z);

    double opacity() const { return model_.opacity; }
    void setOpacity(double opacity);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks) { masksToBounds_ = masks; }
    const std::optional<Color>& backgroundColor() const { return model_.backgroundColor; }
    void setBackgroundColor(std::optional<Color> color);
    double cornerRadius() const { return model_.cornerRadius; }
    void setCornerRadius(double radius);
    double borderWidth() const { return model_.borderWidth; }
    void setBorderWidth(double width);
    Color borderColor() const { return model_.borderColor; }
    void setBorderColor(Color color);

    Color shadowColor() const { return model_.shadowColor; }
    void setShadowColor(Color color);
    Size shadowOffset() const { return model_.shadowOffset; }
    void setShadowOffset(Size offset);
    double shadowRadius() const { return model_.shadowRadius; }
    void setShadowRadius(double radius);
    double shadowOpacity() const { return model_.shadowOpacity; }
    void setShadowOpacity(double opacity);
    // The shape casting the shadow, in the layer's space; without one, the layer's
    // rounded bounds.
    const std::optional<Rect>& shadowPath() const { return shadowPath_; }
    void setShadowPath(std::optional<Rect> path) { shadowPath_ = std::move(path); }

    // A picture filling the bounds, placed by contentsGravity.
    const ImagePtr& contents() const { return contents_; }
    void setContents(ImagePtr image) { contents_ = std::move(image); }
    ContentMode contentsGravity() const { return contentsGravity_; }
    void setContentsGravity(ContentMode mode) { contentsGravity_ = mode; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // The tree. A layer added elsewhere leaves its old superlayer first.
    Layer* superlayer() const { return superlayer_; }
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    void addSublayer(const std::shared_ptr<Layer>& layer);
    void insertSublayerAt(const std::shared_ptr<Layer>& layer, size_t index);
    void insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling);
    void insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling);
    void removeFromSuperlayer();

    // The view this layer backs, or null for a free layer.
    View* owningView() const { return owningView_; }

    // A layer whose alpha clips everything this layer draws (shadow, background, contents,
    // sublayers, border); outside the mask nothing is drawn. Its frame is in this layer's
    // space, from the bounds' top-left corner, and its animations run as any layer's. A
    // shape layer as a mask keeps what its path covers (without a path, everything). A
    // mask masks one layer and is in no tree: setting it takes it out of its superlayer
    // and from the layer it masked before. As it has no superlayer, its changes are not
    // animated implicitly; animations added to it run.
    const std::shared_ptr<Layer>& mask() const { return mask_; }
    void setMask(std::shared_ptr<Layer> mask);
    // The layer this one is the mask of, or null.
    Layer* maskedLayer() const { return maskedLayer_; }

    // Animations by key. A new animation under a key in use replaces the old one, which
    // stops unfinished; an empty key gets a fresh one.
    void addAnimation(const AnimationPtr& animation, std::string key = {});
    AnimationPtr animationForKey(std::string_view key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimationForKey(std::string_view key);
    void removeAllAnimations();

    // The model values, and the values on screen now (the animations applied).
    const LayerState& model() const { return model_; }
    LayerState presentation() const;
    LayerState presentationAt(double time) const;

    // Maps a point between this layer's space and another layer's of the same tree
    // (model values; null: the space of this tree's root's superlayer).
    Point convertPointTo(Point p, const Layer* layer) const;
    Point convertPointFrom(Point p, const Layer* layer) const;

protected:
    // The implicit animation for a change of the key path, or null for none.
    virtual std::shared_ptr<BasicAnimation> actionForKey(std::string_view keyPath);
    // Sets the model value of a key path (LayerState.h) as the setters above do,
    // animated implicitly by the same rule.
    void changeValue(std::string_view keyPath, const AnimatedValue& value);

private:
    friend class View;
    struct Running {
        std::string key;
        AnimationPtr animation;
        TimerId endTimer;
    };

    template <typename Write> void change(std::string_view keyPath, Write&& write);
    void animationReachedEnd(const Animation* animation);
    void detachSublayer(Layer* layer);
    // Whether the layer is this one or draws it (an ancestor, or what a mask above clips).
    bool isWithin(const Layer* layer) const;
    AffineTransform transformToRoot() const;

    LayerState model_;
    bool hidden_ = false;
    bool masksToBounds_ = false;
    std::optional<Rect> shadowPath_;
    ImagePtr contents_;
    ContentMode contentsGravity_ = ContentMode::ScaleToFill;
    std::string name_;
    Layer* superlayer_ = nullptr;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    View* owningView_ = nullptr;
    std::shared_ptr<Layer> mask_;
    Layer* maskedLayer_ = nullptr;
    std::vector<Running> animations_;
    std::uint64_t nextAnimationKey_ = 0;
};

using LayerPtr = std::shared_ptr<Layer>;

} // namespace platform
