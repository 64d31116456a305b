/*
 * Runs the emitter on a virtual clock to check that a seed fixes its course and that sub-cells are
 * born, then checks the size, scale and pixels of an opaque view snapshot.
 */
#include "platform/ui/ParticleEmitter.h"

#include <gtest/gtest.h>

#include "platform/ui/Render.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/VirtualClock.h"

namespace platform {
namespace {

// Builds three levels: a rocket emits bursts and a burst emits sparks. At one burst a second, a
// rocket living 1.02 s releases its burst just before it dies. The burst lasts 0.1 s at 200 sparks
// a second, so it gives about 20 at most.
std::shared_ptr<ParticleEmitterView> firework(std::uint32_t seed)
{
    auto dot = Image::make(8, 8);
    dot->fill({255, 255, 255, 255});
    auto spark = std::make_shared<EmitterCell>();
    spark->birthRate = 200;
    spark->velocity = 80;
    spark->emissionRange = 6.28;
    spark->lifetime = 1;
    spark->contents = dot;
    spark->alphaSpeed = -0.4;
    auto burst = std::make_shared<EmitterCell>();
    burst->birthRate = 1;
    burst->lifetime = 0.1;
    burst->emitterCells = {spark};
    auto rocket = std::make_shared<EmitterCell>();
    rocket->birthRate = 4;
    rocket->velocity = 200;
    rocket->lifetime = 1.02;
    rocket->yAcceleration = 45;
    rocket->emitterCells = {burst};
    auto view = ParticleEmitterView::make(Rect::make(0, 0, 200, 300));
    view->emitterPosition = {100, 300};
    view->emitterSize = {50, 0};
    view->emitterShape = EmitterShape::Line;
    view->renderMode = EmitterRenderMode::Additive;
    view->setSeed(seed);
    view->setEmitterCells({rocket});
    return view;
}

TEST(ParticleEmitterTest, OneSeedGivesOneCourseOnTheClockAndSubCellsAreBornFromParticles)
{
    VirtualClockScope clock;
    auto a = firework(7), b = firework(7);
    a->start();
    b->start();
    clock.advance(0.5);
    EXPECT_GT(a->particleCount(), 0u);
    EXPECT_EQ(a->bornCount(), b->bornCount());
    // Rockets burst at the end of their life: a burst of sparks after a second.
    clock.advance(1.0);
    // Rockets alone would number about six after 1.5 s, so passing 20 needs sparks.
    EXPECT_GT(a->bornCount(), 20u);
    const auto first = renderViewOpaque(*a, a->bounds().size, 1);
    const auto second = renderViewOpaque(*b, b->bounds().size, 1);
    ASSERT_TRUE(first && second);
    // Two equally black pictures would also match, so some bright pixels are required.
    int bright = 0;
    for (int y = 0; y < first->height(); ++y)
        for (int x = 0; x < first->width(); ++x) {
            EXPECT_EQ(first->pixel(x, y), second->pixel(x, y));
            if (first->pixel(x, y).r > 128) ++bright;
        }
    EXPECT_GT(bright, 0);

    // Nothing born once the birth rates are 0; what lives dies out.
    auto quiet = std::make_shared<EmitterCell>(*a->emitterCells()[0]);
    // A copy is changed, because living rockets still share the old cell and go on bursting from
    // it.
    quiet->birthRate = 0;
    quiet->emitterCells = {};
    a->setEmitterCells({quiet});
    // Three seconds outlast the longest chain: 1.02 for a rocket, 0.1 for its burst and 1 for a
    // spark.
    clock.advance(3);
    const auto born = a->bornCount();
    clock.advance(1);
    EXPECT_EQ(a->bornCount(), born);
    EXPECT_EQ(a->particleCount(), 0u);
    a->stop();
    b->stop();
}

TEST(ViewSnapshotTest, AnOpaqueBitmapOfTheSizeAskedFromTheTopLeft)
{
    auto view = View::make(Rect::make(30, 40, 100, 100));
    auto red = View::make(Rect::make(0, 0, 10, 10));
    red->setBackgroundColor(Color::fromRGB(0xFF0000));
    view->addSubview(red);
    const auto picture = renderViewOpaque(*view, {20, 40}, 2);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 40);
    EXPECT_EQ(picture->height(), 80);
    EXPECT_DOUBLE_EQ(picture->scale(), 2);
    // At scale 2 the red 10-point square covers pixels 0 to 19, so this one is inside and (30, 70)
    // is outside.
    EXPECT_EQ(picture->pixel(3, 3), (Image::Pixel {255, 0, 0, 255}));
    EXPECT_EQ(picture->pixel(30, 70), (Image::Pixel {0, 0, 0, 255}));
    // An empty size or a zero scale gives no picture.
    EXPECT_FALSE(renderViewOpaque(*view, {0, 10}, 1));
    EXPECT_FALSE(renderViewOpaque(*view, {10, 10}, 0));
}

} // namespace
} // namespace platform
