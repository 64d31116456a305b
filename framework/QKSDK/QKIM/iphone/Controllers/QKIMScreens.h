#pragma once

// Registers the chat's storyboard "QKIMIPhone" and its nib.
void QKIMRegisterScreens();
