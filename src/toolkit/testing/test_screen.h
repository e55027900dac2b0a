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
    void resize(double width, double height, double left = 0, double top = 0) {
        width_ = width;
        height_ = height;
        left_ = left;
        top_ = top;
    }

private:
    double width_, height_, left_, top_;
};

} // namespace toolkit
