#pragma once
// A control's model: the property values the windows set and read back.
// Positions and sizes are twips from the container's top-left corner.
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/model/layout.h"

namespace toolkit {

class Window;

enum class ControlProp { Left, Top, Width, Height, Visible, Enabled, Caption, BackColor, ForeColor, Font, Picture, Value };

class Control {
public:
    Control(Window& window, const ControlRow& row, Control* container);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Window& window() const { return window_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }
    ControlKind kind() const { return kind_; }
    Control* container() const { return container_; }

    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    void setLeft(float v) { set(left_, v, ControlProp::Left); }
    void setTop(float v) { set(top_, v, ControlProp::Top); }
    void setWidth(float v) { set(width_, v, ControlProp::Width); }
    void setHeight(float v) { set(height_, v, ControlProp::Height); }
    // Its place and size together.
    Area area() const { return {left_, top_, width_, height_}; }

    bool visible() const { return visible_; }
    void setVisible(bool v) { set(visible_, v, ControlProp::Visible); }
    // Visible and inside visible containers.
    bool showing() const { return visible_ && (!container_ || container_->showing()); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool v) { set(enabled_, v, ControlProp::Enabled); }
    int tabIndex() const { return tabIndex_; }
    bool canTakeFocus() const;

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& v) { set(caption_, v, ControlProp::Caption); }
    const std::string& readerName() const { return readerName_; }

    const std::optional<Rgb>& backColor() const { return backColor_; }
    const std::optional<Rgb>& foreColor() const { return foreColor_; }
    // A command button has none: it keeps the platform's face and text
    // colours (a row or a change that gives it one is refused).
    void setForeColor(Rgb v);

    // Without a font of its own a control draws in its container's font.
    Font font() const;
    void setFontSize(float points);

    bool transparent() const { return transparent_; }
    bool singleBorder() const { return singleBorder_; }
    Alignment alignment() const { return alignment_; }
    bool autoSize() const { return autoSize_; }
    // Labels and images are no windows of their own: they are drawn on
    // the window's surface (or their frame's), and a press on one is the
    // window's to route.
    bool windowless() const { return kind_ == ControlKind::Label || kind_ == ControlKind::Image; }

    const Picture* picture() const { return picture_; }
    void setPicture(const Picture* p) { set(picture_, p, ControlProp::Picture); }

    // Option buttons: selected or not; one per container at most.
    bool value() const { return value_; }

    // Event handlers, bound by the window that owns the control.
    std::function<void()> onClick;

private:
    friend class Window;
    friend class Input;
    // A click, from the screen (toolkit/contract/input.h) or the keyboard's rules:
    // an option button is selected first, then the handler runs.
    void click();
    template <class T>
    void set(T& field, const T& v, ControlProp prop) {
        if (field == v) return;
        field = v;
        changed(prop);
    }
    void changed(ControlProp prop);
    [[noreturn]] void refuseColours() const;
    void setValue(bool v) { set(value_, v, ControlProp::Value); }

    Window& window_;
    std::string name_;
    int index_;
    ControlKind kind_;
    Control* container_;
    float left_, top_, width_, height_;
    bool visible_;
    bool enabled_;
    int tabIndex_;
    std::string caption_;
    std::string readerName_;
    std::optional<Rgb> backColor_, foreColor_;
    std::optional<Font> font_;
    bool transparent_, singleBorder_;
    Alignment alignment_;
    bool autoSize_;
    const Picture* picture_;
    bool value_ = false;
};

// Controls that share a name and one handler, told apart by their index.
class ControlGroup {
public:
    ControlGroup(std::initializer_list<Control*> members) : members_(members) {}
    Control& operator()(int index) const {
        for (Control* c : members_)
            if (c->index() == index) return *c;
        throw std::out_of_range(members_.front()->name() + " has no member " + std::to_string(index));
    }

private:
    std::vector<Control*> members_;
};

} // namespace toolkit
