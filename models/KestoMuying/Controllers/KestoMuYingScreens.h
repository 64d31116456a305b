#pragma once

// The channel's screens and layout files in the storyboard and nib registries.
class KestoMuYingScreens {
public:
    static void registerClass();
};
