// The writers of a member file on a file that cannot be written (opened read-only, or on a read-only file system)
// and on a full disk: the save, the month tick, the batch amounts and a sheet import each fail with Korean text
// only (no statement, no word of the engine), write nothing, and leave the engine's words to the error log.
#include "../members/member_fixture.h"

#include "data/member_file.h"
#include "dues/batch_amounts.h"
#include "dues/dues_ticks.h"
#include "platform/app_error.h"
#include "platform/spreadsheet_reader.h"
#include "roster/member_save.h"
#include "support/small_disk.h"
#include "transfer/import_runs.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <unistd.h>

namespace {

constexpr qint64 kMember = 7;

// A user's text is Korean when, the file's path and name taken out, it holds Hangul and no run of three Latin
// letters (an English word of the engine, a keyword of a statement).
QString notKorean(QString text, const QString &path)
{
    const QString shown = text;
    text.remove(QDir::toNativeSeparators(path));
    text.remove(QFileInfo(path).fileName());
    static const QRegularExpression hangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]{3,}"));
    if (!text.contains(hangul))
        return QStringLiteral("no Korean: ") + shown;
    if (const auto m = latin.match(text); m.hasMatch())
        return QStringLiteral("'%1' in: %2").arg(m.captured(), shown);
    return {};
}

roster::SaveRequest editOfTheMember()
{
    roster::SaveRequest r;
    r.newMember = false;
    r.editKey = kMember;
    r.workYear = 2026;
    r.form.txtData[data::member::Name] = QStringLiteral("김철수");
    r.form.txtData[33] = QStringLiteral("1024");
    r.form.months[2] = {QStringLiteral("12,000"), QStringLiteral("2026-04-20"), true};
    return r;
}

dues::TickContext tickContext()
{
    dues::TickContext c;
    c.recordCount = 1;
    c.codeman = kMember;
    c.year = 2026;
    c.workingDate = QDate(2026, 4, 20);
    c.texts = {QStringLiteral("25"), QStringLiteral("1024"), QStringLiteral("홍길동")};
    return c;
}

dues::BatchRequest batch()
{
    dues::BatchRequest b;
    b.kind = dues::BatchKind::FixedAmount;
    b.amountText = QStringLiteral("10,000");
    b.months = dues::batchMonths(QDate(2026, 1, 1), 3);
    b.keepExisting = false;
    b.members = {kMember};
    b.workingDate = QDate(2026, 4, 20);
    return b;
}

sheet::Sheet oneRowSheet()
{
    sheet::Sheet s;
    s.set(0, 0, QStringLiteral("이몽룡"));
    s.rows = 1;
    s.columns = 1;
    return s;
}

// What the member file holds: the member's name, then the counts of members, dues rows and cash-book rows.
QStringList contents(const QString &path)
{
    auto d = db::Database::open(path, db::Database::Mode::ReadOnly);
    return {d->scalar(QStringLiteral("select 성명 from [회원명부] where codeman = ?"), {kMember}).toString(),
            d->scalar(QStringLiteral("select count(*) from [회원명부]")).toString(),
            d->scalar(QStringLiteral("select count(*) from [금액]")).toString(),
            d->scalar(QStringLiteral("select count(*) from Money")).toString()};
}

} // namespace

class TestWriteFailureTexts : public QObject {
    Q_OBJECT
private slots:
    void everyWriterSaysItInKorean_data();
    void everyWriterSaysItInKorean();
};

void TestWriteFailureTexts::everyWriterSaysItInKorean_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("number");   // the error the tick throws
    QTest::addColumn<QString>("says");   // what the Korean line names as the cause
    QTest::newRow("opened read-only") << "read-only open" << int(AppError::ReadOnlyDatabase) << QStringLiteral("읽기 전용");
    QTest::newRow("read-only file system") << "read-only disk" << int(AppError::ReadOnlyDatabase)
                                           << QStringLiteral("읽기 전용");
    QTest::newRow("full disk") << "full disk" << int(AppError::DiskFull) << QStringLiteral("디스크 공간이 부족");
}

