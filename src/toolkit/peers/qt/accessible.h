#pragma once
// The window as screen readers see it (toolkit/accessible/accessible.h), through
// Qt's accessibility interfaces: the top-level widget is the window, the
// buttons, options and frames are their widgets, and the labels and
// pictures, which are drawn on the window's surface, are children of the
// window's interface with no widget of their own.
#include <QObject>
#include <QWidget>
#include <functional>

#include "toolkit/model/control.h"
#include "toolkit/model/window.h"

namespace toolkit::qt {

using WidgetOf = std::function<QWidget*(const Control&)>;

// Screen readers read the window `top` shows from the model, for as long
// as `peer` lives; `widgetOf` gives a control's widget.
void exposeToScreenReaders(QObject& peer, QWidget& top, const Window& window, WidgetOf widgetOf);

// Tells screen readers that a control's property changed (widgets of
// their own tell them themselves).
void announceChange(QWidget& top, const Control& control, ControlProp prop);

} // namespace toolkit::qt
