/*
 * Answers Qt's accessibility queries about a window from the toolkit's model instead of the widget
 * tree. exposeToScreenReaders hangs a ScreenReaderModel on the top-level widget and installs
 * interfaceFor, from which Qt gets a WindowInterface or ControlInterface for a widget; interfaceOf
 * makes a SurfaceInterface for a control that has none. Node describes the window afresh on each
 * query, so no description is kept between calls, and its answers turn empty or null once the peer
 * is destroyed. announceChange finds the same model again and does nothing on a window that was
 * never exposed.
 */
#include "toolkit/peers/qt/accessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <optional>
#include <unordered_map>

#include "toolkit/accessible/accessible.h"
#include "toolkit/contract/input.h"
#include "toolkit/peers/qt/screen.h"

namespace toolkit::qt {

namespace {

QAccessible::Role toQt(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Grouping: return QAccessible::Grouping;
    case AccessibleRole::PushButton: return QAccessible::PushButton;
    case AccessibleRole::RadioButton: return QAccessible::RadioButton;
    case AccessibleRole::Label: return QAccessible::StaticText;
    case AccessibleRole::Graphic: return QAccessible::Graphic;
    }
    return QAccessible::NoRole;
}

// A control counts as focused only while its window is the active one: s.focused true in an
// inactive window gives q.focused false.
QAccessible::State toQt(const AccessibleState& s, bool windowActive) {
    QAccessible::State q;
    q.invisible = !s.showing;
    q.disabled = !s.enabled;
    q.focusable = s.focusable;
    q.focused = s.focused && windowActive;
    q.checkable = s.checkable;
    q.checked = s.checked;
    return q;
}

// What the window's interfaces read: the model while the peer lives.
// A child of the top-level widget, where the interfaces find it.
class ScreenReaderModel final : public QObject {
public:
    // The top-level widget owns the model as its QObject parent and deletes it. The window has no
    // such tie, so window_ may be read only while alive() says the peer still exists.
    ScreenReaderModel(QObject& peer, QWidget& top, const Window& window, WidgetOf widgetOf)
        : QObject(&top), peer_(&peer), top_(top), window_(window), widgetOf_(std::move(widgetOf)) {}
    // Surface interfaces have no QObject whose destruction would make Qt drop them, so they are
    // unregistered and deleted here by id.
    ~ScreenReaderModel() override {
        for (auto& [control, id] : drawn_) QAccessible::deleteAccessibleInterface(id);
    }

    // Looks only among the direct children of the widget's own top-level window. The class has no
    // Q_OBJECT, hence dynamic_cast rather than qobject_cast.
    static ScreenReaderModel* of(const QWidget& w) {
        for (QObject* child : w.window()->children())
            if (auto* model = dynamic_cast<ScreenReaderModel*>(child)) return model;
        return nullptr;
    }
    bool alive() const { return !peer_.isNull(); }
    QWidget& top() const { return top_; }
    // Reads window_ without testing the peer, so it may be called only while the peer lives.
    AccessibleWindow describe() const { return toolkit::describe(window_); }
    Program& program() const { return window_.program(); }

