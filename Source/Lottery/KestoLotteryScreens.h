#pragma once

// The zero-yuan lottery's screens: the lottery detail and the result page.
namespace KestoLotteryScreens {
void registerClass();
}
