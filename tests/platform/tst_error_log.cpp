/*
 * Checks that an error or a summary text becomes exactly one tab-separated line in code page 949,
 * ended by CR LF and appended to the day's file in the Log folder. The formatters are called
 * directly with a fixed time where the exact text matters; the other tests write through LogError
 * or LogLine and read the file back. Each of those creates its TempProgram before logging, because
 * the log is looked for under that object's home. A small helper imitates nested procedures that
 * log an error and throw it on.
 */
#include "platform/error_log.h"
#include "platform/codec.h"
#include "support/temp_program.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <stdexcept>

namespace {
// Relative to the home of the TempProgram, such as Log/20240305.log on 5 March 2024; the date is
// taken anew at each call.
QString todaysLog() { return QStringLiteral("Log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log"); }

// The log's lines, split at CR LF only (a lone LF would be a fault of the writer and must show up).
QStringList logLines(const TempProgram &tp)
{
    QStringList lines = codec::fromAnsi(tp.readFile(todaysLog())).split(QStringLiteral("\r\n"));
    // A text that ends in CR LF splits into one empty piece too many: two lines give three pieces.
    // Only that last piece is removed, so a stray blank line in the log still counts.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A procedure that logs under its own name and passes the error on, as every procedure of the program does.
void step(const QString &name, const std::function<void()> &body)
{
    // Only an AppError is caught. The line is written before the error goes on, so the innermost
    // procedure logs first.
    try {
        body();
    } catch (const AppError &e) {
        LogError(QStringLiteral("Hq2001.bas"), name, e);
        // A bare throw passes on the very object that was caught, with its number, description and
        // source unchanged.
        throw;
    }
}
} // namespace

// Each slot has its own TempProgram when it touches the disk, so the line counts start from an
// empty log.
class TestErrorLog : public QObject {
    Q_OBJECT
private slots:
    void noErrorWritesNothing()
    {
        TempProgram tp;
        // Number 0 means no error. Not even the folder may appear, so the check for the number has
        // to come before any work on the disk.
        LogError(QStringLiteral("Hq2001.bas"), QStringLiteral("LenH"), AppError(0, QString()));
        QVERIFY(!QDir(tp.home() + QStringLiteral("Log")).exists());
    }

    void missingFolderIsCreatedAndLineFormatted()
    {
        TempProgram tp;
        QVERIFY(!QDir(tp.home() + QStringLiteral("Log")).exists());
        const QDateTime before = QDateTime::currentDateTime();
        // The number is a large negative one, which must be logged signed and in full.
        LogError(QStringLiteral("Top.frm"), QStringLiteral("cmdPDel_Click"), AppError(-2147217900, QStringLiteral("구문 오류")));
        const QByteArray bytes = tp.readFile(todaysLog());
        QVERIFY(bytes.endsWith("\r\n"));
        // Code page 949, not UTF-8.
        QVERIFY(bytes.contains(codec::toAnsi(QStringLiteral("구문 오류"))));
        const QStringList lines = logLines(tp);
        QCOMPARE(lines.size(), 1);
        const QStringList fields = lines[0].split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 5);
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(fields[0]).hasMatch());
        const QDateTime stamp = QDateTime::fromString(fields[0], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The stamp has whole seconds only, so an error at 10:00:00.900 is logged as 10:00:00,
        // earlier than the time noted before it. The second of tolerance on either side covers
        // this.
        QVERIFY(stamp >= before.addSecs(-1) && stamp <= QDateTime::currentDateTime().addSecs(1));
        QCOMPARE(fields.mid(1), (QStringList{"Top.frm", "cmdPDel_Click", "-2147217900", "구문 오류"}));
    }

