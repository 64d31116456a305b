#include "platform/ui/GradientLayer.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {

// A view whose constructor makes a subview of its own.
struct Framed : View {
    explicit Framed(MakeKey key, const Rect& frame)
        : View(key, frame)
    {
        addSubview(Label::make({{0, 0}, {10, 10}}));
    }
};

TEST(GradientLayer, IsTheBackingLayerOfTheOneViewMadeWithIt)
{
    auto view = makeWithLayerClass<GradientLayer, Framed>(Rect {{0, 0}, {40, 20}});
    EXPECT_TRUE(std::dynamic_pointer_cast<GradientLayer>(view->layer()));
    EXPECT_EQ(view->layer()->owningView(), view.get());
    EXPECT_EQ(view->frame(), (Rect {{0, 0}, {40, 20}}));
    ASSERT_EQ(view->subviews().size(), 1u);
    EXPECT_FALSE(std::dynamic_pointer_cast<GradientLayer>(view->subviews()[0]->layer()))
        << "the views its constructor makes keep plain layers";
    EXPECT_FALSE(std::dynamic_pointer_cast<GradientLayer>(View::make()->layer()));
    auto button = makeWithLayerClass<GradientLayer, Button>(ButtonType::Custom, Rect {{0, 0}, {10, 10}});
    EXPECT_TRUE(std::dynamic_pointer_cast<GradientLayer>(button->layer()));
}

TEST(GradientLayer, DrawsAsAPlainLayerWithoutColoursAndItsGradientWithThem)
{
    auto plain = View::make({{0, 0}, {40, 20}});
    auto graded = makeWithLayerClass<GradientLayer, View>(Rect {{0, 0}, {40, 20}});
    for (auto& view : {plain, graded})
        view->setBackgroundColor(Color::fromRGB(0x336699));
    auto a = renderView(*plain, 1), b = renderView(*graded, 1);
    ASSERT_TRUE(a && b);
    for (int y = 0; y < 20; y += 5)
        for (int x = 0; x < 40; x += 7)
            EXPECT_EQ(a->pixel(x, y), b->pixel(x, y)) << x << "," << y;

    auto layer = std::static_pointer_cast<GradientLayer>(graded->layer());
    layer->setColors({Color::fromRGB(0xFF0000), Color::fromRGB(0x0000FF)});
    auto top = renderView(*graded, 1);
    EXPECT_GT(top->pixel(20, 0).r, 240);
    EXPECT_GT(top->pixel(20, 19).b, 240);
    EXPECT_LT(top->pixel(20, 19).r, 15);
    // Left to right, with the blue from the middle on.
    layer->setStartPoint({0, 0.5});
    layer->setEndPoint({1, 0.5});
    layer->setLocations({0, 0.5});
    auto across = renderView(*graded, 1);
    EXPECT_GT(across->pixel(0, 10).r, 240);
    EXPECT_GT(across->pixel(30, 10).b, 250);
    EXPECT_EQ(across->pixel(30, 10).r, 0);
}

} // namespace
