#pragma once

// Makes the wish screens known to the router (the heart wish list, the local wish list)
// and lets the personal centre count the words kept on the phone.
void KestoRegisterWishScreens();
