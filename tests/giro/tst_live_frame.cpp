// The live giro slips' frame on the recording target: the slips of page 2 of five members three to a sheet, read
// from a member file; rows placed by 가로/세로 with the margins, the slip offsets and the slips-down box; sizes
// "" and "0" as 10 points; an empty 가로 keeping the previous x; fixed text trimmed; the row font on every row;
// items through their family's handler, a failing one left out and logged once a run; the code line's amount
// from the amount rows; the code line itself, its place, its face and what happens when it cannot be built.
#include "giro/live_frame.h"

#include "common/app_state.h"
#include "giro/live_renderer.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "platform/fonts.h"
#include "support/member_fixture.h"
#include "support/member_rows.h"
#include "support/picture_bytes.h"
#include "support/recorded_calls.h"
#include "support/recorded_page.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFontInfo>
#include <QtTest>

using canvas::RecordingTarget;
using giro::GiroOptions;
using giro::GiroRow;
using giro::ItemFamily;
using giro::LiveMember;
using giro::LiveRun;

namespace {

constexpr double kHeight = 88.92;   // the window's default slip height

bool near(double a, double b) { return std::abs(a - b) < 1e-6; }

GiroRow row(const QString &top, const QString &left, const QString &content, const QString &size = QStringLiteral("10"))
{
    return GiroRow{0, top, left, content, size};
}

LiveRun baseRun(giro::GiroKind kind = giro::GiroKind::Micr)
{
    LiveRun run;
    run.workYear = 2024;
    run.outputMonth = 5;
    run.itemCount = 90;
    run.fontName = QStringLiteral("굴림체");
    run.options.kind = kind;
    run.options.giroNumber = QStringLiteral("1234567");
    run.options.paperHeight = QString::number(kHeight);
    run.options.ocrLeft = QStringLiteral("20");
    run.options.ocrTop = QStringLiteral("70");
    run.amounts.lateFee = giro::readPercent(QStringLiteral("0"));
    return run;
}

// A member with its code at position 33 and dues rows (year, month 0..11, amount, paid).
LiveMember member(qint64 codeman, const QString &code, QList<std::tuple<int, int, qint64, int>> dues = {})
{
    LiveMember m;
    m.codeman = codeman;
    m.fields = QVector<QVariant>(53, QString());
    m.fields[33] = code;
    for (const auto &[year, month, amount, paid] : dues) {
        members::DuesRow r;
        r.member = codeman;
        r.year = year;
        r.month = month;
        r.amount = amount;
        r.paid = paid;
        m.rows << r;
    }
    return m;
}

// A page of the live slips replayed on the recording target.
struct LiveSheet {
    RecordedPage rec{15, QSizeF(210, 297), fixture::memberFieldNames(), {}};
    print::GiroBoxes boxes;
    giro::HandlerLookup handlers = giro::itemHandler;

