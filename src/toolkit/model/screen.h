#pragma once
// The screen in twips, read afresh at each use. With several monitors the
// screen is the whole desktop: the rectangle around all of them. Its left
// and top are measured from the primary monitor's top-left corner, where
// windows' own places are measured from. It is measured at the system's
// resolution, dpi(); a window reads it at its own (Window::screenArea).

namespace toolkit {

class Screen {
public:
    virtual ~Screen() = default;
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual double left() const = 0;
    virtual double top() const = 0;
    // The dots per inch the twips above are measured at.
    virtual double dpi() const = 0;
};

} // namespace toolkit
