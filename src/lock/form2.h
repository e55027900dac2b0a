#pragma once
// The lock window: a borderless black cover over the whole screen, with
// the drifting airliner and planet and the shuttle cursor.
#include <cstdint>

#include "toolkit/program.h"
#include "toolkit/window.h"

class Form2 : public toolkit::Window {
public:
    explicit Form2(toolkit::Program& program);

    // Shown in the set-up window's key option; the key test compares the
    // key code with its character code.
    static constexpr char ReleaseLetter = 'Q';

    // Ends the program when the release-mode flag asks for key release.
    void TryKeyRelease();

    toolkit::Timer& Tim3;
    toolkit::Control& Pic1;
    toolkit::Timer& Tim2;
    toolkit::Timer& Tim1;
    toolkit::Control& Img2;
    toolkit::Control& Moimg1;
    toolkit::Control& Moimg2;
    toolkit::Control& Optlbl1; // its caption is the release-mode flag
    toolkit::Control& Img1;

    // Next positions of the drifting pictures. Wider than 16 bits so that
    // screens beyond 32500 x 32617 twips drift by the same rules.
    std::int32_t Img1X = 0, Img2X = 0, Img1Y = 0, Img2Y = 0;

protected:
    void Load() override;
    void KeyDown(std::int16_t keyCode, std::int16_t shift) override;
    void MouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;

private:
    void Img2_Click();
    void Tim1_Timer();
    void Tim2_Timer();
    void Tim3_Timer();
};
