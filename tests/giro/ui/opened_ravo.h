/*
 * Opens a real giro window over a temporary program folder and lets a test press its buttons and
 * read back what it wrote. A test builds Opened, puts its files or members into p, and only then
 * calls open(), because the window is given run and p.state as they stand at that moment. stored()
 * opens the same layout file anew, so it reports what was saved and not what the window holds in
 * memory.
 */
#pragma once
// The giro window opened over folders a test fills, a column a query reads and the grid row that holds a text, for
// the giro window's tests.
#include "giro/ui/bank_file_frame.h"
#include "giro/ui/frm_ravo.h"
#include "giro/prepared_renderer.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "print/page_tables.h"
#include "print/ui/print_dispatch.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace giro;

struct Opened {
    TempProgram p;
    DialogAnswers answers;
    print::PrintRun run;
    std::unique_ptr<FrmRavo> w;

    explicit Opened(int style = 0, const QString &login = QStringLiteral("hanbit"))
    {
        p.state.gsLoginId = login;
        p.state.gsUser[0] = QStringLiteral("한빛동문회");
        run.kind = 15;
        run.options.giroStyle = style;
        run.workYear = 2024;
    }
    FrmRavo &open()
    {
        // The new window is built before the assignment destroys an earlier one, so on a second
        // call both exist for a moment.
        w = std::make_unique<FrmRavo>(p.state, run, openGiroLayoutStore(p.home(), run.options.giroStyle),
                                      members::defaultCaptions());
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            qWarning("the window was not shown");
        return *w;
    }
    QStringList lines(const QString &relative) const
    {
        QStringList l = codec::fromAnsi(p.readFile(relative)).split(QStringLiteral("\r\n"));
        // Text ending in a line break splits into one empty last piece: "7\r\n" gives "7" and "",
        // and becomes one line. An empty file gives no lines.
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    QVariantList stored(const QString &sql) const
    {
        auto store = openGiroLayoutStore(p.home(), run.options.giroStyle);
        QVariantList out;
        store->forEach(sql, {}, [&](const QVariantList &r) {
            out << r.value(0);
            return true;
        });
        return out;
    }
};

inline void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2)); }

inline int rowOf(FrmRavo &w, const QString &content)
{
    for (int i = 0; i < w.layout().count(); ++i)
        if (w.layout().rows()[i].content == content)
            return i;
    return -1;
}