    // The control a widget shows, if screen readers know it.
    const Control* controlOf(const QWidget& w) const {
        for (const AccessibleNode& n : describe().nodes)
            if (!n.control->windowless() && widgetOf_(*n.control) == &w) return n.control;
        return nullptr;
    }
    // The interface of a node: its widget's, or a label's own.
    QAccessibleInterface* interfaceOf(const Control& c);
    // A node's place on the screen.
    QRect onScreen(const PixelRect& r) const {
        // Only the corner is mapped; the size carries over. With the window's origin at (100, 200)
        // on the screen, a 40 by 20 place at (10, 5) becomes 40 by 20 at (110, 205).
        return {top_.mapToGlobal(QPoint(r.left, r.top)), QSize(r.width, r.height)};
    }

private:
    QPointer<QObject> peer_;
    QWidget& top_;
    const Window& window_;
    WidgetOf widgetOf_;
    std::unordered_map<const Control*, QAccessible::Id> drawn_; // the labels' and pictures' interfaces
};

// What the window's interface and its controls' share: children, parent
// and place from the model.
class Node {
public:
    Node(ScreenReaderModel& model, const Control* control) : model_(&model), control_(control) {}

protected:
    // An interface can outlast its window: model_ turns null when the top-level widget has deleted
    // the model, and alive() turns false when the peer went first.
    bool valid() const { return model_ && model_->alive(); }
    // The node's description now; nothing once the window is gone.
    std::optional<AccessibleNode> described() const {
        // The window itself has no control_ and gets nothing here, nor does a control the model no
        // longer lists. Otherwise the node is copied out, since w ends with the call.
        if (!valid() || !control_) return std::nullopt;
        const AccessibleWindow w = model_->describe();
        const int i = w.nodeOf(*control_);
        if (i < 0) return std::nullopt;
        return w.nodes[static_cast<std::size_t>(i)];
    }
    std::vector<const Control*> children() const {
        std::vector<const Control*> out;
        if (!valid()) return out;
        const AccessibleWindow w = model_->describe();
        // Index -1 stands for the window, so a null control_ lists the controls that lie directly
        // in it.
        for (int i : w.childrenOf(control_ ? w.nodeOf(*control_) : -1)) out.push_back(w.nodes[static_cast<std::size_t>(i)].control);
        return out;
    }
    QAccessibleInterface* nthChild(int index) const {
        const auto all = children();
        if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
        return model_->interfaceOf(*all[static_cast<std::size_t>(index)]);
    }
    // Compares interface pointers, which works because interfaceOf gives a control the same
    // registered interface again. The search may create interfaces for children not asked for
    // before.
    int indexOf(const QAccessibleInterface* child) const {
        const auto all = children();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (model_->interfaceOf(*all[i]) == child) return static_cast<int>(i);
        return -1;
    }
    // The topmost showing child at a point on the screen.
    QAccessibleInterface* childAtPoint(int x, int y) const {
        if (!valid()) return nullptr;
        const AccessibleWindow w = model_->describe();
        const auto ids = w.childrenOf(control_ ? w.nodeOf(*control_) : -1);
        // Tested from last to first, so the later of two overlapping children wins: with 2 and 5
        // both holding the point, 5 is returned. A hidden child does not block what lies under it.
        for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
            const AccessibleNode& n = w.nodes[static_cast<std::size_t>(*it)];
            if (n.state.showing && model_->onScreen(n.place).contains(x, y)) return model_->interfaceOf(*n.control);
        }
        return nullptr;
    }
    QAccessibleInterface* parentNode() const {
        if (!valid()) return nullptr;
        const AccessibleWindow w = model_->describe();
        const int i = control_ ? w.nodeOf(*control_) : -1;
        const int parent = i >= 0 ? w.nodes[static_cast<std::size_t>(i)].parent : -1;
        if (parent >= 0) return model_->interfaceOf(*w.nodes[static_cast<std::size_t>(parent)].control);
        return QAccessible::queryAccessibleInterface(&model_->top());
    }
    bool windowActive() const { return valid() && model_->top().isActiveWindow(); }
    // What a control's interface reads of its node.
    QString nodeText(QAccessible::Text t) const {
        // Only the name comes from the model; a request for a description, value or help text gets
        // an empty string.
        const auto n = described();
        return t == QAccessible::Name && n ? QString::fromStdString(n->name) : QString();
    }
    QRect nodeRect() const {
        const auto n = described();
        return n ? model_->onScreen(n->place) : QRect();
    }
    QAccessible::Role nodeRole() const {
        const auto n = described();
        return n ? toQt(n->role) : QAccessible::NoRole;
    }
    QAccessible::State nodeState() const {
        const auto n = described();
        return n ? toQt(n->state, windowActive()) : QAccessible::State();
    }

    QPointer<ScreenReaderModel> model_;
    const Control* control_; // none: the window itself
};

// The window: its caption, and its controls from the model (never the
// widgets Qt would list).
class WindowInterface final : public QAccessibleWidget, private Node {
public:
    explicit WindowInterface(ScreenReaderModel& model)
        : QAccessibleWidget(&model.top(), QAccessible::Window), Node(model, nullptr) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && valid()) return QString::fromStdString(model_->describe().name);
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override { return nthChild(index); }
    int indexOfChild(const QAccessibleInterface* c) const override { return indexOf(c); }
    QAccessibleInterface* childAt(int x, int y) const override { return childAtPoint(x, y); }
};

// A frame, button or option: its widget, read from the model.
class ControlInterface final : public QAccessibleWidget, private Node {
public:
    ControlInterface(ScreenReaderModel& model, QWidget& w, const Control& c) : QAccessibleWidget(&w), Node(model, &c) {}
    bool isValid() const override { return QAccessibleWidget::isValid() && described().has_value(); }
    QAccessible::Role role() const override { return nodeRole(); }
    QAccessible::State state() const override { return nodeState(); }
    QString text(QAccessible::Text t) const override { return nodeText(t); }
    QRect rect() const override { return nodeRect(); }
    QAccessibleInterface* parent() const override { return parentNode(); }
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override { return nthChild(index); }
    int indexOfChild(const QAccessibleInterface* c) const override { return indexOf(c); }
    QAccessibleInterface* childAt(int x, int y) const override { return childAtPoint(x, y); }

