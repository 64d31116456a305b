#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Components/AlertView/AlertCardView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/support/Touch.h"

// The client's own alert cards, touched as a person touches them (for the tests that link
// the core module).
namespace touch {

// The card's button that reports the index, or null.
inline std::shared_ptr<platform::Button> cardButton(const AlertCardView& alert, int index)
{
    if (!alert.buttonContainer()) return nullptr;
    for (const auto& view : alert.buttonContainer()->subviews())
        if (auto button = std::dynamic_pointer_cast<platform::Button>(view); button && button->tag() == index)
            return button;
    return nullptr;
}

// A tap on the card's button that reports the index, where it is drawn.
inline testing::AssertionResult tapCardButton(const AlertCardView& alert, int index)
{
    auto button = cardButton(alert, index);
    if (!button) return testing::AssertionFailure() << "no button " << index << " on " << detail::describe(alert);
    return tap(*button);
}

// The card shown on top of the screen (of the top window holding one), or null.
inline std::shared_ptr<AlertCardView> topCard()
{
    const auto windows = platform::Application::sharedApplication().windows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        const auto shown = (*window)->subviews();
        for (auto view = shown.rbegin(); view != shown.rend(); ++view)
            if (auto card = std::dynamic_pointer_cast<AlertCardView>(*view); card && card->alpha() > 0.01)
                return card;
    }
    return nullptr;
}

} // namespace touch
