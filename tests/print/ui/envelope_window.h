#pragma once
// The envelope screens' window tests: a member to print, a screen opened on a print run of a kind, a focus
// change, a drag and where a control stands.
#include "print/ui/frm_envelope.h"
#include "print/envelope_layout.h"
#include "print/sender_block.h"
#include "print/zip_barcode.h"
#include "print/ui/print_dispatch.h"
#include "support/dialog_answers.h"
#include "support/temp_program.h"
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFileInfo>
#include <QtTest>

using print::FrmEnvelope;

inline members::RecordValues member(const QString &zip = QStringLiteral("03000"))
{
    members::RecordValues m;
    m.txtData[1] = QStringLiteral("홍길동");
    m.txtData[2] = QStringLiteral("회장");
    m.txtData[3] = QStringLiteral("서울 종로구");
    m.txtData[4] = QStringLiteral("1번지");
    m.txtData[5] = zip;
    return m;
}

struct Window {
    Window(TempProgram &p, int kind, bool barcode = false, int rows = 3, const QString &zip = QStringLiteral("03000"))
        : run(makeRun(kind, barcode)), w(p.state, run, member(zip), rows)
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
    static print::PrintRun makeRun(int kind, bool barcode)
    {
        print::PrintRun r;
        r.kind = kind;
        r.options.zipBarcode = barcode;
        return r;
    }
    print::PrintRun run;
    FrmEnvelope w;
};

inline void focusOut(QWidget *box)
{
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &out);
}
