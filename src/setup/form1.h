#pragma once
// The set-up window: the animated title, the credits, and the choice of
// release mode that hands over to the lock window.
#include <cstdint>
#include <string>

#include "lock/form2.h"
#include "setup/form1_layout.h"
#include "toolkit/model/program.h"
#include "toolkit/model/window.h"

class Form1 : public toolkit::Window {
    using Kind = toolkit::ControlKind;
    using Rgb = toolkit::Rgb;

public:
    // Keeps a reference to `lockWindow`, which must outlive this window's use of it. The installed
    // handlers capture `this`, so the object has to stay at one address.
    Form1(toolkit::Program& program, toolkit::FormRef<Form2>& lockWindow);

    // The controls in creation order, each made from its layout row.
    // The frames have no caption: a screen reader calls the buttons' frame
    // after the one it opens with, and the options' after what both choose.
    toolkit::Control& Frame2 = add({.name = "Frame2", .kind = Kind::Frame, .left = 120, .top = 1800, .width = 1215,
                                    .height = 1215, .tabIndex = 8, .readerName = "Select",
                                    .backColor = form1_look::green, .foreColor = Rgb{255, 128, 255}});
    toolkit::Control& Okcmd1 = add({.name = "Okcmd1", .kind = Kind::CommandButton, .left = 120, .top = 720,
                                    .width = 975, .height = 375, .visible = false, .tabIndex = 10, .caption = "OK"},
                                   &Frame2);
    toolkit::Control& Selcmd1 = add({.name = "Selcmd1", .kind = Kind::CommandButton, .left = 120, .top = 240,
                                     .width = 975, .height = 375, .tabIndex = 9, .caption = "Select"},
                                    &Frame2);
    toolkit::Timer& Tim2 = addTimer({.name = "Tim2", .kind = Kind::Timer, .interval = 300, .enabled = false});
    toolkit::Timer& Tim1 = addTimer({.name = "Tim1", .kind = Kind::Timer, .interval = 50, .enabled = true});
    toolkit::Control& Frame1 = add({.name = "Frame1", .kind = Kind::Frame, .left = 1440, .top = 1800, .width = 1935,
                                    .height = 1455, .visible = false, .tabIndex = 0, .readerName = "解除",
                                    .backColor = form1_look::green, .font = form1_look::systemFont});
    toolkit::ControlGroup Opt1{
        &add({.name = "Opt1", .kind = Kind::OptionButton, .index = 1, .left = 120, .top = 840, .width = 1695,
              .height = 375, .tabIndex = 2, .caption = "クリックのみ", .backColor = form1_look::pink,
              .font = form1_look::gothic},
             &Frame1),
        &add({.name = "Opt1", .kind = Kind::OptionButton, .index = 0, .left = 120, .top = 360, .width = 1695,
              .height = 375, .tabIndex = 1, .caption = std::string("[ ") + Form2::ReleaseLetter + "] キーで解除",
              .backColor = form1_look::pink, .font = form1_look::gothic},
             &Frame1),
    };
    toolkit::Control& Titlbl1 = add({.name = "Titlbl1", .kind = Kind::Label, .left = 120, .top = 240, .width = 2025,
                                     .height = 285, .tabIndex = 7, .caption = "ミルフェアドーガン", .transparent = true,
                                     .autoSize = true});
    // Its caption is the title's restart flag.
    toolkit::Control& Timlbl1 = add({.name = "Timlbl1", .kind = Kind::Label, .left = 6600, .top = 120, .width = 375,
                                     .height = 375, .visible = false, .tabIndex = 6});
    toolkit::Control& Label3 = add({.name = "Label3", .kind = Kind::Label, .left = 5880, .top = 3000, .width = 495,
                                    .height = 255, .tabIndex = 5, .caption = "Vek...", .backColor = form1_look::pink,
                                    .foreColor = form1_look::magenta, .font = form1_look::verticalGothic,
                                    .transparent = true, .singleBorder = true});
    toolkit::Control& Label2 = add({.name = "Label2", .kind = Kind::Label, .left = 5400, .top = 2640, .width = 375,
                                    .height = 255, .tabIndex = 4, .caption = "By", .backColor = form1_look::pink,
                                    .foreColor = form1_look::magenta, .font = form1_look::verticalGothic,
                                    .transparent = true, .singleBorder = true});
    toolkit::Control& Label1 = add({.name = "Label1", .kind = Kind::Label, .left = 4080, .top = 2160, .width = 1335,
                                    .height = 375, .tabIndex = 3, .caption = "Programing",
                                    .backColor = form1_look::pink, .foreColor = form1_look::magenta,
                                    .font = form1_look::mincho, .transparent = true, .singleBorder = true,
                                    .alignment = toolkit::Alignment::Center});

    // Title animation: the next growth step and the blink ticks so far.
    std::int16_t GrowStep = 0;
    // The eleventh tick takes this past 10, which resets it to 0 and ends the blinking after about
    // 3.3 seconds (11 x 300 ms).
    std::int16_t BlinkCount = 0;

private:
    void Selcmd1_Click();
    // Stores the choice as the caption of the lock window's Optlbl1: "0" for release by key, "1"
    // for click only. Another index changes nothing.
    void Opt1_Click(std::int16_t index);
    // Does not check that an option was chosen; without one, Optlbl1 keeps the caption it had. It
    // reads `form2_` after unload(), so unloading must not destroy this object.
    void Okcmd1_Click();
    // Applies a pending restart before setting the size. GrowStep stays at 41 during the blinking
    // and returns to 0 only here, when Timlbl1 reads "0".
    void Tim1_Timer();
    void Tim2_Timer();

    toolkit::FormRef<Form2>& form2_;
};