    void formatLineUsesTwentyFourHourClock()
    {
        // Five in the afternoon must read 17, and single digits are padded to two. The line comes
        // back without a line break.
        const QString line = errorlog::formatLine(QDateTime(QDate(2024, 3, 5), QTime(17, 8, 9)), QStringLiteral("a.bas"),
                                                  QStringLiteral("P"), AppError(53, QStringLiteral("파일을 찾을 수 없습니다.")));
        QCOMPARE(line, QStringLiteral("2024-03-05 17:08:09\ta.bas\tP\t53\t파일을 찾을 수 없습니다."));
    }

    // The detail of an error (the engine's words, the statement) is written after its description, in the same
    // field: the log has what the user's message leaves out, and the line keeps its five fields.
    void detailFollowsTheDescription()
    {
        // The detail contains a tab on purpose: it must become a space, or the line would have six
        // fields.
        const AppError e(AppError::DiskFull, QStringLiteral("디스크 공간이 부족합니다."), QStringLiteral("db"),
                         QStringLiteral("SQLite 13: database or disk is full - insert into \"금액\"\tvalues"));
        const QString line = errorlog::formatLine(QDateTime(QDate(2024, 3, 5), QTime(17, 8, 9)), QStringLiteral("Top"),
                                                  QStringLiteral("xCmdSave_Click"), e);
        // The detail stands in square brackets after the description, and the constant DiskFull is
        // written as its number, 61.
        QCOMPARE(line, QStringLiteral("2024-03-05 17:08:09\tTop\txCmdSave_Click\t61\t디스크 공간이 부족합니다. "
                                      "[SQLite 13: database or disk is full - insert into \"금액\" values]"));
        TempProgram tp;
        LogError(QStringLiteral("Top"), QStringLiteral("xCmdSave_Click"), e);
        const QStringList fields = codec::fromAnsi(tp.readFile(todaysLog())).trimmed().split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 5);
        QVERIFY(fields[4].contains(QLatin1String("database or disk is full")));
        // retold() replaces the words for the user and keeps the detail, so the log doesn't lose
        // the cause when a message is reworded.
        QCOMPARE(e.retold(QStringLiteral("다른 말")).detail, e.detail);
        // A foreign exception reads in Korean; its own words are kept for the log.
        const AppError foreign = toAppError(std::length_error("vector::_M_range_check"));
        QCOMPARE(foreign.number, int(AppError::InternalError));
        QVERIFY(!foreign.description.contains(QLatin1String("vector")));
        QCOMPARE(foreign.detail, QStringLiteral("vector::_M_range_check"));
        // An error that is already an AppError keeps its own description and isn't turned into an
        // internal error.
        const AppError own(5, QStringLiteral("오류"));
        QCOMPARE(toAppError(own).description, own.description);
    }

    // A summary line: the same stamp, source and procedure, then the text as one field; appended beside errors.
    void textLines()
    {
        // CR LF counts as one break and gives one space, as the tab does; the formatted line has
        // no break of its own.
        QCOMPARE(errorlog::formatTextLine(QDateTime(QDate(2024, 3, 5), QTime(17, 8, 9)), QStringLiteral("PrintBrv"),
                                          QStringLiteral("psJBCodeFill"), QStringLiteral("대상 1건\t넣음\r\n0건")),
                 QStringLiteral("2024-03-05 17:08:09\tPrintBrv\tpsJBCodeFill\t대상 1건 넣음 0건"));
        TempProgram tp;
        LogError(QStringLiteral("a"), QStringLiteral("b"), AppError(5, QStringLiteral("오류")));
        LogLine(QStringLiteral("PrintBrv"), QStringLiteral("psJBCodeFill"), QStringLiteral("집배코드 채움 대상 0건"));
        const QByteArray bytes = tp.readFile(todaysLog());
        QVERIFY(bytes.contains(codec::toAnsi(QStringLiteral("\tPrintBrv\tpsJBCodeFill\t집배코드 채움 대상 0건\r\n"))));
        const QStringList lines = logLines(tp);
        QCOMPARE(lines.size(), 2);
        // The error logged first is still the first line, so LogLine appends to the file and
        // doesn't replace it.
        QVERIFY(lines[0].endsWith(QStringLiteral("\ta\tb\t5\t오류")));
    }

    void errorsAreAppendedInOrder()
    {
        TempProgram tp;
        LogError(QStringLiteral("a.bas"), QStringLiteral("First"), AppError(5, QStringLiteral("one")));
        LogError(QStringLiteral("b.frm"), QStringLiteral("Second"), AppError(6, QStringLiteral("two")));
        const QStringList lines = logLines(tp);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith(QStringLiteral("a.bas\tFirst\t5\tone")));
        QVERIFY(lines[1].endsWith(QStringLiteral("b.frm\tSecond\t6\ttwo")));
        // Both errors went into the one file of the day; a file for each error would give two.
        QCOMPARE(QDir(tp.home() + QStringLiteral("Log")).entryList(QDir::Files).size(), 1);
    }

    // One throw passes through three procedures and leaves three lines, from the inside out, while
    // the caller still receives the original error.
    void nestedProceduresLogInnermostFirstAndPassTheSameError()
    {
        TempProgram tp;
        const AppError original(70, QStringLiteral("사용 권한이 없습니다."), QStringLiteral("src"));
        try {
            step(QStringLiteral("Outer"), [&] {
                step(QStringLiteral("Middle"), [&] { step(QStringLiteral("Inner"), [&] { throw original; }); });
            });
            // Reached only when the innermost error was swallowed on its way out.
            QFAIL("the error did not pass on");
        } catch (const AppError &e) {
            QCOMPARE(e.number, original.number);
            QCOMPARE(e.description, original.description);
            QCOMPARE(e.source, original.source);
        }
        const QStringList lines = logLines(tp);
        QCOMPARE(lines.size(), 3);
        // Counted from 0, field 2 is the procedure, after the stamp and the source.
        QCOMPARE(lines[0].section(QLatin1Char('\t'), 2, 2), QStringLiteral("Inner"));
        QCOMPARE(lines[1].section(QLatin1Char('\t'), 2, 2), QStringLiteral("Middle"));
        QCOMPARE(lines[2].section(QLatin1Char('\t'), 2, 2), QStringLiteral("Outer"));
    }

    // Each kind of break is tried alone, and CR LF as a pair must give a single space, not two.
    void lineBreaksAndTabsStayOnOneLine_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("logged");
        QTest::newRow("CR LF") << "첫줄\r\n둘째줄" << "첫줄 둘째줄";
        QTest::newRow("LF") << "a\nb" << "a b";
        QTest::newRow("CR") << "a\rb" << "a b";
        QTest::newRow("tab") << "a\tb" << "a b";
    }
    void lineBreaksAndTabsStayOnOneLine()
    {
        QFETCH(QString, description);
        QFETCH(QString, logged);
        TempProgram tp;
        LogError(QStringLiteral("a.bas"), QStringLiteral("P"), AppError(13, description));
        const QStringList lines = logLines(tp);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].split(QLatin1Char('\t')).size(), 5);
        // Takes everything from the fifth field to the end of the line, so text after a stray tab
        // would show up in the comparison.
        QCOMPARE(lines[0].section(QLatin1Char('\t'), 4), logged);
    }

    void unwritableLogIsIgnored()
    {
        TempProgram tp;
        // A plain file where the folder should be: the line is lost, nothing is thrown.
        tp.writeFile(QStringLiteral("Log"), QByteArray("x"));
        // The call stands outside any try block, so an exception from the logger would fail the
        // test.
        LogError(QStringLiteral("a.bas"), QStringLiteral("P"), AppError(5, QStringLiteral("lost")));
        QCOMPARE(tp.readFile(QStringLiteral("Log")), QByteArray("x"));
    }
};

// No window is needed; the .moc file below belongs to the Q_OBJECT class defined above.
QTEST_GUILESS_MAIN(TestErrorLog)
#include "tst_error_log.moc"