void TestWriteFailureTexts::everyWriterSaysItInKorean()
{
    QFETCH(QString, fault);
    QFETCH(int, number);
    QFETCH(QString, says);
    const bool onDisk = fault != QLatin1String("read-only open");
    if (onDisk && ::geteuid() != 0)
        QSKIP("a file system of its own needs root (CI runs as root); the read-only open covers the texts here");
    TempProgram p;
    SmallDisk disk(1024);
    if (onDisk)
        QVERIFY2(disk.mounted(), "tmpfs could not be mounted");
    const QString folder = onDisk ? disk.path() : p.home() + QStringLiteral("데이타/");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("Member.mdb");
    {
        auto made = data::createMemberFile(path);
        rosterfixture::addMember(*made, kMember, {{1, "홍길동"}, {19, "25"}, {33, "1024"}});
    }
    const QStringList before = contents(path);

    std::shared_ptr<db::Database> d;
    if (fault == QLatin1String("read-only open")) {
        d = db::Database::open(path, db::Database::Mode::ReadOnly);
    } else if (fault == QLatin1String("read-only disk")) {
        QVERIFY(disk.remountReadOnly());
        d = data::openMemberFile(path);   // asked for read and write, as the program opens it
        // The user is told once, at the open, that changes cannot be saved.
        const QString notice = data::readOnlyNotice(*d);
        QVERIFY2(notice.contains(QStringLiteral("저장되지 않습니다")), qPrintable(notice));
        QVERIFY2(notKorean(notice, path).isEmpty(), qPrintable(notKorean(notice, path)));
    } else {
        d = data::openMemberFile(path);
        QVERIFY(d->writable());
        QVERIFY(disk.fill());
    }

    QStringList texts;
    // 저장
    const roster::SaveOutcome saved = roster::saveMember(p.state, *d, editOfTheMember());
    QCOMPARE(saved.kind, roster::SaveOutcome::Kind::Failed);
    texts << saved.messages;
    // A month ticked
    try {
        dues::tickMonth(*d, tickContext(), 2, true, QStringLiteral("12,000"));
        QFAIL("the tick reported success");
    } catch (const AppError &e) {
        QCOMPARE(e.number, number);
        QVERIFY2(e.detail.contains(QLatin1String("SQLite")), qPrintable(e.detail));
        texts << e.description;
    }
    // The batch amounts
    const dues::BatchOutcome amounts = dues::applyBatchAmount(*d, batch());
    QCOMPARE(amounts.kind, dues::BatchOutcome::Kind::Failed);
    texts << amounts.message;
    // A sheet import
    transfer::FieldMapping mapping;
    mapping.choices = {data::member::Name + 1};
    const transfer::ImportOutcome imported = transfer::importSheetRows(*d, oneRowSheet(), -1, mapping, {});
    QCOMPARE(imported.kind, transfer::ImportOutcome::Failed);
    QCOMPARE(imported.added, 0);
    texts << imported.message;

    for (const QString &t : std::as_const(texts)) {
        QVERIFY2(t.contains(says), qPrintable(t));
        const QString wrong = notKorean(t, path);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    // Every failed write was rolled back before its message: no crash journal is left for a reader that may only
    // read (the outside-file readers open member files read-only), while this copy still holds the file.
    if (fault == QLatin1String("full disk")) {
        QVERIFY(QFileInfo(path + QStringLiteral("-journal")).size() == 0);
        QVERIFY(db::Database::open(path, db::Database::Mode::ReadOnly)->isOpen());
    }
    // Nothing was written.
    d->close();
    if (fault == QLatin1String("full disk"))
        disk.unfill();
    QCOMPARE(contents(path), before);
    // The engine's words went to the error log.
    QFile log(p.home() + QStringLiteral("Log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
              + QStringLiteral(".log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("SQLite"));
}

QTEST_GUILESS_MAIN(TestWriteFailureTexts)
#include "tst_write_failure_texts.moc"
