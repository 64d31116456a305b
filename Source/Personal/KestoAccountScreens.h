#pragma once

// Makes the account's screens known to the router (registration, passwords, activation,
// the merge page, identity and baby picker).
void KestoRegisterAccountScreens();