    // Buttons and options are pressed as the mouse presses them.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (qobject_cast<QAbstractButton*>(widget())) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& action) override {
        auto* button = qobject_cast<QAbstractButton*>(widget());
        // click() emits the same clicked signal as a mouse click, so the handlers connected when
        // the control was built run unchanged; Qt ignores it on a disabled button.
        if (action == pressAction() && button && valid()) button->click();
        else QAccessibleWidget::doAction(action);
    }
};

// A label or picture: drawn on the window's surface, it has no widget. A
// picture that is a button is pressed as the mouse clicks it.
class SurfaceInterface final : public QAccessibleInterface, public QAccessibleActionInterface, private Node {
public:
    SurfaceInterface(ScreenReaderModel& model, const Control& c) : Node(model, &c) {}
    bool isValid() const override { return described().has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return valid() ? model_->top().windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return parentNode(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return nodeText(t); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return nodeRect(); }
    QAccessible::Role role() const override { return nodeRole(); }
    QAccessible::State state() const override {
        QAccessible::State s = nodeState();
        // A picture described as a push button has another role and so is not marked read-only.
        s.readOnly = nodeRole() == QAccessible::StaticText || nodeRole() == QAccessible::Graphic;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // Qt finds the actions only through this call. The cast to the exact base matters, because
        // a void* carries no type from which the base's address could be worked out.
        if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        const auto n = described();
        return n && pressable(*n) ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString& action) override {
        // A copy taken before the press, so the description itself stays intact while handlers
        // change the model.
        const auto n = described();
        if (action != pressAction() || !n) return;
        Input::shield(model_->program(), [&] { Input::accessiblePress(*n); });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// For a control with a widget, Qt keeps the interface and calls interfaceFor when it has none yet;
// the result is null where widgetOf_ gives no widget.
QAccessibleInterface* ScreenReaderModel::interfaceOf(const Control& c) {
    if (!c.windowless()) {
        QWidget* w = widgetOf_(c);
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
    auto it = drawn_.find(&c);
    // Made and registered at first need, then found again by id, so that a control keeps one
    // interface. Qt holds it from here on, until the destructor deletes it.
    if (it == drawn_.end())
        it = drawn_.emplace(&c, QAccessible::registerAccessibleInterface(new SurfaceInterface(*this, c))).first;
    return QAccessible::accessibleInterface(it->second);
}

// Qt calls this for objects that have no interface yet and takes over what is returned. Null
// leaves the object to Qt's other factories, as for windows without a model and widgets the model
// does not list.
QAccessibleInterface* interfaceFor(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    ScreenReaderModel* model = w ? ScreenReaderModel::of(*w) : nullptr;
    if (!model || !model->alive()) return nullptr;
    if (w == &model->top()) return new WindowInterface(*model);
    if (const Control* c = model->controlOf(*w)) return new ControlInterface(*model, *w, *c);
    return nullptr; // Qt's own
}

} // namespace

void exposeToScreenReaders(QObject& peer, QWidget& top, const Window& window, WidgetOf widgetOf) {
    QAccessible::installFactory(interfaceFor); // once: Qt keeps no duplicates
    // Made before the loop below, because a query there can run interfaceFor, which serves nothing
    // until the window has its model.
    auto* model = new ScreenReaderModel(peer, top, window, std::move(widgetOf));
    // Qt made the widgets' interfaces as it built them (its events ask for
    // them), its own: they go, and the factory makes them anew.
    QList<QWidget*> widgets = top.findChildren<QWidget*>();
    widgets.prepend(&top);
    for (QWidget* w : widgets) {
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w);
        if (!made || dynamic_cast<WindowInterface*>(made) || dynamic_cast<ControlInterface*>(made)) continue;
        // Only interfaces that interfaceFor would replace are dropped; for other widgets Qt would
        // just make its own again.
        if (w == &top || model->controlOf(*w)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

void announceChange(QWidget& top, const Control& control, ControlProp prop) {
    if (prop != ControlProp::Caption && prop != ControlProp::Visible) return;
    if (!control.windowless() || !QAccessible::isActive()) return;
    ScreenReaderModel* model = ScreenReaderModel::of(top);
    // alive() comes before describe(), which reads the window. A control the model does not list
    // is not announced.
    if (!model || !model->alive() || model->describe().nodeOf(control) < 0) return;
    // A change of Visible is reported by the state it led to: visible() now false gives
    // ObjectHide, true gives ObjectShow.
    QAccessibleEvent event(model->interfaceOf(control), prop == ControlProp::Caption ? QAccessible::NameChanged
                                                        : control.visible()            ? QAccessible::ObjectShow
                                                                                       : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&event);
}

} // namespace toolkit::qt