    giro::LivePage draw(const QList<LiveMember> &members, const QList<GiroRow> &rows, const LiveRun &run)
    {
        rec.target.reset();
        rec.canvas.setFontName(QStringLiteral("바탕"));
        const giro::LivePage page = giro::drawLiveSlips(members, rows, run, boxes, handlers);
        giro::replaySlips(rec.draw, page.slips, run.fontName);
        return page;
    }
    QList<RecordingTarget::Call> texts() const { return rec.target.texts(); }
    // The texts drawn in the code line's face, joined.
    QString codeLineText() const
    {
        QString line;
        for (const auto &t : texts())
            if (t.font.family == fonts::family(giro::codeLineFont()))
                line += t.text;
        return line;
    }
    QList<RecordingTarget::Call> codeLineCalls() const
    {
        QList<RecordingTarget::Call> out;
        for (const auto &t : texts())
            if (t.font.family == fonts::family(giro::codeLineFont()))
                out << t;
        return out;
    }
};

// A handler that draws "<family>" at the row's place in bold.
giro::ItemHandler marker(const QString &name)
{
    return [name](giro::ItemCall &call) {
        call.pen.setBold(true);
        call.pen.text(name);
    };
}

QStringList logLines(const TempProgram &p)
{
    QStringList lines;
    const QDir dir(p.home() + QStringLiteral("Log"));
    for (const QString &f : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(f));
        if (file.open(QIODevice::ReadOnly))
            lines << codec::fromAnsi(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    return lines;
}

} // namespace

class TestLiveFrame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fonts::installSubstitutions(); }

    // Three slips a sheet, page 2 of five members in the slip list: members 4 and 5 are drawn as slips 1 and 2
    // (the second one slip height lower), each with its own code line, then the page ends.
    void pageTwoOfFiveMembers()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &file = *p.state.gdbMember;
        print::GiroSetup setup;
        QList<qint64> &keys = setup.slipKeys;
        for (int i = 1; i <= 5; ++i) {
            const qint64 key = fixture::addMember(file, {{QStringLiteral("참고14"), QString::number(i * 11)}});
            fixture::addDues(file, key, 2024, 4, 10000 * i, 0, QString());
            keys << key;
        }
        LiveSheet sheet;
        sheet.rec.page.page = 2;
        sheet.rec.page.recordsPerPage = 3;
        const LiveRun run = baseRun(giro::GiroKind::Ocr);
        const QList<GiroRow> rows = {row(QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("금액 안내")),
                                     row(QStringLiteral("50"), QStringLiteral("40"), QStringLiteral("금액"))};
        giro::LiveFailureLog log;
        giro::drawLivePage(sheet.rec.page, setup, rows, run, file, log);

        QCOMPARE(placesOf(sheet.rec.target, QStringLiteral("금액 안내")),
                 (QList<QPointF>{{30, 40}, {30 + kHeight, 40}}));
        const QList<RecordingTarget::Call> line = sheet.codeLineCalls();
        QCOMPARE(line.size(), 100);
        QString first, second;
        for (int k = 0; k < 50; ++k) {
            first += line[k].text;
            second += line[50 + k].text;
            QVERIFY(near(line[k].pos.y(), 70));
            QVERIFY(near(line[50 + k].pos.y(), 70 + kHeight));
        }
        QCOMPARE(first, giro::codeLine(member(keys[3], QStringLiteral("44")), run, 40000));
        QCOMPARE(second, giro::codeLine(member(keys[4], QStringLiteral("55")), run, 50000));
        QVERIFY(first.contains(QStringLiteral("+442024055")));
        // The page starts on a cleared canvas.
        QCOMPARE(sheet.rec.target.calls().first().kind, RecordingTarget::Kind::Clear);
    }

    // The kind-15 renderer of the program: without prepared slips it draws the run's slip list live, with the
    // values of the giro window's record: the work year and output month, the window's options, the layout.
    void programRendererDrawsTheSlipListLive()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &file = *p.state.gdbMember;
        const qint64 a = fixture::addMember(file, {{QStringLiteral("참고14"), QStringLiteral("58")}});
        const qint64 b = fixture::addMember(file, {{QStringLiteral("참고14"), QStringLiteral("71")}});
        fixture::addDues(file, a, 2024, 4, 30000, 0, QString());
        fixture::addDues(file, b, 2024, 4, 20000, 0, QString());
        GiroOptions o;
        o.kind = giro::GiroKind::Ocr;
        o.outputMonth = 4;
        o.giroNumber = QStringLiteral("1234567");
        o.ocrLeft = QStringLiteral("20");
        o.ocrTop = QStringLiteral("70");
        o.paperHeight = QString::number(kHeight);
        const QList<GiroRow> rows = {row(QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("회비 안내")),
                                     row(QStringLiteral("50"), QStringLiteral("40"), QStringLiteral("금액"))};
        giro::SlipDrawing drawing = giro::slipDrawing(o, rows, QStringList(90, QStringLiteral("항목")),
                                                      members::defaultCaptions(), giro::SlipAccount{}, p.state.rules);
        drawing.workYear = 2024;
        print::GiroSetup setup;
        setup.ocr = true;
        setup.slipKeys = {b, a};
        setup.drawing = drawing;

        p.state.printEnv.gfZipGap = {7, 5, 0, 10, 10, 1};
        p.state.printEnv.gsHonorific = QStringLiteral(" 님");
        const LiveRun run = giro::liveRunOf(drawing, QStringLiteral("굴림체"), p.state);
        QCOMPARE(run.zipGap, (std::array<double, 3>{7, 5, 0}));
        QCOMPARE(run.printEnv.gsHonorific, QStringLiteral(" 님"));
        QVERIFY(run.photoFile);
        QCOMPARE(run.workYear, 2024);
        QCOMPARE(run.outputMonth, 5);
        QCOMPARE(run.monthText, QStringLiteral("5 월분"));
        QCOMPARE(run.itemCount, 90);
        QCOMPARE(run.layoutItems, (QStringList{QStringLiteral("회비 안내"), QStringLiteral("금액")}));
        QCOMPARE(run.fontName, QStringLiteral("굴림체"));

        LiveSheet sheet;
        sheet.rec.run.settings = setup;
        sheet.rec.page.recordsPerPage = 3;
        sheet.rec.page.fontName = QStringLiteral("굴림체");
        giro::liveSlipRenderer(p.state)(sheet.rec.page);
        QCOMPARE(placesOf(sheet.rec.target, QStringLiteral("회비 안내")),
                 (QList<QPointF>{{30, 40}, {30 + kHeight, 40}}));
        const QString lines = sheet.codeLineText();
        QCOMPARE(lines.size(), 100);
        QCOMPARE(lines.left(50), giro::codeLine(member(b, QStringLiteral("71")), run, 20000));
        QCOMPARE(lines.mid(50), giro::codeLine(member(a, QStringLiteral("58")), run, 30000));
    }

    // Rows at 가로 + left margin and 세로 + slip offset + top margin (+ the slips-down box when shown), the size
    // half to even with 10 for anything below 1, the row font on every row.
    void rowPlaceAndSize_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("slip");          // the slip the row is drawn on, from 1
        QTest::addColumn<QString>("slipsDown"); // "-": the box is hidden
        QTest::addColumn<QPointF>("at");        // (y, x)
        QTest::addColumn<double>("points");

        QTest::newRow("first slip") << "40" << "30" << "11" << 1 << "-" << QPointF(33, 45) << 11.0;
        QTest::newRow("second slip") << "40" << "30" << "11" << 2 << "-" << QPointF(33 + kHeight, 45) << 11.0;
        QTest::newRow("third slip") << "40" << "30" << "11" << 3 << "-" << QPointF(33 + 2 * kHeight, 45) << 11.0;
        QTest::newRow("a fourth slip lies as the third") << "40" << "30" << "11" << 4 << "-"
                                                         << QPointF(33 + 2 * kHeight, 45) << 11.0;
        QTest::newRow("moved down two slips") << "40" << "30" << "11" << 1 << "2" << QPointF(33 + 2 * kHeight, 45)
                                              << 11.0;
        QTest::newRow("moved down by the digits of the box") << "40" << "30" << "11" << 1 << "1장"
                                                             << QPointF(33 + kHeight, 45) << 11.0;
        QTest::newRow("shown and empty") << "40" << "30" << "11" << 1 << "" << QPointF(33, 45) << 11.0;
        QTest::newRow("size empty") << "40" << "30" << "" << 1 << "-" << QPointF(33, 45) << 10.0;
        QTest::newRow("size 0") << "40" << "30" << "0" << 1 << "-" << QPointF(33, 45) << 10.0;
        QTest::newRow("size half to even down") << "40" << "30" << "12.5" << 1 << "-" << QPointF(33, 45) << 12.0;
        QTest::newRow("size half to even up") << "40" << "30" << "13.5" << 1 << "-" << QPointF(33, 45) << 14.0;
        QTest::newRow("세로 read by its leading number") << "40" << "30mm" << "9" << 1 << "-" << QPointF(33, 45)
                                                     << 9.0;
        QTest::newRow("세로 without a number is 0") << "40" << "x" << "9" << 1 << "-" << QPointF(3, 45) << 9.0;
    }
    void rowPlaceAndSize()
    {
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(QString, size);
        QFETCH(int, slip);
        QFETCH(QString, slipsDown);
        QFETCH(QPointF, at);
        QFETCH(double, points);
        LiveSheet sheet;
        sheet.boxes.left = QStringLiteral("5");
        sheet.boxes.top = QStringLiteral("3");
        if (slipsDown != u"-")
            sheet.boxes.slipsDown = slipsDown;
        QList<LiveMember> members;
        for (int i = 1; i <= slip; ++i)
            members << member(i, QString());
        sheet.draw(members, {row(top, left, QStringLiteral("감사합니다"), size)}, baseRun());
        const QList<RecordingTarget::Call> drawn = textsOf(sheet.rec.target, QStringLiteral("감사합니다"));
        QCOMPARE(drawn.size(), slip);
        const RecordingTarget::Call &t = drawn.last();
        QVERIFY2(near(t.pos.y(), at.x()) && near(t.pos.x(), at.y()),
                 qPrintable(QStringLiteral("(%1, %2)").arg(t.pos.y()).arg(t.pos.x())));
        QCOMPARE(t.font.pointSize, points);
        QCOMPARE(t.font.family, fonts::family(QStringLiteral("굴림체")));
    }

    // A 가로 that is no number keeps the previous row's x, 0 on the first row of the page, across slips too.
    void leftWithoutNumberKeepsX()
    {
        LiveSheet sheet;
        const QList<GiroRow> rows = {row(QStringLiteral("10"), QString(), QStringLiteral("A")),
                                     row(QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("B")),
                                     row(QStringLiteral("30"), QString(), QStringLiteral("C")),
                                     row(QStringLiteral("40"), QStringLiteral("4o"), QStringLiteral("D"))};
        sheet.draw({member(1, QString()), member(2, QString())}, rows, baseRun());
        QCOMPARE(placesOf(sheet.rec.target, QStringLiteral("A")), (QList<QPointF>{{10, 0}, {10 + kHeight, 40}}));
        QCOMPARE(placesOf(sheet.rec.target, QStringLiteral("C")), (QList<QPointF>{{30, 40}, {30 + kHeight, 40}}));
        QCOMPARE(placesOf(sheet.rec.target, QStringLiteral("D")), (QList<QPointF>{{40, 40}, {40 + kHeight, 40}}));
    }

    // Fixed text loses its surrounding blanks; an empty 내용 draws nothing; every row is in the row font even
    // after an item drew in another.
    void fixedTextAndRowFont()
    {
        LiveSheet sheet;
        sheet.handlers = [](ItemFamily f) -> giro::ItemHandler {
            if (f != ItemFamily::Periods)
                return {};
            return [](giro::ItemCall &call) {
                call.pen.setFont(QStringLiteral("바탕체"));
                call.pen.text(QStringLiteral("2024"));
            };
        };
        sheet.draw({member(1, QString())},
                   {row(QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("  회비 안내  ")),
                    row(QStringLiteral("20"), QStringLiteral("10"), QString()),
                    row(QStringLiteral("30"), QStringLiteral("10"), QStringLiteral("년")),
                    row(QStringLiteral("40"), QStringLiteral("10"), QStringLiteral(" 감사합니다"))},
                   baseRun());
        const QList<RecordingTarget::Call> t = sheet.texts();
        QCOMPARE(t.size(), 3);
        QCOMPARE(t[0].text, QStringLiteral("회비 안내"));
        QCOMPARE(t[1].text, QStringLiteral("2024"));
        QCOMPARE(t[1].font.family, fonts::family(QStringLiteral("바탕체")));
        QCOMPARE(t[2].text, QStringLiteral("감사합니다"));
        QCOMPARE(t[2].font.family, fonts::family(QStringLiteral("굴림체")));
        QCOMPARE(sheet.rec.canvas.fontName(), QStringLiteral("굴림체"));
    }

    // Each row goes to its family's handler with the row, the member and the slip; a family without a handler
    // draws nothing; an item that throws is left out of its slip (what it drew and what it set with it), the
    // other rows and slips are drawn, and the failure is logged once a run however often it recurs.
    void itemsAndTheFailureRule()
    {
        TempProgram p;   // the error log lies in its program folder
        LiveSheet sheet;
        int calls = 0;
        sheet.handlers = [&calls](ItemFamily f) -> giro::ItemHandler {
            switch (f) {
            case ItemFamily::MemberField:
                return [&calls](giro::ItemCall &call) {
                    ++calls;
                    call.pen.text(call.member.field(33) + QLatin1Char('/') + QString::number(call.slip.index));
                };
            case ItemFamily::Codes:
                return [](giro::ItemCall &call) {
                    call.pen.text(QStringLiteral("half"));
                    call.slip.lineAmount = 1;
                    throw AppError(AppError::Overflow, QStringLiteral("오버플로"));
                };
            default:
                return {};
            }
        };
        const QList<GiroRow> rows = {row(QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("033 고유번호")),
                                     row(QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("지로번호")),
                                     row(QStringLiteral("30"), QStringLiteral("10"), QStringLiteral("분기")),
                                     row(QStringLiteral("40"), QStringLiteral("10"), QStringLiteral("끝"))};
        const giro::LivePage page =
            sheet.draw({member(1, QStringLiteral("A1")), member(2, QStringLiteral("B2"))}, rows, baseRun());
        QCOMPARE(calls, 2);
        QStringList drawn;
        for (const auto &t : sheet.texts())
            drawn << t.text;
        QCOMPARE(drawn, (QStringList{QStringLiteral("A1/1"), QStringLiteral("끝"), QStringLiteral("B2/2"),
                                     QStringLiteral("끝")}));
        QCOMPARE(page.failures.size(), 2);
        QCOMPARE(page.failures[0].content, QStringLiteral("지로번호"));
        QCOMPARE(page.failures[1].codeman, 2);

        giro::LiveFailureLog log;
        log.log(page.failures);
        log.log(page.failures);   // the next page of the same run
        const QStringList lines = logLines(p);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(QStringLiteral("PrintGiroLive")));
        QVERIFY(lines[0].contains(QStringLiteral("지로번호")));
    }

    // A picture an item places is painted stretched into its box; a path that holds no picture, or a damaged one,
    // paints nothing.
    void picturesReplayed()
    {
        TempProgram p;
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = p.home() + QStringLiteral("photo.png");
        QVERIFY(image.save(path));
        LiveSheet sheet;
        sheet.handlers = [path](ItemFamily f) -> giro::ItemHandler {
            if (f != ItemFamily::Picture)
                return {};
            return [path](giro::ItemCall &call) {
                call.pen.picture({path, call.pen.x(), call.pen.y(), 30, 45});
                call.pen.picture({path + QStringLiteral(".none"), 0, 0, 10, 10});
                call.pen.picture({bigmemPath(), 0, 0, 10, 10});
            };
        };
        sheet.draw({member(1, QString())}, {row(QStringLiteral("12"), QStringLiteral("8"), QStringLiteral("그림"))},
                   baseRun());
        const QList<RecordingTarget::Call> pictures = callsOf(sheet.rec.target, RecordingTarget::Kind::Picture);
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures[0].rect, QRectF(8, 12, 30, 45));
        QCOMPARE(pictures[0].imageSize, QSize(40, 20));
    }

    // The code line's amount: the amount due of the output month over the amount rows, the year's arrears rows
    // added, compared as whole won.
    void lineAmount_data()
    {
        QTest::addColumn<QStringList>("contents");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QList<QList<qint64>>>("dues");   // year, month, amount, paid
        QTest::addColumn<qint64>("amount");

        const QList<QList<qint64>> mayAndTwoBefore = {{2024, 4, 10000, 0}, {2024, 2, 10000, 0}, {2024, 3, 10000, 0}};
        QTest::newRow("금액 10000 against 미수포함금액 30000")
            << QStringList{"금액", "미수포함금액"} << "0" << mayAndTwoBefore << qint64(30000);
        QTest::newRow("the same at rate 5") << QStringList{"금액", "미수포함금액"} << "5" << mayAndTwoBefore << qint64(31000);
        QTest::newRow("twins count the same") << QStringList{"_금액", "_미수포함금액"} << "5" << mayAndTwoBefore
                                             << qint64(31000);
        QTest::newRow("a paid month is not billed")
            << QStringList{"금액"} << "0" << QList<QList<qint64>>{{2024, 4, 10000, 1}} << qint64(0);
        QTest::newRow("미수포함금액년 counts the work year only")
            << QStringList{"미수포함금액년"} << "0"
            << QList<QList<qint64>>{{2023, 11, 10000, 0}, {2024, 1, 7000, 0}, {2024, 4, 5000, 0}} << qint64(12000);
        QTest::newRow("미수포함금액년 with the late fee")
            << QStringList{"_미수포함금액년"} << "5" << QList<QList<qint64>>{{2024, 1, 10000, 0}, {2024, 4, 5000, 0}}
            << qint64(15500);
        QTest::newRow("미수포함금액년 in January: the month alone")
            << QStringList{"미수포함금액년"} << "0" << QList<QList<qint64>>{{2023, 11, 10000, 0}, {2024, 4, 5000, 1}}
            << qint64(0);
        QTest::newRow("미수금액 leaves the month out")
            << QStringList{"미수금액"} << "0" << QList<QList<qint64>>{{2024, 4, 10000, 0}} << qint64(0);
        QTest::newRow("a fraction does not outweigh a larger whole amount")
            << QStringList{"미수금액", "금액"} << "3" << QList<QList<qint64>>{{2024, 0, 11115, 0}, {2024, 4, 20000, 0}}
            << qint64(20000);
        QTest::newRow("the fraction rounds once")
            << QStringList{"미수금액"} << "3" << QList<QList<qint64>>{{2024, 0, 11115, 0}} << qint64(11448);
        QTest::newRow("납기후 금액 and 가산금 offer nothing")
            << QStringList{"금액", "납기후 금액", "가산금", "_가산금"} << "5"
            << QList<QList<qint64>>{{2024, 4, 10000, 0}, {2024, 3, 10000, 0}} << qint64(10000);
        QTest::newRow("all amounts 0") << QStringList{"금액", "미수포함금액"} << "0"
                                       << QList<QList<qint64>>{{2024, 4, 0, 0}} << qint64(0);
        QTest::newRow("months of 12 and above count nothing")
            << QStringList{"미수포함금액년"} << "0" << QList<QList<qint64>>{{2024, 12, 9000, 0}} << qint64(0);
        QTest::newRow("over 16,777,216 stays exact")
            << QStringList{"미수포함금액"} << "0"
            << QList<QList<qint64>>{{2024, 4, 16777217, 0}, {2024, 3, 1, 0}} << qint64(16777218);
    }
    void lineAmount()
    {
        QFETCH(QStringList, contents);
        QFETCH(QString, rate);
        QFETCH(QList<QList<qint64>>, dues);
        QFETCH(qint64, amount);
        LiveRun run = baseRun();
        run.amounts.lateFee = giro::readPercent(rate);
        LiveMember m = member(1, QStringLiteral("58"));
        for (const QList<qint64> &d : dues)
            m.rows << members::DuesRow{1, int(d[0]), int(d[1]), d[2], int(d[3]), QString()};
        const giro::LineAmount got = giro::lineAmount(contents, m, run);
        QCOMPARE(got.amount, amount);
        QCOMPARE(got.found, amount > 0);
        QVERIFY(!got.overflow);
    }

    // The line of the worked example, of an empty member code and of no amount.
    void codeLine_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("line");
        QTest::newRow("code 58, May 2024, 30000") << "58" << qint64(30000)
                                                  << "<1234567+            +582024055+     +300001< <11<";
        QTest::newRow("no member code") << "" << qint64(30000) << "<1234567+              +2024057+     +300001< <11<";
        QTest::newRow("a code of no digits") << "가-나" << qint64(30000)
                                            << "<1234567+              +2024057+     +300001< <11<";
        QTest::newRow("no amount") << "58" << qint64(0) << "<1234567+            +582024055+         +00< <11<";
    }
    void codeLine()
    {
        QFETCH(QString, code);
        QFETCH(qint64, amount);
        QFETCH(QString, line);
        QCOMPARE(giro::codeLine(member(1, code), baseRun(giro::GiroKind::Ocr), amount), line);
        QCOMPARE(line.size(), 50);
    }

    // Drawn after the slip's rows: 50 characters, each alone 2.55 mm apart from the OCR place (the left margin
    // added), in the OCR face at 12 points, not bold whatever the rows drew; the canvas is back in the row font.
    void codeLineDrawn()
    {
        LiveSheet sheet;
        sheet.boxes.left = QStringLiteral("5");
        sheet.boxes.top = QStringLiteral("3");
        sheet.handlers = [](ItemFamily f) { return f == ItemFamily::Periods ? marker(QStringLiteral("년")) : nullptr; };
        const LiveMember m = member(1, QStringLiteral("58"), {{2024, 4, 10000, 0}, {2024, 2, 10000, 0}, {2024, 3, 10000, 0}});
        sheet.draw({m},
                   {row(QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("금액")),
                    row(QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("미수포함금액")),
                    row(QStringLiteral("30"), QStringLiteral("10"), QStringLiteral("년"), QStringLiteral("15"))},
                   baseRun(giro::GiroKind::Ocr));
        QCOMPARE(sheet.codeLineText(), QStringLiteral("<1234567+            +582024055+     +300001< <11<"));
        const QList<RecordingTarget::Call> line = sheet.codeLineCalls();
        QCOMPARE(line.size(), 50);
        for (int k = 0; k < 50; ++k) {
            QVERIFY(near(line[k].pos.x(), 25 + k * 2.55));
            QVERIFY(near(line[k].pos.y(), 73));
            QCOMPARE(line[k].font.pointSize, 12.0);
            QVERIFY(!line[k].font.bold);
        }
        QVERIFY(near(line.last().pos.x() - line.first().pos.x(), 124.95));
        QCOMPARE(sheet.rec.canvas.fontName(), QStringLiteral("굴림체"));
        QVERIFY(!sheet.rec.canvas.bold());
    }

    // Items that draw the after-due amount or the surcharge do not change what the line bills.
    void itemsDoNotChangeTheLineAmount()
    {
        LiveSheet sheet;
        sheet.handlers = [](ItemFamily f) -> giro::ItemHandler {
            if (f != ItemFamily::ArrearsPrincipal)
                return {};
            return [](giro::ItemCall &call) { call.slip.lineAmount = 10500; };
        };
        sheet.draw({member(1, QStringLiteral("58"), {{2024, 4, 30000, 0}})},
                   {row(QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("금액")),
                    row(QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("납기후 금액"))},
                   baseRun(giro::GiroKind::Ocr));
        QVERIFY(sheet.codeLineText().contains(QStringLiteral("+300001<")));
    }

    // txtLeftOcr is read strictly: an empty or non-numeric box leaves the line at the last row's x. The other
    // kinds get no line.
    void codeLinePlace_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("ocrLeft");
        QTest::addColumn<double>("x");   // of the first character; -1: no line
        QTest::newRow("a number") << int(giro::GiroKind::Ocr) << "15" << 20.0;
        QTest::newRow("empty") << int(giro::GiroKind::Ocr) << "" << 45.0;
        QTest::newRow("a number and a unit") << int(giro::GiroKind::Ocr) << "15mm" << 45.0;
        QTest::newRow("MICR") << int(giro::GiroKind::Micr) << "15" << -1.0;
        QTest::newRow("정액") << int(giro::GiroKind::Fixed) << "15" << -1.0;
    }
    void codeLinePlace()
    {
        QFETCH(int, kind);
        QFETCH(QString, ocrLeft);
        QFETCH(double, x);
        LiveSheet sheet;
        sheet.boxes.left = QStringLiteral("5");
        LiveRun run = baseRun(giro::GiroKind(kind));
        run.options.ocrLeft = ocrLeft;
        sheet.draw({member(1, QStringLiteral("58"))}, {row(QStringLiteral("10"), QStringLiteral("40"), QStringLiteral("A"))},
                   run);
        const QList<RecordingTarget::Call> line = sheet.codeLineCalls();
        if (x < 0) {
            QVERIFY(line.isEmpty());
            return;
        }
        QCOMPARE(line.size(), 50);
        QVERIFY(near(line.first().pos.x(), x));
    }

    // A slip whose line does not fit (a member code of 21 digits) gets none, never the slip before's, and the
    // refusal is named; the next slip draws its own.
    void lineThatCannotBeBuilt()
    {
        TempProgram p;
        LiveSheet sheet;
        const giro::LivePage page = sheet.draw({member(1, QStringLiteral("58")), member(2, QString(15, u'9')),
                                                member(3, QStringLiteral("7"))},
                                               {}, baseRun(giro::GiroKind::Ocr));
        QCOMPARE(page.slips.size(), 3);
        QCOMPARE(page.slips[0].texts.size(), 50);
        QVERIFY(page.slips[1].texts.isEmpty());
        QCOMPARE(page.slips[2].texts.size(), 50);
        QCOMPARE(page.failures.size(), 1);
        QVERIFY(page.failures[0].codeLine);
        QCOMPARE(page.failures[0].codeman, 2);
        giro::LiveFailureLog log;
        log.log(page.failures);
        const QStringList lines = logLines(p);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(QStringLiteral("pfOCR")));
    }

    // The line's face is the OCR B family's Regular style, not one of the Outline, Sharp or Inverted faces the
    // same family holds.
    void codeLineFace()
    {
        const QString family = fonts::family(giro::codeLineFont());
        if (family != u"OCR B")
            QSKIP("the OCR B font is not installed");
        QFont f(family);
        f.setPointSizeF(12);
        QCOMPARE(QFontInfo(f).styleName(), QStringLiteral("Regular"));
    }

    // The members of the keys in their order with their records and dues rows; a key not in the file is left
    // out; rows of amount 0 are absent in MICR and OCR runs and kept for 정액; months of 12 and above never come.
    void membersFromTheFile()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &file = *p.state.gdbMember;
        const qint64 a = fixture::addMember(file, {{QStringLiteral("성명"), QStringLiteral("가")}, {QStringLiteral("참고14"), QStringLiteral("58")}});
        const qint64 b = fixture::addMember(file, {{QStringLiteral("성명"), QStringLiteral("나")}});
        fixture::addDues(file, a, 2024, 4, 10000, 0, QString());
        fixture::addDues(file, a, 2024, 3, 0, 0, QString());
        fixture::addDues(file, a, 2024, 12, 5000, 0, QString());
        fixture::addDues(file, b, 2024, 1, 3000, 1, QStringLiteral("2024-02-25"));

        const QList<LiveMember> ocr = giro::readLiveMembers(file, {b, 999999, a}, giro::zeroAmountsOf(giro::GiroKind::Ocr));
        QCOMPARE(ocr.size(), 2);
        QCOMPARE(ocr[0].codeman, b);
        QCOMPARE(ocr[0].field(1), QStringLiteral("나"));
        QCOMPARE(ocr[0].text(QStringLiteral("성명")), QStringLiteral("나"));
        QCOMPARE(ocr[0].rows.size(), 1);
        QCOMPARE(ocr[0].rows[0].date, QStringLiteral("2024-02-25"));
        QCOMPARE(ocr[1].field(33), QStringLiteral("58"));
        QCOMPARE(ocr[1].rows.size(), 1);
        QVERIFY(ocr[1].row(2024, 4));
        const QList<LiveMember> fixed = giro::readLiveMembers(file, {a}, giro::zeroAmountsOf(giro::GiroKind::Fixed));
        QCOMPARE(fixed[0].rows.size(), 2);
        QVERIFY(fixed[0].row(2024, 3));
        QCOMPARE(giro::zeroAmountsOf(giro::GiroKind::Micr), giro::ZeroAmounts::Absent);
    }

    // The run's members a window of keys at a time: every page gets what readLiveMembers reads for its keys (a key
    // not in the file left out), across the windows' edges and at the list's end; a page inside the window read
    // last reads nothing of the file, one outside it or with other zero rules reads again.
    void memberWindowPages()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &file = *p.state.gdbMember;
        QList<qint64> keys;
        {
            db::Transaction t(file);
            for (int i = 0; i < 300; ++i) {
                const qint64 key = fixture::addMember(file, {{QStringLiteral("성명"), QStringLiteral("회원%1").arg(i)}});
                fixture::addDues(file, key, 2024, 4, i % 3 ? 10000 : 0, 0, QString());
                keys << key;
            }
            t.commit();
        }
        keys.insert(5, 999999);
        const auto zeros = giro::ZeroAmounts::Absent;
        const auto same = [](const QList<LiveMember> &a, const QList<LiveMember> &b) {
            if (a.size() != b.size())
                return false;
            for (qsizetype i = 0; i < a.size(); ++i)
                if (a[i].codeman != b[i].codeman || a[i].field(1) != b[i].field(1) || a[i].rows.size() != b[i].rows.size())
                    return false;
            return true;
        };
        giro::LiveMemberWindow window;
        for (qsizetype first = 0; first < keys.size(); first += 7)
            QVERIFY2(same(window.members(file, keys, first, 7, zeros), giro::readLiveMembers(file, keys.mid(first, 7), zeros)),
                     qPrintable(QString::number(first)));
        QCOMPARE(window.members(file, keys, 0, 7, zeros).size(), 6);   // the missing key left out
        QVERIFY(window.members(file, keys, keys.size(), 7, zeros).isEmpty());

        // Read with the page at 0; a change in the file shows only once the window is read again.
        QCOMPARE(window.members(file, keys, 0, 3, zeros).at(2).field(1), QStringLiteral("회원2"));
        file.execute(QStringLiteral("update [회원명부] set 성명 = '바뀜' where codeman = ?"), {keys[2]});
        QCOMPARE(window.members(file, keys, 1, 3, zeros).at(1).field(1), QStringLiteral("회원2"));
        window.members(file, keys, 280, 3, zeros);
        QCOMPARE(window.members(file, keys, 0, 3, zeros).at(2).field(1), QStringLiteral("바뀜"));
        // Member 0 has a dues row of 0: absent in OCR runs, kept for 정액.
        QCOMPARE(window.members(file, keys, 0, 1, zeros).at(0).rows.size(), 0);
        QCOMPARE(window.members(file, keys, 0, 1, giro::ZeroAmounts::Kept).at(0).rows.size(), 1);
    }

    // A photo larger than the slip's photo box at 300 dpi (703 x 527 dots) is kept at most that size, each side
    // on its own; a smaller one as it is.
    void photosKeptSlipSized_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("kept");
        QTest::newRow("camera photo") << QSize(4000, 3000) << QSize(703, 527);
        QTest::newRow("wide") << QSize(2000, 100) << QSize(703, 100);
        QTest::newRow("tall") << QSize(300, 900) << QSize(300, 527);
        QTest::newRow("box size") << QSize(703, 527) << QSize(703, 527);
        QTest::newRow("small") << QSize(160, 120) << QSize(160, 120);
    }
    void photosKeptSlipSized()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, kept);
        TempProgram p;
        const QString path = p.home() + QStringLiteral("photo.png");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(pictureBytes("PNG", size, Qt::blue));
        f.close();
        giro::SlipPhotos run;
        QCOMPARE(run.image(path).size(), kept);
        QCOMPARE(run.image(path).size(), kept);
        QCOMPARE(run.image(path).pixelColor(kept.width() / 2, kept.height() / 2), QColor(Qt::blue));
    }

    // A run's photos are each read once: the file read again only by another run; a missing file stays missing for
    // the run, and a cache given to the replay is the one it reads from.
    void photosReadOnceARun()
    {
        TempProgram p;
        const QString path = p.home() + QStringLiteral("photo.png");
        const auto write = [&](QSize size) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(pictureBytes("PNG", size, Qt::blue));
        };
        write({7, 5});
        giro::SlipPhotos run;
        QCOMPARE(run.image(path).size(), QSize(7, 5));
        write({9, 9});
        QCOMPARE(run.image(path).size(), QSize(7, 5));
        QCOMPARE(giro::SlipPhotos().image(path).size(), QSize(9, 9));
        const QString missing = p.home() + QStringLiteral("none.png");
        QVERIFY(run.image(missing).isNull());

        // The replay draws the picture of the run's cache, not of the file as it is now.
        giro::DrawnSlip slip;
        slip.pictures << giro::SlipPicture{path, 10, 20, 30, 40};
        RecordingTarget target;
        canvas::Canvas canvas(target, QSizeF(210, 297));
        print::Primitives draw(canvas, print::BottomGuard::none());
        giro::replaySlips(draw, {slip}, QStringLiteral("굴림체"), &run);
        const auto drawn = callsOf(target, RecordingTarget::Kind::Picture);
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(drawn[0].imageSize, QSize(7, 5));
        QCOMPARE(drawn[0].rect, QRectF(10, 20, 30, 40));
    }
};

QTEST_MAIN(TestLiveFrame)
#include "tst_live_frame.moc"
