// Whose choice the focus on the Qt peer is: a mouse press on an option
// button puts the model's focus there (Input::focusTaken); a move of the
// widget focus that no press made (Qt's own on activation or Tab, a
// shortcut, a program's or a screen reader's setFocus) leaves the model's
// focus where it was.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "app/mirufea.h"
#include "toolkit/contract/input.h"
#include "toolkit/peers/qt/screen.h"
#include "toolkit/peers/qt/window.h"
#include "toolkit/testing/test_clock.h"

namespace {

using namespace toolkit;

struct OptionsShown {
    OptionsShown() {
        program.start();
        Input::keyPressed(form1(), Key::Space, 0); // "Select": the options show, the focus on Opt1(0)
        settle();
        top().activateWindow();
        QApplication::setActiveWindow(&top());
        settle();
    }
    ~OptionsShown() { settle(); }
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    Form1& form1() { return *program.form1.get(); }
    QWidget& top() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow()) return *w;
        throw std::logic_error("no set-up window");
    }
    // The button the screen shows for the control.
    QAbstractButton& button(const Control& c) const {
        for (QAbstractButton* b : top().findChildren<QAbstractButton*>())
            if (b->text() == QString::fromStdString(c.caption())) return *b;
        throw std::logic_error("no button for " + c.name());
    }
    // One press and release of the left button on the middle of the widget.
    void press(QWidget& w) {
        QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, w.rect().center());
        settle();
    }

    TestClock clock;
    qt::QtScreen screen;
    qt::QtPeerFactory peers;
    Mirufea program{{clock, screen, &peers}};
};

TEST(PeerFocus, APressOnAnOptionTakesTheFocus) {
    OptionsShown s;
    Control& keyMode = s.form1().Opt1(0);
    Control& clickOnly = s.form1().Opt1(1);
    ASSERT_EQ(s.form1().focus(), &keyMode);
    s.press(s.button(clickOnly));
    EXPECT_EQ(s.form1().focus(), &clickOnly);
    EXPECT_TRUE(s.button(clickOnly).hasFocus());
}

TEST(PeerFocus, AMoveNoPressMadeLeavesTheModelsFocus) {
    const Qt::FocusReason reasons[] = {Qt::OtherFocusReason, Qt::ActiveWindowFocusReason, Qt::TabFocusReason,
                                       Qt::BacktabFocusReason, Qt::ShortcutFocusReason, Qt::PopupFocusReason};
    for (Qt::FocusReason reason : reasons) {
        OptionsShown s;
        Control& keyMode = s.form1().Opt1(0);
        QAbstractButton& other = s.button(s.form1().Opt1(1));
        ASSERT_EQ(s.form1().focus(), &keyMode);
        other.setFocus(reason);
        OptionsShown::settle();
        ASSERT_TRUE(other.hasFocus()) << "reason " << reason << ": the widget focus did not move";
        EXPECT_EQ(s.form1().focus(), &keyMode) << "reason " << reason;
    }
}

} // namespace
