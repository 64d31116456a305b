/*
 * Follows one placeholder text view through rendering, typing, deleting and setting text from
 * code. Rendering comes before each look at a new label, because drawing is what creates it.
 */
#include "framework/QKUI/TextView/QKUIPlaceHolderTextView.h"

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "tests/support/KestoTest.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

class QKUIPlaceHolderTextViewTest : public KestoTest { };

TEST_F(QKUIPlaceHolderTextViewTest, ThePlaceholderShowsOnlyWhileTheTextIsEmpty)
{
    auto view = QKUIPlaceHolderTextView::make(Rect::make(0, 0, 300, 120));
    renderView(*view, 1);
    EXPECT_FALSE(view->placeHolderLabel()) << "no placeholder, no label";

    view->setPlaceholder("说说你的建议");
    renderView(*view, 1);
    auto label = view->placeHolderLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->tag(), QKUIPlaceHolderTextView::kPlaceHolderLabelTag);
    EXPECT_DOUBLE_EQ(label->frame().origin.x, 8);
    EXPECT_EQ(label->text(), "说说你的建议");
    EXPECT_DOUBLE_EQ(label->alpha(), 1);
    EXPECT_EQ(label->textColor(), view->placeholderColor());

    // Typed into where it is drawn.
    auto window = touch::showAlone(view);
    // Real input takes the notification path to textChanged. The label kept from before is checked
    // without another rendering, so the change of alpha can't come from drawing.
    ASSERT_TRUE(touch::typeInto(*view, "好"));
    EXPECT_DOUBLE_EQ(label->alpha(), 0) << "the first character hides it at once";
    ASSERT_TRUE(touch::press(WindowKey::Backspace));
    EXPECT_EQ(view->text(), "");
    EXPECT_DOUBLE_EQ(label->alpha(), 1) << "deleting the last one shows it again";
    view->resignFirstResponder();
    // Setting text from code updates the label through setText itself, with the view no longer
    // being edited.
    view->setText(std::string("设好的"));
    EXPECT_DOUBLE_EQ(label->alpha(), 0) << "a text set by the screen hides it too";
    renderView(*view, 1);
    // The same pointer after a further drawing shows that the label is reused.
    EXPECT_EQ(view->placeHolderLabel(), label) << "made once";
}

} // namespace
