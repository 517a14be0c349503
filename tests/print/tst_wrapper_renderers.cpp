// The newspaper wrapper renderers of kind 12 on the recording target: the sender lines of a band, the rows and
// columns of a page (full rows, the band or bands left over, pages of two and three columns), a print table
// shorter than the list's selection, a row drawn element by element across its bands, the zip and route code band
// by band, the mark lifted by the sender's top, the phrases, leading numbers in the boxes, and the choice between
// two and three columns.
#include "print/wrapper_renderers.h"

#include "common/rules.h"
#include "platform/fonts.h"
#include "print/page_tables.h"
#include "print/renderer.h"
#include "support/member_rows.h"
#include "support/recorded_calls.h"
#include "support/recorded_page.h"
#include "support/temp_program.h"

#include <QtTest>

using canvas::RecordingTarget;
using namespace print;

using fixture::memberFieldNames;

namespace {

constexpr double kTwips = 56.7;
constexpr double kPitch = 93.13;

QVariantList member(int i) { return fixture::companyMember(i); }

QList<QVariantList> sampleMembers(int count) { return fixture::membersOf(count, member); }

QString line0(int i) { return QStringLiteral("서울 중구 %1").arg(i); }
// Member i's name line as the address block makes it by the address-print defaults.
QString nameLine(int i) { return psAddressBlock(memberFieldNames(), member(i), AddressBlockSettings{})[4]; }

bool near(double a, double b) { return qAbs(a - b) < 1e-3; }
bool near(QPointF a, QPointF b) { return near(a.x(), b.x()) && near(a.y(), b.y()); }

// A page of wrappers with the screen's defaults but its columns at 10 and 130 mm, the band 93.13 mm long, the
// boxes 45 mm down, the sender 12 mm down; the size boxes 10, 10, 12, 10 and 9.
struct Wrapper {
    Wrapper(QList<QVariantList> rows, int perPage = 9, bool three = true)
        : rec(12, QSizeF(450, 3 * kPitch), memberFieldNames(), std::move(rows)), settings(envelopeDefaults(12, env))
    {
        settings.senderLeft = QStringLiteral("10");
        settings.recipientLeft = QStringLiteral("130");
        settings.recipientTop = QStringLiteral("45");
        settings.length = QString::number(kPitch);
        settings.senderTop = QStringLiteral("12");
        settings.threeAcross = three;
        settings.mark.postOffice = QStringLiteral("중앙우체국");
        settings.xTxtMun = {QStringLiteral("정기간행물"), QStringLiteral("안내")};
        rec.page.recordsPerPage = perPage;
        rec.page.sizes = {10, 10, 12, 10, 9};
        rec.page.fontName = QStringLiteral("굴림체");
        rec.page.env = &env;
    }

    void draw(int page = 1)
    {
        rec.target.reset();
        rec.page.page = page;
        rec.run.settings = settings;
        Print12(rec.page, program.state);
    }

    // Box k's place in a band whose corner is (x, y).
    double boxX(int box, double x) const { return x + (settings.PicJul[box].x() - 1020) / kTwips; }
    double boxY(int box, double y) const { return y + 45 + (settings.PicJul[box].y() - 3420) / kTwips; }

    QList<RecordingTarget::Call> texts(const QString &text) const { return textsOf(rec.target, text); }
    QList<QPointF> placesOf(const QString &text) const { return ::placesOf(rec.target, text); }
    // The members whose line 0 was drawn, in drawing order.
    QList<int> membersDrawn() const
    {
        QList<int> out;
        for (const auto &t : rec.target.texts())
            if (t.text.startsWith(QStringLiteral("서울 중구 ")))
                out << t.text.mid(6).toInt();
        return out;
    }
    QList<RecordingTarget::Call> calls(RecordingTarget::Kind kind) const { return callsOf(rec.target, kind); }

    TempProgram program;
    PrintEnvironment env;
    RecordedPage rec;
    EnvelopeSettings settings;
};

const QList<double> kColumns{10, 130, 250};

} // namespace

