#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/QKUI/Common/QKUINavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"

// A list screen (Screen: a table screen of the app) in the app's navigation in the key
// window, against the loopback server: showList puts it there and waits for its first page;
// the screen and its navigation go before the window does.
template <typename Screen> class ListScreenTest : public LoopbackScreenTest {
protected:
    void TearDown() override
    {
        screen.reset();
        nav.reset();
        LoopbackScreenTest::TearDown();
    }

    // The screen of a storyboard scene, as the router makes it; nullptr when there is none.
    static std::shared_ptr<Screen> fromStoryboard(
        const std::string& storyboard, const std::string& identifier)
    {
        auto board = platform::Storyboard::storyboardWithName(storyboard);
        return board
            ? std::dynamic_pointer_cast<Screen>(board->instantiateViewControllerWithIdentifier(identifier))
            : nullptr;
    }

    // Shows made in a navigation and waits until its table has its first page's data
    // source (and firstPage holds, when given), then lays the window out.
    void showList(std::shared_ptr<Screen> made, const std::function<bool()>& firstPage = {})
    {
        screen = std::move(made);
        ASSERT_TRUE(screen);
        nav = showNavigation<QKUINavigationController>(screen);
        ASSERT_TRUE(waitFor([&] {
            auto table = screen->tableView();
            return table && table->dataSource() && (!firstPage || firstPage());
        }));
        window->layoutIfNeeded();
    }

    std::shared_ptr<Screen> screen;
    std::shared_ptr<QKUINavigationController> nav;
};
