#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ParticleEmitter.h"
#include "platform/ui/View.h"

// The firework over the finished picture: rockets rise from the bottom edge, burst and
// fall as sparks; after 1 s nothing new is born, and 1 s later the view goes. Shown again
// by a later done. Takes no touches while it shows particles.
class KestoVFittingRoomEmitterView : public platform::View {
public:
    static std::shared_ptr<KestoVFittingRoomEmitterView> make();
    KestoVFittingRoomEmitterView(MakeKey key, const platform::Rect& frame);

    const std::shared_ptr<platform::ParticleEmitterView>& emitter() const { return emitter_; }
    // {"widthSpeed", "heightSpeed"} by the view's height and the phone.
    platform::Value getEmitterWidthAndHeightSpeed() const;

    void showEmitterAnimation();
    void emitterWillDismiss();
    void emitterDidDismiss();

private:
    std::shared_ptr<platform::ParticleEmitterView> emitter_;
};
