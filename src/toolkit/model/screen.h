#pragma once
// The screen in twips, read afresh at each use. With several monitors the
// screen is the whole desktop: the rectangle around all of them. Its left
// and top are measured from the primary monitor's top-left corner, where
// windows' own places are measured from.

namespace toolkit {

class Screen {
public:
    virtual ~Screen() = default;
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual double left() const { return 0; }
    virtual double top() const { return 0; }
};

// A screen whose size a test sets (and changes while the program runs).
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
