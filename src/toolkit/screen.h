#pragma once
// The screen's size in twips, read afresh at each use.

namespace toolkit {

class Screen {
public:
    virtual ~Screen() = default;
    virtual double width() const = 0;
    virtual double height() const = 0;
};

// A screen whose size a test sets (and changes while the program runs).
class TestScreen final : public Screen {
public:
    TestScreen(double width, double height) : width_(width), height_(height) {}
    double width() const override { return width_; }
    double height() const override { return height_; }
    void resize(double width, double height) {
        width_ = width;
        height_ = height;
    }

private:
    double width_, height_;
};

} // namespace toolkit
