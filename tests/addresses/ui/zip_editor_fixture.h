#pragma once
// A zip-code editor for window tests: a program folder whose zip-code file holds given rows, the stand-in service
// answering, boxes answered through the seam, and the editor shown and active.
#include "addresses/ui/frm_zip_edit.h"
#include "addresses/zip_file.h"
#include "common/app_state.h"
#include "platform/db/database.h"
#include "support/dialog_answers.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace {

const QList<QVariantList> kRows{
    {"412-011", "경기 광명시 철산동", "02", "광명시 철산동"},
    {"110-010", "서울 종로구", "02", "종로구"},
    {"412-010", "경기 광명시", QVariant(), "광명시"},
};

// A program folder with a zip-code file holding `rows`, the stand-in answering and an editor shown and active.
struct Editor {
    TempProgram p;
    standin::Service service;
    DialogAnswers answers;
    std::shared_ptr<db::Database> zip;
    std::unique_ptr<frmZipEdit> w;

    explicit Editor(const QList<QVariantList> &rows = kRows)
    {
        service.startFor(p.state);
        zip = db::Database::create(p.home() + addresses::kZipFileName, addresses::kZipKind,
                                   {addresses::addrTable(), addresses::jbCodeTable()});
        for (const QVariantList &r : rows)
            zip->insertRow(addresses::kAddrTable, r);
        p.state.gdbZip = zip;
        w = std::make_unique<frmZipEdit>(p.state);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::qWait(10);   // the activation's own step
    }
    QStringList boxes() const
    {
        QStringList out;
        for (QLineEdit *b : w->txtData)
            out << b->text();
        return out;
    }
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < w->list->rowCount(); ++i)
            out << w->list->data(w->list->index(i)).toString();
        return out;
    }
    void type(int box, const QString &text)
    {
        w->txtData[box]->setFocus();
        settle();
        w->txtData[box]->clear();
        // The test keyboard types ASCII only; Hangul goes in as the input method commits it.
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(w->txtData[box], text);
        else
            w->txtData[box]->insert(text);
    }
    // Leaves a box the way the user does, to the next box or to `to`.
    void leave(int box, int to = -1)
    {
        w->txtData[to >= 0 ? to : box == 3 ? 0 : box + 1]->setFocus();
        settle();
    }
    // The steps that follow a focus change, and the activation back after a busy window.
    void settle()
    {
        QCoreApplication::processEvents();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCoreApplication::processEvents();
    }
    QString stored(const QString &sql, const QVariantList &params = {}) const { return zip->scalar(sql, params).toString(); }
};


} // namespace
