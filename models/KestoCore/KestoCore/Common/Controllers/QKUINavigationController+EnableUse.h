#pragma once

// Lets every navigation stack of the app be dragged back, except while the data model
// says another horizontal slide owns the finger (isSlip). Idempotent; the app's
// navigation controller installs it when it is made.
void QKUINavigationControllerEnableUse();
