// Every print kind the chooser offers is in the tables once main's one registration has run: a renderer for the
// preview and the paper, and an option window unless the kind goes straight to the preview. A kind that lost a
// piece is reported and logged, and its page stays blank.
#include "platform/codec.h"
#include "print/print_chooser.h"
#include "print/renderer.h"
#include "print/ui/print_dispatch.h"
#include "screen/ui/print_kinds.h"
#include "support/recorded_page.h"
#include "support/temp_program.h"

#include <QDir>
#include <QSet>
#include <QtTest>

using namespace print;

class TestPrintKinds : public QObject {
    Q_OBJECT
    TempProgram program_;

    QString log() const
    {
        QString all;
        for (const QString &name : QDir(program_.home() + QStringLiteral("Log")).entryList(QDir::Files))
            all += codec::fromAnsi(program_.readFile(QStringLiteral("Log/") + name));
        return all;
    }

private slots:
    void initTestCase() { registerPrintKinds(program_.state); }

    void numbersAreTheChoosersKinds()
    {
        QSet<int> chooser;
        for (const PrintKind &k : printKinds())
            chooser.insert(k.kind);
        QSet<int> named;
        for (int i = 0; i < kPrintKinds; ++i) {
            QCOMPARE(int(kAllPrintKinds[i]), i);
            named.insert(kAllPrintKinds[i]);
        }
        QCOMPARE(named, chooser);
        QCOMPARE(chooser.size(), kPrintKinds);
    }

    void everyKindHasItsPieces_data()
    {
        QTest::addColumn<int>("kind");
        for (const PrintKindId kind : kAllPrintKinds)
            QTest::newRow(qPrintable(printKind(kind).caption)) << int(kind);
    }
    void everyKindHasItsPieces()
    {
        QFETCH(int, kind);
        QVERIFY2(rendererFor(kind), "no renderer");
        QVERIFY2(opensPreviewDirectly(kind) || kindWindow(kind), "no option window and no direct preview");
    }

    void nothingIsMissingOrLogged()
    {
        QCOMPARE(kindsWithoutPieces(), QList<int>{});
        QVERIFY2(!log().contains(QStringLiteral("kindsWithoutPieces")), qPrintable(log()));
    }

    // A kind whose renderer or window is gone is reported by number and logged with what it lacks.
    void aMissingPieceIsReportedAndLogged()
    {
        const Renderer wrapper = rendererFor(kWrapper);
        const KindWindow diary = kindWindow(kDiary);
        registerRenderer(kWrapper, {});
        registerKindWindow(kDiary, {});
        const QList<int> missing = kindsWithoutPieces();
        registerRenderer(kWrapper, wrapper);
        registerKindWindow(kDiary, diary);
        QCOMPARE(missing, (QList<int>{kDiary, kWrapper}));
        const QString text = log();
        QVERIFY2(text.contains(QStringLiteral("인쇄 종류 12: 그리는 루틴이")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("인쇄 종류 5: 옵션 창이")), qPrintable(text));
        QCOMPARE(kindsWithoutPieces(), QList<int>{});
    }

    // The page of a kind without a renderer draws nothing and says so in the log once; a registered one draws.
    void aKindWithoutARendererDrawsNothing()
    {
        constexpr int kUnknown = 97;
        RecordedPage rec(kUnknown, {100, 100}, {}, {});
        drawPage(kUnknown, rec.page);
        drawPage(kUnknown, rec.page);
        QVERIFY(rec.target.calls().isEmpty());
        QCOMPARE(log().count(QStringLiteral("인쇄 종류 97을(를) 그리는 루틴이")), 1);

        registerRenderer(kUnknown, [](PageContext &page) { page.draw->canvas().text(10, 10, QStringLiteral("가")); });
        drawPage(kUnknown, rec.page);
        registerRenderer(kUnknown, {});
        QCOMPARE(rec.target.texts().size(), 1);
    }
};

QTEST_MAIN(TestPrintKinds)
#include "tst_print_kinds.moc"
