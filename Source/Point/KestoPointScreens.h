#pragma once

// The points mall's screens: the tab with its pages and the offer detail page.
namespace KestoPointScreens {
void registerClass();
}
