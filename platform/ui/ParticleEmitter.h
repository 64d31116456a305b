#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

namespace platform {

// What one kind of particle is like. A particle of a cell emits the cell's sub-cells
// while it lives. Angles are radians; an emission angle of 0 points up the screen.
struct EmitterCell {
    std::string name;
    double birthRate = 0; // particles a second
    double velocity = 0, velocityRange = 0; // points a second
    double emissionLongitude = 0, emissionRange = 0;
    double yAcceleration = 0; // points a second squared
    double lifetime = 0; // seconds
    ImagePtr contents;
    double scale = 1, scaleSpeed = 0;
    Color color = Color::white();
    double redRange = 0, greenRange = 0, blueRange = 0;
    double redSpeed = 0, greenSpeed = 0, blueSpeed = 0, alphaSpeed = 0; // a second
    double spin = 0, spinRange = 0; // radians a second
    std::vector<std::shared_ptr<EmitterCell>> emitterCells;
};

enum class EmitterMode { Points, Outline, Surface, Volume };
enum class EmitterShape { Point, Line, Rectangle };
enum class EmitterRenderMode { Unordered, Additive };

// A particle emitter drawn as a view: cells born along its shape, moved on the run loop's
// clock at the display rate (so the virtual clock of tests drives them), deterministic
// for a seed, drawn with their pictures (additively in the additive render mode). Cells
// and the birth rate can be replaced while it runs; living particles keep their cell.
// Main thread.
class ParticleEmitterView : public View {
public:
    static constexpr double frameInterval = 1.0 / 60;

    static std::shared_ptr<ParticleEmitterView> make(const Rect& frame = {})
    {
        return makeShared<ParticleEmitterView>(frame);
    }
    ParticleEmitterView(MakeKey key, const Rect& frame);
    ~ParticleEmitterView() override;

    Point emitterPosition;
    Size emitterSize;
    EmitterMode emitterMode = EmitterMode::Volume;
    EmitterShape emitterShape = EmitterShape::Point;
    EmitterRenderMode renderMode = EmitterRenderMode::Unordered;
    // Multiplies every cell's birth rate.
    double birthRate = 1;

    std::uint32_t seed() const { return seed_; }
    void setSeed(std::uint32_t seed);
    const std::vector<std::shared_ptr<EmitterCell>>& emitterCells() const { return cells_; }
    void setEmitterCells(std::vector<std::shared_ptr<EmitterCell>> cells);

    // Moving on the clock; stop() freezes and keeps the particles.
    void start();
    void stop();
    bool isRunning() const { return timer_.isValid(); }
    // One step of the simulation (the timer's work).
    void step(double seconds);
    // Particles alive now, and those born since the start.
    std::size_t particleCount() const { return particles_.size(); }
    std::size_t bornCount() const { return born_; }
    void removeAllParticles() { particles_.clear(); }

    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    struct Particle {
        std::shared_ptr<EmitterCell> cell;
        Point position, velocity;
        double age = 0, lifetime = 0, scale = 1, angle = 0, spin = 0;
        double r = 1, g = 1, b = 1, a = 1;
        std::vector<double> pending; // births owed, one per sub-cell
    };
    double unit(); // 0...1, from the seeded generator
    void emit(const std::shared_ptr<EmitterCell>& cell, Point from, double rateScale, double& pending,
        double seconds, std::vector<Particle>& into);

    std::vector<std::shared_ptr<EmitterCell>> cells_;
    std::vector<double> pending_;
    std::vector<Particle> particles_;
    std::mt19937 random_;
    std::uint32_t seed_ = 0;
    std::size_t born_ = 0;
    TimerId timer_;
};

} // namespace platform
