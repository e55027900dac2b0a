#include "toolkit/model/control.h"

#include "toolkit/model/program.h"
#include "toolkit/model/window.h"

namespace toolkit {

Control::Control(Window& window, const ControlRow& row, Control* container)
    : window_(window), name_(row.name), index_(row.index), kind_(row.kind), container_(container),
      left_(row.left), top_(row.top), width_(row.width), height_(row.height), visible_(row.visible),
      enabled_(row.enabled), tabIndex_(row.tabIndex), caption_(row.caption), readerName_(row.readerName),
      backColor_(row.backColor), foreColor_(row.foreColor), font_(row.font), transparent_(row.transparent),
      singleBorder_(row.singleBorder), alignment_(row.alignment), autoSize_(row.autoSize),
      picture_(row.picture) {
    if (kind_ == ControlKind::CommandButton && (backColor_ || foreColor_)) refuseColours();
}

void Control::setForeColor(Rgb v) {
    if (kind_ == ControlKind::CommandButton) refuseColours();
    set(foreColor_, std::optional(v), ControlProp::ForeColor);
}

void Control::refuseColours() const {
    throw std::invalid_argument(name_ + ": a command button has the platform's face and text colours, none of its own");
}

bool Control::canTakeFocus() const {
    switch (kind_) {
    case ControlKind::CommandButton:
    case ControlKind::OptionButton:
    case ControlKind::PictureBox:
        return true;
    default:
        return false;
    }
}

Font Control::font() const {
    if (font_) return *font_;
    return container_ ? container_->font() : window_.font();
}

void Control::setFontSize(float points) {
    // The first size of its own gives the control a copy of the font it
    // draws in; later sizes change that copy in place.
    if (!font_) font_ = font();
    else if (font_->size == points) return;
    font_->size = points;
    changed(ControlProp::Font);
}

void Control::click() {
    window_.program().deliver([this] {
        // Only what is on screen can be clicked: hidden and disabled controls
        // take no clicks.
        if (!enabled_ || !showing() || !window_.loaded()) return;
        if (kind_ == ControlKind::OptionButton) window_.select(*this);
        if (onClick) onClick();
    });
}

void Control::changed(ControlProp prop) { window_.controlChanged(*this, prop); }

} // namespace toolkit
