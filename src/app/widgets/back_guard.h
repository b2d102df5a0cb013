#pragma once

// A screen that decides itself what the back action does (it may ask first). The navigator asks
// the top screen before popping it, for the back button, Escape and Alt+Left alike.
class BackGuard {
public:
    virtual ~BackGuard() = default;
    // True when the screen took care of the back action; false lets the navigator pop it.
    virtual bool handleBack() = 0;
};
