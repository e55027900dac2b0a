// The drift: the horizontal tick moves both pictures sideways, the
// vertical tick up and down, and each wraps at the screen's edges.
#include "lock/form2.h"

#include "toolkit/model/basics.h"

using toolkit::roundHalfEven;

void Form2::Tim1_Timer() {
    const auto W = [this] { return screenArea().width; };
    Img1X += 100;
    Img1.setLeft(static_cast<float>(Img1X));
    Img2X -= 150;
    Img2.setLeft(static_cast<float>(Img2X));
    Img1X += 100;
    if (double{Img1.left()} >= W()) Img1X = 0;
    if (double{Img2.left()} >= W()) Img2X = static_cast<std::int32_t>(roundHalfEven(W() - 150.0));
    if (double{Img2.left()} <= 0.0) Img2X = static_cast<std::int32_t>(roundHalfEven(W()));
}

void Form2::Tim2_Timer() {
    const auto H = [this] { return screenArea().height; };
    Img1Y += 1;
    Img1.setTop(static_cast<float>(Img1Y));
    Img2Y -= 30;
    Img2.setTop(static_cast<float>(Img2Y));
    Img1Y += 150;
    if (double{Img1.top()} >= H()) Img1Y = 0;
    if (double{Img2.top()} <= -100.0) Img2Y = static_cast<std::int32_t>(roundHalfEven(H()));
    if (double{Img2.top()} >= H()) Img2Y = static_cast<std::int32_t>(roundHalfEven(H() - 30.0));
}
