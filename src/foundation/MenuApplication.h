#pragma once

// The main screen's application frame, in points; set once by the loading
// screen at start.
class MenuApplication
{
public:
    MenuApplication() = default;
    virtual ~MenuApplication() = default;
    virtual void init() {}

    static inline float ScreenH = 0.0f;
    static inline float ScreenW = 0.0f;

    static void setScreenH(float value) { ScreenH = value; }
    static void setScreenW(float value) { ScreenW = value; }
};
