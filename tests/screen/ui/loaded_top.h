#pragma once
// The main screen loaded and activated over a member file a test fills, and the answer to a modal dialog while it
// is open, for the window tests of the searches.
#include "support/screen_program.h"

#include "screen/ui/frm_top.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

// Runs `act` on the modal dialog of type D once it is open.
template <class D> void whenOpen(const std::function<void(D &)> &act)
{
    QTimer::singleShot(0, [act] {
        auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!d)
            qFatal("no %s open", D::staticMetaObject.className());
        const QPointer<QWidget> open(d);
        act(*d);
        // A check that failed in `act` left it early: the dialog is closed, so that the test ends with that failure
        // instead of waiting on the dialog.
        if (open && open->isVisible() && QTest::currentTestFailed())
            open->close();
    });
}

struct LoadedTop {
    ScreenProgram g;
    std::unique_ptr<frmTop> top;
    explicit LoadedTop(const std::function<void(TempProgram &)> &fillMemberFile)
    {
        fillMemberFile(g.p);
        top = std::make_unique<frmTop>(g.p.state);
        if (!top->Form_Load())
            qFatal("no screen");
        top->Form_Activate();
    }
    QLabel *label(const QString &name) { return top->findChild<QLabel *>(name); }
};
