// The outcome of a run starts as a failure, so a path that returns before it finishes never reports success;
// the runs with nothing to do, or refused before they start, say so explicitly.
#include "addresses/birthdays.h"
#include "addresses/member_batch.h"
#include "addresses/record_tools.h"
#include "addresses/zip_fill.h"
#include "books/cash_book.h"
#include "roster/duplicates.h"
#include "roster/recycle_bin.h"
#include "support/temp_program.h"

#include <QtTest>

class TestOutcomeDefaults : public QObject {
    Q_OBJECT
private slots:
    void aBareOutcomeIsAFailure()
    {
        QVERIFY(!addresses::BatchOutcome{}.ok);
        QVERIFY(!addresses::ZipFillOutcome{}.ok);
        QVERIFY(!roster::DeleteOutcome{}.ok);
        QVERIFY(!roster::DuplicateSearch{}.ok);
        QVERIFY(!books::Amount{}.ok);
    }

    // No member file is open: had any of these walked into it, it would have failed.
    void nothingToDoSucceeds()
    {
        TempProgram p;
        const addresses::BatchOutcome birthdays = addresses::mnuSang(p.state, {}, 2026);
        QVERIFY(birthdays.ok);
        QVERIFY(!birthdays.refused);
        QCOMPARE(birthdays.changed, 0);
        QVERIFY(addresses::mnuSpace(p.state, {}).ok);
        const roster::DeleteOutcome none = roster::deleteMembers(p.state, {}, false);
        QVERIFY(none.ok);
        QCOMPARE(none.deleted, 0);
        const books::Amount empty = books::readAmount(QString());
        QVERIFY(empty.ok);
        QCOMPARE(empty.value, 0);
    }

    void failuresStayFailures()
    {
        TempProgram p;
        QList<qint64> one{1};
        const addresses::BatchOutcome batch = addresses::mnuSang(p.state, one, 2026);
        QVERIFY(!batch.ok);
        QVERIFY(!batch.message.isEmpty());
        QVERIFY(!roster::deleteMembers(p.state, one, false).ok);
        QVERIFY(!roster::searchDuplicates(p.state, 0).ok);
        QVERIFY(!addresses::fillMissingZips(p.state, true).ok);
        QVERIFY(!books::readAmount(QStringLiteral("1.5")).ok);
    }

    // A run that another holds off is refused, not failed: it changed nothing and tried nothing.
    void aRefusedRunIsNoFailure()
    {
        TempProgram p;
        p.state.gbBusy = true;
        const addresses::ZipFillOutcome zips = addresses::fillMissingZips(p.state, true);
        QVERIFY(zips.refused);
        QVERIFY(zips.ok);
        const addresses::BatchOutcome juso = addresses::mnuNewJuso(p.state, {1});   // no zip file is open
        QVERIFY(juso.refused);
        QVERIFY(juso.ok);
    }
};

QTEST_GUILESS_MAIN(TestOutcomeDefaults)
#include "tst_outcome_defaults.moc"
