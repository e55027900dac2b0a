#pragma once
// A screen whose size a test sets (and changes while the program runs).
#include "toolkit/model/screen.h"

namespace toolkit {

class TestScreen final : public Screen {
public:
    TestScreen(double width, double height, double left = 0, double top = 0)
        : width_(width), height_(height), left_(left), top_(top) {}
    double width() const override { return width_; }
    double height() const override { return height_; }
    double left() const override { return left_; }
    double top() const override { return top_; }
    double dpi() const override { return dpi_; }
    void resize(double width, double height, double left = 0, double top = 0) {
        width_ = width;
        height_ = height;
        left_ = left;
        top_ = top;
    }

    // The system's resolution, 96 dpi unless set.
    void setDpi(double dpi) { dpi_ = dpi; }

private:
    double width_, height_, left_, top_;
    double dpi_ = 96;
};

} // namespace toolkit