class TestWrapperRenderers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fonts::installSubstitutions(); }

    // Sizes 10, 10, 0, 12 and the sender 12 mm down: lines at 17, 22 and 27 mm below the row's top, line 2 left
    // out, line 3 in 12 points; the same in every band and in the second row.
    void senderLines()
    {
        Wrapper w(sampleMembers(6));
        w.settings.ChkSendMan[0] = 1;
        w.settings.txtSend = {QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다"), QStringLiteral("라"),
                              QString(), QString(), QString(), "10", "10", "0", "12", "0", "0", "0"};
        w.draw();
        const QList<QPair<QString, double>> lines{{"가", 17}, {"나", 22}, {"라", 27}};
        for (const auto &[text, y] : lines) {
            QList<QPointF> expected;
            for (double top : {0.0, kPitch})
                for (double x : kColumns)
                    expected << QPointF(top + y, x);
            const QList<QPointF> got = w.placesOf(text);
            QCOMPARE(got.size(), expected.size());
            for (int i = 0; i < got.size(); ++i)
                QVERIFY2(near(got[i], expected[i]), qPrintable(text));
        }
        QVERIFY(w.texts(QStringLiteral("다")).isEmpty());
        QCOMPARE(w.texts(QStringLiteral("라"))[0].font.pointSize, 12.0);
        QCOMPARE(w.texts(QStringLiteral("가"))[0].font.pointSize, 10.0);

        // Unticked (or the dimmed 2): no sender block.
        for (int value : {0, 2}) {
            w.settings.ChkSendMan[0] = value;
            w.draw();
            QVERIFY(w.texts(QStringLiteral("가")).isEmpty());
        }
    }

    // Which member stands in which column of which row: full rows at 0, T and 2T, what is left over in columns 1
    // (and 2) of the next row, every page starting again in column 1 of row 0.
    void rowsAndColumns_data()
    {
        QTest::addColumn<bool>("three");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("drawn");     // members, in drawing order
        QTest::addColumn<QList<int>>("column");    // their columns, from 0
        QTest::addColumn<QList<int>>("row");       // their rows, from 0
        QTest::newRow("3 columns, 7 of 9") << true << 7 << 9 << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7}
                                           << QList<int>{0, 1, 2, 0, 1, 2, 0} << QList<int>{0, 0, 0, 1, 1, 1, 2};
        QTest::newRow("3 columns, 9 of 9") << true << 9 << 9 << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}
                                           << QList<int>{0, 1, 2, 0, 1, 2, 0, 1, 2}
                                           << QList<int>{0, 0, 0, 1, 1, 1, 2, 2, 2};
        QTest::newRow("3 columns, 8 of 6, page 1") << true << 8 << 6 << 1 << QList<int>{1, 2, 3, 4, 5, 6}
                                                   << QList<int>{0, 1, 2, 0, 1, 2} << QList<int>{0, 0, 0, 1, 1, 1};
        QTest::newRow("3 columns, 8 of 6, page 2") << true << 8 << 6 << 2 << QList<int>{7, 8} << QList<int>{0, 1}
                                                   << QList<int>{0, 0};
        QTest::newRow("3 columns, 5 of 3, page 2") << true << 5 << 3 << 2 << QList<int>{4, 5} << QList<int>{0, 1}
                                                   << QList<int>{0, 0};
        QTest::newRow("3 columns, 6 of 9") << true << 6 << 9 << 1 << QList<int>{1, 2, 3, 4, 5, 6}
                                           << QList<int>{0, 1, 2, 0, 1, 2} << QList<int>{0, 0, 0, 1, 1, 1};
        QTest::newRow("3 columns, past the end") << true << 3 << 3 << 2 << QList<int>{} << QList<int>{}
                                                 << QList<int>{};
        QTest::newRow("2 columns, 7 of 4, page 1") << false << 7 << 4 << 1 << QList<int>{1, 2, 3, 4}
                                                   << QList<int>{0, 1, 0, 1} << QList<int>{0, 0, 1, 1};
        QTest::newRow("2 columns, 7 of 4, page 2") << false << 7 << 4 << 2 << QList<int>{5, 6, 7}
                                                   << QList<int>{0, 1, 0} << QList<int>{0, 0, 1};
        QTest::newRow("2 columns, 1 of 2") << false << 1 << 2 << 1 << QList<int>{1} << QList<int>{0}
                                           << QList<int>{0};
        QTest::newRow("2 columns, 6 of 6") << false << 6 << 6 << 1 << QList<int>{1, 2, 3, 4, 5, 6}
                                           << QList<int>{0, 1, 0, 1, 0, 1} << QList<int>{0, 0, 1, 1, 2, 2};
    }
    void rowsAndColumns()
    {
        QFETCH(bool, three);
        QFETCH(int, rows);
        QFETCH(int, perPage);
        QFETCH(int, page);
        QFETCH(QList<int>, drawn);
        QFETCH(QList<int>, column);
        QFETCH(QList<int>, row);
        Wrapper w(sampleMembers(rows), perPage, three);
        w.draw(page);
        QCOMPARE(w.membersDrawn(), drawn);
        // The page is cleared first: a page shows only its own bands.
        QCOMPARE(w.rec.target.calls().first().kind, RecordingTarget::Kind::Clear);
        const QList<double> tops{0, kPitch, 2 * kPitch};
        for (int i = 0; i < drawn.size(); ++i) {
            const QPointF at = w.placesOf(line0(drawn[i])).first();
            const QPointF expected(w.boxY(0, tops[row[i]]), w.boxX(0, kColumns[column[i]]));
            QVERIFY2(near(at, expected), qPrintable(QStringLiteral("member %1 at %2, %3")
                                                        .arg(drawn[i]).arg(at.y()).arg(at.x())));
        }
    }

    // The row tops 0, 93.13 and 186.26 of a page, in single precision as the page keeps them; a pitch of 0 keeps
    // every row at 0; a fourth row stays at the third's top.
    void rowTops()
    {
        const float t = float(kPitch);
        QCOMPARE(nextRowTop(0, t), t);
        QCOMPARE(nextRowTop(t, t), 2 * t);
        QVERIFY(qAbs(double(nextRowTop(t, t)) - 186.26) < 1e-4);
        QCOMPARE(nextRowTop(2 * t, t), 2 * t);
        QCOMPARE(nextRowTop(0, 0), 0.0f);
        QCOMPARE(wrapperColumns(Wrapper({}).settings, 3), kColumns);
        QCOMPARE(wrapperColumns(Wrapper({}).settings, 2), (QList<double>{10, 130}));
    }

    // Members the chooser left out of the print table (no address) leave the table shorter than the list's
    // selection: the pages are those of the table, and no member is printed twice or in another's place.
    void tableShorterThanTheSelection_data()
    {
        QTest::addColumn<bool>("three");
        QTest::addColumn<int>("perPage");
        QTest::newRow("3 columns, 9 a page") << true << 9;
        QTest::newRow("3 columns, 3 a page") << true << 3;
        QTest::newRow("2 columns, 4 a page") << false << 4;
    }
    void tableShorterThanTheSelection()
    {
        QFETCH(bool, three);
        QFETCH(int, perPage);
        Wrapper w(sampleMembers(5), perPage, three);
        w.rec.run.selectedKeys = {1, 2, 3, 4, 5, 6, 7, 8};
        w.rec.run.settings = w.settings;
        PagingInputs in;
        in.rows = w.rec.rows.count();
        const Paging paging = pageCount(w.rec.run, pageSetupOf(w.rec.run), in, Rules());
        QCOMPARE(paging.perPage, three ? 9 : 6);   // the page table's: 93.13 mm bands
        const int pages = (5 + perPage - 1) / perPage;
        QList<int> all;
        for (int page = 1; page <= pages + 1; ++page) {
            w.draw(page);
            all << w.membersDrawn();
        }
        QCOMPARE(all, (QList<int>{1, 2, 3, 4, 5}));
    }

    // A row of three, element by element: each sender line in every band, the caption in every band, each
    // address line in every band, then the zip and route code band by band (the zip size set again after each
    // route code), every mark's post-office name, every mark text, each phrase in every band.
    void rowDrawnElementByElement()
    {
        Wrapper w(sampleMembers(3));
        w.settings.ChkSendMan = {1, 1, 1};
        w.settings.xChkMun = {1, 1};
        w.settings.txtSend = {QStringLiteral("가"), QStringLiteral("나"), QString(), QString(), QString(), QString(),
                              QString(), "10", "10", "0", "0", "0", "0", "0"};
        w.rec.page.sizes = {10, 11, 12, 13, 9};
        w.rec.run.routeCodesMarked = true;
        w.rec.run.jbApi.insert(QStringLiteral("Z135792"), QStringLiteral("x|135(강남) 7"));
        w.draw();
        QStringList expected;
        const auto three = [&expected](const QString &t) { expected << t << t << t; };
        three(QStringLiteral("가"));
        three(QStringLiteral("나"));
        three(QStringLiteral("받는 사람"));
        for (const QString &f : {QStringLiteral("서울 중구 %1"), QStringLiteral("태평로 %1"),
                                 QStringLiteral("한빛상사 %1")})
            expected << f.arg(1) << f.arg(2) << f.arg(3);
        three(QString());   // address line 4: field 18, empty
        for (int i = 1; i <= 3; ++i)
            expected << nameLine(i);
        for (int i = 0; i < 3; ++i)
            expected << "1" << "3" << "5" << "-" << "7" << "9" << "2" << QStringLiteral("135(강남) 7");
        three(QStringLiteral("중앙우체국"));
        three(QStringLiteral(" 요 금 별 납"));
        three(QStringLiteral("정기간행물"));
        three(QStringLiteral("안내"));
        QStringList got;
        for (const auto &t : w.rec.target.texts())
            got << t.text;
        QCOMPARE(got, expected);

        // Every zip digit in the zip size, also after a band's route code in its own.
        for (const auto &t : w.rec.target.texts()) {
            if (t.text.size() == 1 && (t.text[0].isDigit() || t.text == u"-"))
                QCOMPARE(t.font.pointSize, 13.0);
        }
        QCOMPARE(w.texts(QStringLiteral("135(강남) 7")).last().font.pointSize, 9.0);
        QCOMPARE(w.texts(QStringLiteral("한빛상사 3")).first().font.pointSize, 11.0);
        QCOMPARE(w.texts(nameLine(3)).first().font.pointSize, 12.0);
    }

    // The zip digit by digit from box 5 by the zip gaps, the route code 5 mm below the zip row at the name line's
    // left, in every column; "받는 사람" half the address size above line 0.
    void zipAndRouteCode()
    {
        Wrapper w(sampleMembers(3));
        w.rec.run.routeCodesMarked = true;
        w.rec.run.jbApi.insert(QStringLiteral("Z135792"), QStringLiteral("x|135(강남) 7"));
        w.settings.PicJul[5] = QPoint(3900, 4920);
        w.draw();
        const QList<double> steps{0, 6, 12, 18, 24, 30, 36};
        const QStringList chars{"1", "3", "5", "-", "7", "9", "2"};
        for (int c = 0; c < 3; ++c) {
            const double y = w.boxY(5, 0);
            for (int i = 0; i < chars.size(); ++i) {
                const QList<QPointF> at = w.placesOf(chars[i]);
                QVERIFY(std::any_of(at.begin(), at.end(), [&](QPointF p) {
                    return near(p, QPointF(y, w.boxX(5, kColumns[c]) + steps[i]));
                }));
            }
            QVERIFY(near(w.placesOf(QStringLiteral("135(강남) 7"))[c], QPointF(y + 5, w.boxX(4, kColumns[c]))));
            QVERIFY(near(w.placesOf(QStringLiteral("받는 사람"))[c],
                         QPointF(w.boxY(0, 0) - 5, w.boxX(0, kColumns[c]))));
        }
        QVERIFY(w.texts(QStringLiteral("135(강남) 7"))[0].font.bold);
    }

    // The mark at the row's top less the sender's top plus the mark's top, from each band's left: the circles of
    // all bands first, the post-office names in 7 points, the mark texts 7 mm lower in 8; without the frame
    // (giMarkBorder 1) only the texts; raising the sender's top lifts the mark.
    void mark_data()
    {
        QTest::addColumn<QString>("senderTop");
        QTest::addColumn<int>("border");
        QTest::newRow("sender 12 mm down") << "12" << 0;
        QTest::newRow("sender 20 mm down") << "20" << 0;
        QTest::newRow("texts only") << "12" << 1;
    }
    void mark()
    {
        QFETCH(QString, senderTop);
        QFETCH(int, border);
        Wrapper w(sampleMembers(4));
        w.settings.ChkSendMan[2] = 1;
        w.settings.senderTop = senderTop;
        w.env.giMarkBorder = border;
        w.draw();
        const double lift = senderTop.toDouble();
        const auto circles = w.calls(RecordingTarget::Kind::Ellipse);
        const auto names = w.texts(QStringLiteral("중앙우체국"));
        const auto stamps = w.texts(QStringLiteral(" 요 금 별 납"));
        QCOMPARE(names.size(), 4);
        QCOMPARE(stamps.size(), 4);
        QCOMPARE(circles.size(), border == 0 ? 4 : 0);
        const QList<QPair<double, double>> bands{{0, 10}, {0, 130}, {0, 250}, {kPitch, 10}};
        for (int i = 0; i < 4; ++i) {
            const auto [top, x] = bands[i];
            const double markTop = top - lift + 15;
            if (border == 0)
                QVERIFY(near(circles[i].rect.topLeft(), QPointF(x + 80, markTop)));
            QVERIFY(near(names[i].pos, QPointF(x + 80 + 2.6, markTop + 10)));
            QVERIFY(near(stamps[i].pos, QPointF(x + 80 + 2.6, markTop + 17)));
            QCOMPARE(names[i].font.pointSize, 7.0);
            QCOMPARE(stamps[i].font.pointSize, 8.0);
        }
        if (border == 0) {
            // In a row, the three circles come before the first name.
            const QList<RecordingTarget::Call> &all = w.rec.target.calls();
            qsizetype firstName = -1, thirdCircle = -1, seen = 0;
            for (qsizetype i = 0; i < all.size(); ++i) {
                if (all[i].kind == RecordingTarget::Kind::Ellipse && ++seen == 3)
                    thirdCircle = i;
                if (firstName < 0 && all[i].text == u"중앙우체국")
                    firstName = i;
            }
            QVERIFY(thirdCircle >= 0 && thirdCircle < firstName);
        }
        // Unticked: no mark.
        w.settings.ChkSendMan[2] = 0;
        w.draw();
        QVERIFY(w.texts(QStringLiteral("중앙우체국")).isEmpty());
        QVERIFY(w.calls(RecordingTarget::Kind::Ellipse).isEmpty());
    }

    // The phrases at boxes 6 and 7 in their sizes, each only when ticked.
    void phrases()
    {
        Wrapper w(sampleMembers(2), 4, false);
        w.settings.xChkMun = {1, 0};
        w.settings.xTxtMunSize = {QStringLiteral("14"), QStringLiteral("9")};
        w.draw();
        const auto first = w.texts(QStringLiteral("정기간행물"));
        QCOMPARE(first.size(), 2);
        for (int c = 0; c < 2; ++c) {
            QVERIFY(near(first[c].pos, QPointF(w.boxX(6, kColumns[c]), w.boxY(6, 0))));
            QCOMPARE(first[c].font.pointSize, 14.0);
        }
        QVERIFY(w.texts(QStringLiteral("안내")).isEmpty());
        w.settings.xChkMun = {0, 1};
        w.draw();
        QVERIFY(w.texts(QStringLiteral("정기간행물")).isEmpty());
        QVERIFY(near(w.texts(QStringLiteral("안내"))[1].pos, QPointF(w.boxX(7, 130), w.boxY(7, 0))));
        QCOMPARE(w.texts(QStringLiteral("안내"))[0].font.pointSize, 9.0);
    }

    // Every box is read by its leading number, also the boxes' top in a last row of two: "45 mm" places the
    // lines where "45" does, a box without a number reads 0.
    void leadingNumbers_data()
    {
        QTest::addColumn<QString>("boxesTop");
        QTest::addColumn<double>("down");
        QTest::newRow("plain") << "45" << 45.0;
        QTest::newRow("with its unit") << "45 mm" << 45.0;
        QTest::newRow("no number") << "위" << 0.0;
    }
    void leadingNumbers()
    {
        QFETCH(QString, boxesTop);
        QFETCH(double, down);
        Wrapper w(sampleMembers(8), 6);
        w.settings.recipientTop = boxesTop;
        w.settings.senderLeft = QStringLiteral(" 10mm");
        w.draw(2);   // members 7 and 8: a last row of two
        QCOMPARE(w.membersDrawn(), (QList<int>{7, 8}));
        for (int c = 0; c < 2; ++c) {
            const double x = kColumns[c];
            const double dx = (w.settings.PicJul[0].x() - 1020) / kTwips;
            const double dy = (w.settings.PicJul[0].y() - 3420) / kTwips;
            QVERIFY(near(w.placesOf(line0(7 + c)).first(), QPointF(down + dy, x + dx)));
            const double dy4 = (w.settings.PicJul[4].y() - 3420) / kTwips;
            QVERIFY(near(w.placesOf(nameLine(7 + c)).first().x(), down + dy4));
        }
    }

    // "2 단" draws two bands a row, else three; the registered renderer of kind 12 makes the same choice.
    void columnsChosenByTheScreen_data()
    {
        QTest::addColumn<bool>("three");
        QTest::addColumn<QPointF>("third");   // member 3's line 0, (y, x)
        QTest::newRow("3 단") << true << QPointF(0, 250);
        QTest::newRow("2 단") << false << QPointF(kPitch, 10);
    }
    void columnsChosenByTheScreen()
    {
        QFETCH(bool, three);
        QFETCH(QPointF, third);
        Wrapper w(sampleMembers(3), 6, three);
        w.draw();
        const QPointF expected(w.boxY(0, third.x()), w.boxX(0, third.y()));
        QVERIFY(near(w.placesOf(line0(3)).first(), expected));

        static TempProgram registration;   // the table keeps the renderer past this test
        registerWrapperRenderers(registration.state);
        const Renderer renderer = rendererFor(12);
        QVERIFY(renderer);
        w.rec.target.reset();
        renderer(w.rec.page);
        QVERIFY(near(w.placesOf(line0(3)).first(), expected));

        Wrapper direct(sampleMembers(3), 6, three);
        direct.rec.run.settings = direct.settings;
        if (three)
            Print12Dan3(direct.program.state)(direct.rec.page);
        else
            Print12Dan2(direct.program.state)(direct.rec.page);
        QVERIFY(near(direct.placesOf(line0(3)).first(), expected));
    }

    // A run without the screen's settings reads the screen's files: three columns at 10, 130 and 250 mm by the
    // defaults.
    void settingsFromTheFiles()
    {
        Wrapper w(sampleMembers(3));
        w.rec.run.settings.reset();
        Print12(w.rec.page, w.program.state);
        const auto at = w.placesOf(line0(3));
        QCOMPARE(at.size(), 1);
        QVERIFY(near(at[0].y(), w.boxX(0, 250)));
    }
};

QTEST_MAIN(TestWrapperRenderers)
#include "tst_wrapper_renderers.moc"
