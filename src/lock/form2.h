#pragma once
// The lock window: a borderless black cover over the whole screen, with
// the drifting airliner and planet and the shuttle cursor.
#include <cstdint>

#include "pictures/pictures.h"
#include "toolkit/model/program.h"
#include "toolkit/model/window.h"

class Form2 : public toolkit::Window {
    using Kind = toolkit::ControlKind;

public:
    explicit Form2(toolkit::Program& program);

    // Shown in the set-up window's key option; the key test compares the
    // key code with its character code.
    static constexpr char ReleaseLetter = 'Q';

    // Ends the program when the release-mode flag asks for key release.
    void TryKeyRelease();

    // The controls in creation order, each made from its layout row.
    toolkit::Timer& Tim3 = addTimer({.name = "Tim3", .kind = Kind::Timer, .interval = 10000, .enabled = true});
    toolkit::Control& Pic1 = add({.name = "Pic1", .kind = Kind::PictureBox, .left = 6000, .top = 1200, .width = 240,
                                  .height = 255, .tabIndex = 1, .backColor = toolkit::Rgb{224, 224, 224}});
    toolkit::Timer& Tim2 = addTimer({.name = "Tim2", .kind = Kind::Timer, .interval = 25, .enabled = false});
    toolkit::Timer& Tim1 = addTimer({.name = "Tim1", .kind = Kind::Timer, .interval = 5, .enabled = false});
    // A screen reader is told the two drifting pictures by what they show;
    // the planet, whose click ends the lock, as a button.
    toolkit::Control& Img2 = add({.name = "Img2", .kind = Kind::Image, .left = 360, .top = 3720, .width = 480,
                                  .height = 480, .readerName = "惑星", .picture = &pictures::planetBitmap()});
    toolkit::Control& Moimg1 = add({.name = "Moimg1", .kind = Kind::Image, .left = 1680, .top = 4080, .width = 480,
                                    .height = 480, .visible = false, .picture = &pictures::blackSquareIcon()});
    toolkit::Control& Moimg2 = add({.name = "Moimg2", .kind = Kind::Image, .left = 1680, .top = 4800, .width = 480,
                                    .height = 480, .visible = false, .picture = &pictures::shuttleIcon()});
    // Its caption is the release-mode flag.
    toolkit::Control& Optlbl1 = add({.name = "Optlbl1", .kind = Kind::Label, .left = 870, .top = 5040, .width = 75,
                                     .height = 180, .visible = false, .tabIndex = 0,
                                     .backColor = toolkit::Rgb{0, 0, 0}, .transparent = true,
                                     .alignment = toolkit::Alignment::Center, .autoSize = true});
    toolkit::Control& Img1 = add({.name = "Img1", .kind = Kind::Image, .left = 1080, .top = 600, .width = 480,
                                  .height = 480, .readerName = "旅客機", .picture = &pictures::airlinerIcon()});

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
