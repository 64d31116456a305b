/*
 * Simulates particles in fixed steps on a repeating main run loop timer and draws them as rotated,
 * faded pictures. A step first emits from the view's own cells, then moves the living particles
 * and lets them emit their sub-cells, drops the expired ones and finally adds the newborns.
 * Fractions of a birth are carried from step to step in pending counters, one per cell. The random
 * draws come from one seeded generator, so their order decides the outcome.
 */
#include "platform/ui/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Canvas.h"

namespace platform {

namespace {
// A particle never lives this long nor is born this fast in one step: bad numbers stay
// bounded.
constexpr double kMaxBirthsPerStep = 2000;
constexpr std::size_t kMaxParticles = 20000;
} // namespace

ParticleEmitterView::ParticleEmitterView(MakeKey key, const Rect& frame)
    : View(key, frame)
    , random_(0)
{
    setBackgroundColor(Color::clear());
    setOpaque(false);
}

ParticleEmitterView::~ParticleEmitterView()
{
    stop();
}

void ParticleEmitterView::setSeed(std::uint32_t seed)
{
    seed_ = seed;
    // Restarts the random sequence; living particles and owed births stay as they are.
    random_.seed(seed);
}

void ParticleEmitterView::setEmitterCells(std::vector<std::shared_ptr<EmitterCell>> cells)
{
    cells_ = std::move(cells);
    // Kept parallel to cells_ by index, so both must change together.
    pending_.assign(cells_.size(), 0);
}

void ParticleEmitterView::start()
{
    if (timer_) return;
    // A strong pointer in the repeating timer would keep the view alive, and the destructor that
    // cancels the timer would not run.
    std::weak_ptr<ParticleEmitterView> weak = weakAs<ParticleEmitterView>();
    timer_ = RunLoop::main().scheduleTimer(frameInterval, true, [weak] {
        // The step is the nominal interval, not measured time, so a late timer does not change the
        // course.
        if (auto self = weak.lock()) self->step(frameInterval);
    });
}

void ParticleEmitterView::stop()
{
    if (timer_) RunLoop::main().cancel(timer_);
    timer_ = {};
}

double ParticleEmitterView::unit()
{
    // The generator gives 32-bit values, so dividing by 2 to the power 32 yields 0 up to but not
    // including 1.
    return static_cast<double>(random_()) / 4294967296.0;
}

void ParticleEmitterView::emit(const std::shared_ptr<EmitterCell>& cell, Point from, double rateScale,
    double& pending, double seconds, std::vector<Particle>& into)
{
    const double rate = cell->birthRate * rateScale;
    // Written as a negation so that NaN is turned away along with zero and negative rates.
    if (!(rate > 0) || !std::isfinite(rate)) return;
    // At 4 births a second and 1/60 s a step, about 0.067 is added each time, so one particle is
    // born roughly every 15 steps.
    pending = std::min(pending + rate * seconds, kMaxBirthsPerStep);
    while (pending >= 1) {
        pending -= 1;
        // The birth is already paid for, so a full emitter drops it instead of saving up a burst
        // for later.
        if (particles_.size() + into.size() >= kMaxParticles) continue;
        Particle p;
        p.cell = cell;
        p.position = from;
        const double angle = cell->emissionLongitude + cell->emissionRange * (unit() - 0.5);
        const double speed = cell->velocity + cell->velocityRange * (2 * unit() - 1);
        // The y axis points down: angle 0 gives {0, -speed}, straight up.
        p.velocity = {std::sin(angle) * speed, -std::cos(angle) * speed};
        p.lifetime = cell->lifetime;
        p.scale = cell->scale;
        p.spin = cell->spin + cell->spinRange * (2 * unit() - 1);
        p.r = std::clamp(cell->color.r + cell->redRange * (2 * unit() - 1), 0.0, 1.0);
        p.g = std::clamp(cell->color.g + cell->greenRange * (2 * unit() - 1), 0.0, 1.0);
        p.b = std::clamp(cell->color.b + cell->blueRange * (2 * unit() - 1), 0.0, 1.0);
        p.a = cell->color.a;
        p.pending.assign(cell->emitterCells.size(), 0);
        into.push_back(std::move(p));
        ++born_;
    }
}

void ParticleEmitterView::step(double seconds)
{
    std::vector<Particle> born;
    // Where the emitter's own cells are born: along its line or at its point.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const double before = born.size();
        emit(cells_[i], emitterPosition, birthRate, pending_[i], seconds, born);
        // Only the particles this cell has just added are spread. A width of 50 around x 100
        // places them between 75 and 125.
        if (emitterShape != EmitterShape::Point)
            for (std::size_t k = static_cast<std::size_t>(before); k < born.size(); ++k)
                born[k].position.x = emitterPosition.x + emitterSize.width * (unit() - 0.5);
    }
    // Newborns collect in a separate vector, because growing particles_ inside this loop would
    // invalidate p. They first move in the next step.
    for (auto& p : particles_) {
        p.age += seconds;
        p.velocity.y += p.cell->yAcceleration * seconds;
        p.position.x += p.velocity.x * seconds;
        p.position.y += p.velocity.y * seconds;
        p.scale = std::max(0.0, p.scale + p.cell->scaleSpeed * seconds);
        p.angle += p.spin * seconds;
        p.r = std::clamp(p.r + p.cell->redSpeed * seconds, 0.0, 1.0);
        p.g = std::clamp(p.g + p.cell->greenSpeed * seconds, 0.0, 1.0);
        p.b = std::clamp(p.b + p.cell->blueSpeed * seconds, 0.0, 1.0);
        p.a = std::clamp(p.a + p.cell->alphaSpeed * seconds, 0.0, 1.0);
        if (p.age < p.lifetime)
            for (std::size_t i = 0; i < p.cell->emitterCells.size(); ++i)
                emit(p.cell->emitterCells[i], p.position, 1, p.pending[i], seconds, born);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    for (auto& p : born)
        particles_.push_back(std::move(p));
    setNeedsDisplay();
}

void ParticleEmitterView::drawRect(Canvas& canvas, const Rect&)
{
    canvas.save();
    if (renderMode == EmitterRenderMode::Additive) canvas.setBlendMode(BlendMode::PlusLighter);
    for (const auto& p : particles_) {
        const auto& picture = p.cell->contents;
        if (!picture || !(p.scale > 0) || !(p.a > 0)) continue;
        const Size size {picture->size().width * p.scale, picture->size().height * p.scale};
        if (!std::isfinite(size.width) || size.width > 4096) continue;
        canvas.save();
        canvas.translate(p.position.x, p.position.y);
        canvas.rotate(p.angle);
        canvas.setAlpha(p.a);
        // The origin now lies at the particle's position, so centring the picture on it makes it
        // turn about its middle.
        canvas.drawImage(*picture, Rect {{-size.width / 2, -size.height / 2}, size});
        canvas.restore();
    }
    canvas.restore();
}

} // namespace platform
