/*
 * Checks the four address list layouts, kinds 0 to 3, by drawing them on a recording target and
 * comparing the recorded texts and rules with positions in millimetres. The rows come from
 * sampleMembers, where a value spells out its field and its member number. Drawn puts them in an
 * in-memory table, fills a PageContext and runs one renderer in its constructor; a test then reads
 * the recording back through Drawn's query methods. The text helpers of kind 2 are also tested
 * directly: their lines are laid out in bytes, a Hangul syllable or box character counting as two.
 */
#include "print/address_book_renderers.h"

#include "common/byte_text.h"
#include "platform/fonts.h"
#include "print/renderer.h"
#include "members/field_captions.h"

#include <QtTest>

using canvas::RecordingTarget;
using namespace print;

namespace {

// The one column order for the whole file: member() appends its values in this order, set() finds
// a column through it, and Drawn passes it to the table along with the rows. They stay in step
// only while they share this list.
const QStringList kFields = {
    QStringLiteral("성명"),    QStringLiteral("직책"),   QStringLiteral("일자"),    QStringLiteral("회사명"),
    QStringLiteral("그룹"),    QStringLiteral("주소11"), QStringLiteral("주소12"),  QStringLiteral("우편번호1"),
    QStringLiteral("주소21"),  QStringLiteral("주소22"), QStringLiteral("우편번호2"), QStringLiteral("전화1"),
    QStringLiteral("전화2"),   QStringLiteral("전화3"),  QStringLiteral("전화4"),   QStringLiteral("전화5"),
    QStringLiteral("홈페이지"), QStringLiteral("이메일"), QStringLiteral("비고1"),   QStringLiteral("비고2"),
    QStringLiteral("배달장소"), QStringLiteral("인쇄추가"),
};

// Member i (from 1): every field names its member ("성명3", "전화1-3"), so a value carried over shows.
QVariantList member(int i)
{
    // The number follows the field name directly, so digits run together: 주소22 of member 1 reads
    // 주소221 and of member 2 주소222, while 우편번호1 of member 1 reads 우편번호11.
    QVariantList row;
    for (const QString &f : kFields)
        row << QVariant(f + QString::number(i));
    return row;
}

QList<QVariantList> sampleMembers(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows << member(i);
    return rows;
}

// The field must be one of kFields. For another name indexOf gives -1, which is no valid index
// into the row.
void set(QVariantList &row, const QString &field, const QVariant &value) { row[kFields.indexOf(field)] = value; }

// One page of a list kind drawn on a recording with fixed widths, at size 12 for the heading and 10 for the list.
struct Drawn {
    // The renderer runs once, as the last step here. A test that needs a setting without a
    // parameter passes a function that does nothing, changes run or c in a derived struct and then
    // draws by itself. Pages count from 1.
    Drawn(void (*render)(PageContext &), QList<QVariantList> rows, int perPage, int page,
          double lineHeight = 4, bool preview = true, const canvas::Measurer *measurer = nullptr)
        : table(kFields, std::move(rows)),
          canvas(rec, QSizeF(210, 297), measurer ? *measurer : fixed), prims(canvas, BottomGuard::none())
    {
        c.page = page;
        c.draw = &prims;
        c.preview = preview;
        c.rows = &table;
        c.recordsPerPage = perPage;
        c.lineHeightMm = lineHeight;
        // Two different sizes show which box a renderer read: kind 1 takes 12 for its title and 10
        // for its list, while kind 3 takes 12 for the list.
        c.sizes = {12, 10, 0, 0, 0};
        c.fontName = QStringLiteral("굴림체");
        c.title = QStringLiteral("동문 주소록");
        c.captions = members::defaultCaptions();
        c.run = &run;
        render(c);
    }

    // The texts at (y, x), in drawing order.
    QStringList at(double y, double x) const
    {
        QStringList found;
        for (const auto &t : rec.texts())
            if (qAbs(t.pos.y() - y) < 1e-6 && qAbs(t.pos.x() - x) < 1e-6)
                found << t.text;
        return found;
    }
    // Exactly one text must stand at the point. Otherwise the result is a placeholder with the
    // number found, which makes a failed comparison readable and lets a test expect "<0 texts>"
    // where nothing may be drawn. An empty result therefore means that an empty text was drawn.
    QString one(double y, double x) const
    {
        const QStringList f = at(y, x);
        return f.size() == 1 ? f[0] : QStringLiteral("<%1 texts>").arg(f.size());
    }
    // The rules as (y, pen in dots), in drawing order.
    QList<QPair<double, int>> rules() const
    {
        // The recording holds the pen in millimetres. Dividing by the size of a dot and rounding
        // gives whole dots, so a test can compare with 1 or 2 without knowing the resolution.
        QList<QPair<double, int>> out;
        for (const auto &call : rec.calls())
            if (call.kind == RecordingTarget::Kind::Line)
                out.append({call.pos.y(), qRound(call.penMm / rec.dotMm())});
        return out;
    }
    // The y of every text of a line list kind, once each, in order.
    QList<double> rows() const
    {
        // Heights are compared exactly, so two texts count as one row only if their y is the very
        // same double.
        QList<double> ys;
        for (const auto &t : rec.texts())
            if (!ys.contains(t.pos.y()))
                ys << t.pos.y();
        std::sort(ys.begin(), ys.end());
        return ys;
    }

    // The order of these members matters: they are built in the order of declaration, and canvas
    // is built from rec and fixed, prims from canvas. Moving one below its user would hand over an
    // object that does not exist yet.
    canvas::FixedMeasurer fixed{0.5, 0.8};
    RowsInMemory table;
    RecordingTarget rec;
    canvas::Canvas canvas;
    Primitives prims;
    PrintRun run;
    // Holds pointers to prims, table and run of this same object. A copied Drawn would still point
    // into the one it was copied from.
    PageContext c;
};

// Positions come from products such as 23.7 * 7, which need not be exact in binary, so a millionth
// of a millimetre is allowed.
bool near(double a, double b) { return qAbs(a - b) < 1e-6; }

} // namespace

class TestAddressBookRenderers : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots. Without it the family check in
    // kind1WorkedValuesAtSizeTen would not find the replacement for 굴림체.
    void initTestCase() { fonts::installSubstitutions(); }

    // The number is right aligned in four characters, so 9 gets three blanks and 1234 none. A
    // longer number is not cut: 12345 makes the cell five wide.
    void numberCell_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("cell");
        QTest::newRow("one digit") << 9 << QStringLiteral("   9");
        QTest::newRow("two digits") << 10 << QStringLiteral("  10");
        QTest::newRow("four digits") << 1234 << QStringLiteral("1234");
        QTest::newRow("five digits unpadded") << 12345 << QStringLiteral("12345");
    }
    void numberCell()
    {
        QFETCH(int, n);
        QFETCH(QString, cell);
        QCOMPARE(print::numberCell(n), cell);
    }

    void kind1WorkedValuesAtSizeTen()
    {
        const Drawn d(Print1, sampleMembers(3), 8, 1);
        QCOMPARE(d.one(17, 69), QStringLiteral("동문 주소록"));
        QCOMPARE(d.rec.texts().first().font.pointSize, 12.0);
        QCOMPARE(d.rec.texts().last().font.pointSize, 10.0);
        QCOMPARE(d.rec.texts().first().font.family, QStringLiteral("NanumGothicCoding"));
        QVERIFY(!d.rec.texts().last().font.bold);
        // Drawn has preview on by default, and a preview begins by clearing the surface. The paper
        // case is checked in kind2LinesUpInAProportionalFamily.
        QCOMPARE(d.rec.calls().first().kind, RecordingTarget::Kind::Clear);

        const auto rules = d.rules();
        QCOMPARE(rules.size(), 5);
        // The rules are 26 mm apart: one above and one below the heading, then one after each
        // member, so three members end at 54 + 3 * 26 = 132. The two heading rules and the last
        // one are two dots wide, those between members one.
        const QList<QPair<double, int>> expected = {{28, 2}, {54, 2}, {80, 1}, {106, 1}, {132, 2}};
        for (int i = 0; i < 5; ++i) {
            QVERIFY2(near(rules[i].first, expected[i].first), qPrintable(QString::number(rules[i].first)));
            QCOMPARE(rules[i].second, expected[i].second);
        }
        // The result is dereferenced at once, which holds because the five rules counted above
        // prove that a Line call exists.
        const auto line = *std::find_if(d.rec.calls().cbegin(), d.rec.calls().cend(), [](const auto &call) {
            return call.kind == RecordingTarget::Kind::Line;
        });
        QCOMPARE(line.pos, QPointF(3, 28));
        QCOMPARE(line.end, QPointF(210 - 6, 28));

        // Heading rows 30 to 46: captions without blanks, none over the e-mail column.
        QCOMPARE(d.one(30, 3), QStringLiteral("  No"));
        QCOMPARE(d.one(30, 13), QStringLiteral("성명"));
        QCOMPARE(d.one(30, 42), QStringLiteral("기수"));
        QCOMPARE(d.one(30, 155), QStringLiteral("회사/부서"));
        QCOMPARE(d.one(34, 125), QStringLiteral("<0 texts>"));
        QCOMPARE(d.one(38, 71), QStringLiteral("주소(회사)"));
        QCOMPARE(d.one(42, 155), QStringLiteral("그룹2"));
        QCOMPARE(d.one(46, 42), QStringLiteral("우편(자택)"));
        QCOMPARE(d.one(46, 71), QStringLiteral("주소(자택)"));
        QCOMPARE(d.one(46, 155), QStringLiteral("<0 texts>"));

        // The first member on rows 56 to 76, the second from 82.
        QCOMPARE(d.one(56, 3), QStringLiteral("   1"));
        QCOMPARE(d.one(56, 13), QStringLiteral("성명1"));
        QCOMPARE(d.one(56, 42), QStringLiteral("그룹1"));
        QCOMPARE(d.one(56, 155), QStringLiteral("회사명1"));
        QCOMPARE(d.one(60, 155), QStringLiteral("홈페이지1"));
        QCOMPARE(d.one(64, 42), QStringLiteral("우편번호11"));
        QCOMPARE(d.one(68, 42), QStringLiteral("일자1"));
        QCOMPARE(d.one(72, 155), QStringLiteral("이메일1"));
        QCOMPARE(d.one(76, 71), QStringLiteral("주소221"));
        // The second member repeats the rows of the first one 26 mm lower: the number moves from
        // 56 to 82 and 주소22 from 76 to 102.
        QCOMPARE(d.one(82, 3), QStringLiteral("   2"));
        QCOMPARE(d.one(82, 13), QStringLiteral("성명2"));
        QCOMPARE(d.one(102, 71), QStringLiteral("주소222"));
    }

    // Ten members, eight a page: page 2 holds 9 and 10; the print's last member closes with the wide rule.
    void kind1SecondPage()
    {
        QList<QVariantList> rows = sampleMembers(10);
        set(rows[9], QStringLiteral("회사명"), QVariant());
        const Drawn d(Print1, rows, 8, 2);
        QCOMPARE(d.one(56, 3), QStringLiteral("   9"));
        QCOMPARE(d.one(82, 3), QStringLiteral("  10"));
        QCOMPARE(d.one(82, 155), QString());     // Null prints empty, nothing of member 9
        const auto rules = d.rules();
        QCOMPARE(rules.size(), 4);
        QCOMPARE(rules[2].second, 1);
        QCOMPARE(rules[3].second, 2);
        // A third member would start at 82 + 26 = 108, so this shows that the page stops with the
        // last row although it has room for eight.
        QVERIFY(d.at(108, 3).isEmpty());
    }

    void kind0SpacingAndClosingRule_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("page");
        QTest::addColumn<double>("closingRule");   // -1: none
        // The closing rule stands two lines below the start of the last member. Of seven members
        // the last is slot 6, at 40 + 48 + 4 = 92, which puts the rule at 100. With exactly five
        // or ten members on the page only the two heading rules are drawn.
        QTest::newRow("seven members") << 7 << 20 << 1 << 100.0;
        QTest::newRow("exactly five") << 5 << 20 << 1 << -1.0;
        QTest::newRow("exactly ten") << 10 << 20 << 1 << -1.0;
        // The rule also closes a page after which the list goes on: slot 11 starts at 40 + 88 + 8
        // = 136, so it stands at 144.
        QTest::newRow("full page of 12") << 30 << 12 << 1 << 144.0;
        QTest::newRow("second page, three") << 15 << 12 << 2 << 64.0;
    }
    void kind0SpacingAndClosingRule()
    {
        QFETCH(int, count);
        QFETCH(int, perPage);
        QFETCH(int, page);
        QFETCH(double, closingRule);
        const Drawn d(Print0, sampleMembers(count), perPage, page);
        // Member slot c (from 0) starts at 30 + 2.5L + 2L·c, one more line after every fifth.
        const int first = perPage * (page - 1) + 1;
        const int last = std::min(count, perPage * page);
        for (int n = first; n <= last; ++n) {
            const int c = n - first;
            // With L = 4 the first slot is at 30 + 10 = 40. The integer division adds the extra
            // line from slot 5 on, which lands at 40 + 40 + 4 = 84.
            const double y = 40 + 8 * c + 4 * (c / 5);
            QCOMPARE(d.one(y, 3), print::numberCell(n));
            QCOMPARE(d.one(y, 13), QStringLiteral("성명%1").arg(n));
            QCOMPARE(d.one(y + 4, 13), QStringLiteral("직책%1").arg(n));
            QCOMPARE(d.one(y + 4, 42), QStringLiteral("전화2%1").arg(n));
        }
        const auto rules = d.rules();
        QVERIFY(near(rules[0].first, 28));
        QVERIFY(near(rules[1].first, 38));
        QCOMPARE(rules.size(), closingRule < 0 ? 2 : 3);
        if (closingRule >= 0) {
            QVERIFY2(near(rules[2].first, closingRule), qPrintable(QString::number(rules[2].first)));
            QCOMPARE(rules[2].second, 2);
        }
    }

    void kind0AddressFollowsTheRunAndBlankCompanyShowsGroup_data()
    {
        QTest::addColumn<bool>("home");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::newRow("company") << false << QStringLiteral("주소(회사)") << QStringLiteral("주소111")
                                 << QStringLiteral("주소121");
        QTest::newRow("home") << true << QStringLiteral("주소(자택)") << QStringLiteral("주소211")
                              << QStringLiteral("주소221");
    }
    void kind0AddressFollowsTheRunAndBlankCompanyShowsGroup()
    {
        QFETCH(bool, home);
        QFETCH(QString, caption);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        // Member 2 gets a company of blanks only and member 3 a null one, and both must show the
        // group instead. Member 1 gets the 배달장소 that contradicts the run's choice, so a renderer
        // that followed the member would print the other address and fail.
        QList<QVariantList> rows = sampleMembers(3);
        set(rows[1], QStringLiteral("회사명"), QStringLiteral("   "));
        set(rows[2], QStringLiteral("회사명"), QVariant());
        set(rows[0], QStringLiteral("배달장소"), home ? QStringLiteral("0") : QStringLiteral("1"));
        // The base constructor would draw before the address choice could be set. It is therefore
        // given a function that draws nothing; the choice is made here, the recording emptied and
        // Print0 called on the context already filled.
        struct HomeRun : Drawn {
            HomeRun(QList<QVariantList> rows, bool home)
                : Drawn([](PageContext &) {}, std::move(rows), 20, 1)
            {
                run.address = home ? AddressChoice::Home : AddressChoice::Company;
                rec.reset();
                Print0(c);
            }
        } d(rows, home);
        QCOMPARE(d.one(30, 71), caption);
        QCOMPARE(d.one(30, 155), QStringLiteral("회사/부서or기수"));
        QCOMPARE(d.one(34, 13), QStringLiteral("직책"));
        QCOMPARE(d.one(34, 42), QStringLiteral("전화(자택)"));
        QCOMPARE(d.one(40, 71), line1);       // the run's choice, not the member's 배달장소
        QCOMPARE(d.one(44, 71), line2);
        QCOMPARE(d.one(40, 155), QStringLiteral("회사명1"));
        QCOMPARE(d.one(48, 155), QStringLiteral("그룹2"));
        QCOMPARE(d.one(56, 155), QStringLiteral("그룹3"));
    }

    // Twelve members: half a line more after the tenth; the closing rule two lines below the twelfth.
    void kind3Lines()
    {
        const Drawn d(Print3, sampleMembers(12), 40, 1);
        QCOMPARE(d.rec.texts().first().font.pointSize, 12.0);   // the list size of kind 3 is box 0
        QCOMPARE(d.rec.texts().last().font.pointSize, 12.0);
        QCOMPARE(d.one(14, 1), QStringLiteral("  No"));
        QCOMPARE(d.one(14, 9), QStringLiteral("성명"));
        // From x = 9 the columns are 23.7 mm apart, so column 6 stands at 151.2 and column 7 at
        // 174.9.
        QCOMPARE(d.one(14, 9 + 23.7 * 6), QStringLiteral("직책"));
        QCOMPARE(d.one(14, 9 + 23.7 * 7), QStringLiteral("회사/부서or기수"));
        for (int i = 1; i <= 12; ++i) {
            const double y = 23 + 4 * (i - 1) + (i > 10 ? 2 : 0);
            QCOMPARE(d.one(y, 1), print::numberCell(i));
            QCOMPARE(d.one(y, 9 + 23.7 * 5), QStringLiteral("전화5%1").arg(i));
            QCOMPARE(d.one(y, 9 + 23.7 * 7), QStringLiteral("회사명%1").arg(i));
        }
        const auto rules = d.rules();
        QCOMPARE(rules.size(), 3);
        QVERIFY(near(rules[0].first, 12));
        QVERIFY(near(rules[1].first, 20));
        // The twelfth row is at 23 + 44 + 2 = 69; two lines of 4 mm further down is 77.
        QVERIFY2(near(rules[2].first, 69 + 8), qPrintable(QString::number(rules[2].first)));
        // The closing rule must also be the last thing drawn.
        QCOMPARE(d.rec.calls().last().end, QPointF(210 - 2, 77));
    }

    void kind3EmptyPageStillClosed()
    {
        const Drawn d(Print3, sampleMembers(3), 40, 2);
        QCOMPARE(d.rules().size(), 3);
        // The rule is one line below the place where the next row would go. Without members that
        // place is 23, which gives 27; after twelve members it is 73, which gives 77.
        QVERIFY(near(d.rules()[2].first, 23 + 4));
        QCOMPARE(d.rows().size(), 1);    // the heading only
    }

    void formAddress_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("addCompany");
        QTest::addColumn<QString>("company2");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        // The two blanks are trimmed before the company name is joined, which makes 48 + 8 = 56
        // bytes. The cut at 50 then leaves room for just the first syllable of the name.
        const QString long50 = QString(24, QChar(u'가')) + QStringLiteral("  ");   // 50 bytes
        // Place "1" takes the home lines and leaves the company name out even though addCompany is
        // "1". An empty place and "0" both take the company lines. Blanks around a line are
        // trimmed, so "2층 " and the name join without a gap.
        QTest::newRow("home") << "1" << "1" << QStringLiteral("2층") << QStringLiteral("자택1")
                              << QStringLiteral("자택2");
        QTest::newRow("company for empty") << "" << "0" << QStringLiteral(" 2층 ") << QStringLiteral("회사1")
                                           << QStringLiteral("2층");
        QTest::newRow("company for 0") << "0" << "" << QStringLiteral("2층") << QStringLiteral("회사1")
                                       << QStringLiteral("2층");
        QTest::newRow("company name joined") << "" << "1" << QStringLiteral("2층 ") << QStringLiteral("회사1")
                                             << QStringLiteral("2층동문상사");
        QTest::newRow("joined then cut") << "" << "1" << long50 << QStringLiteral("회사1")
                                         << QString(24, QChar(u'가')) + QStringLiteral("동");
    }
    void formAddress()
    {
        QFETCH(QString, place);
        QFETCH(QString, addCompany);
        QFETCH(QString, company2);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        const auto lines = print::formAddress({place, addCompany, QStringLiteral("동문상사"), QStringLiteral(" 회사1"),
                                               company2, QStringLiteral("자택1 "), QStringLiteral("자택2")});
        QCOMPARE(lines[0], line1);
        QCOMPARE(lines[1], line2);
        QVERIFY(LenH(lines[1]) <= 50);
    }

    void formCells_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("phoneCell");
        QTest::addColumn<QString>("captionCell");
        // Blanks inside a caption are dropped before padding: 전화 (회사) shrinks to 10 bytes and gets
        // four blanks. The phone has 11 bytes and gets three.
        QTest::newRow("short") << QStringLiteral("02-123-4567") << QStringLiteral("전화 (회사)")
                               << QStringLiteral("02-123-4567   ") << QStringLiteral("전화(회사)    ");
        QTest::newRow("16 bytes cut") << QStringLiteral("010-1234-5678-99") << QStringLiteral("팩스")
                                      << QStringLiteral("010-1234-5678-") << QStringLiteral("팩스          ");
        // After thirteen digits one byte is left, which is only half of 내, so a space takes its
        // place. The caption has 16 bytes and is cut on a syllable border, as seven syllables fill
        // exactly 14.
        QTest::newRow("Hangul astride 14") << QStringLiteral("0212345678901내선") << QStringLiteral("가나다라마바사아")
                                           << QStringLiteral("0212345678901 ") << QStringLiteral("가나다라마바사");
    }
    // Cells stay 14 bytes: values and captions over 14 bytes are cut, a half syllable turned into a space.
    void formCells()
    {
        QFETCH(QString, phone);
        QFETCH(QString, caption);
        QFETCH(QString, phoneCell);
        QFETCH(QString, captionCell);
        FormMember m;
        m.number = 7;
        m.name = QStringLiteral("가나다라마바");       // 12 bytes: cut to 11, a space in place of the half
        m.phones[0] = phone;
        const QList<QString> lines = formMemberLines(m, false);
        QCOMPARE(lines.size(), 4);
        for (const QString &l : lines)
            QCOMPARE(LenH(l), 124);
        QCOMPARE(MidH(lines[0], 23, 14), phoneCell);
        // MidH counts bytes from 1: bar 1 to 2, number 3 to 6, bar 7 to 8, name 9 to 20, junction
        // 21 to 22. The phone and caption cells checked here therefore begin at 23. The name shows
        // five syllables, the space for the cut one and one blank of padding.
        QCOMPARE(MidH(lines[1], 1, 22), QStringLiteral("┃   7┃가나다라마  ┣"));
        QCOMPARE(lines[3], kFormSeparator);
        const QString heading = formHeadingLine(caption, caption, caption);
        QCOMPARE(LenH(heading), 124);
        QCOMPARE(MidH(heading, 23, 14), captionCell);
        QCOMPARE(MidH(heading, 55, 14), captionCell);
    }

    void textRunsKeepByteColumns()
    {
        const QString line = QStringLiteral("┃  12┃홍길동      ┣━━╋");
        const QList<TextRun> runs = textRuns(line);
        QStringList texts;
        QList<int> columns;
        for (const TextRun &r : runs) {
            texts << r.text;
            columns << r.column;
        }
        // A box character is a run of its own, even next to an equal one, while the text between
        // two of them stays together with its blanks.
        QCOMPARE(texts, QStringList({QStringLiteral("┃"), QStringLiteral("  12"), QStringLiteral("┃"),
                                     QStringLiteral("홍길동      "), QStringLiteral("┣"), QStringLiteral("━"),
                                     QStringLiteral("━"), QStringLiteral("╋")}));
        // Columns count bytes from 0, unlike MidH: the name starts at 8 and takes 6 bytes of
        // Hangul and 6 blanks, so the next bar is at 20.
        QCOMPARE(columns, QList<int>({0, 2, 6, 8, 20, 22, 24, 26}));
    }

    // Kind 2, 18 a page: page 2 of 20 members has 2 member rows and 16 empty ones; of 35 members 17 and one empty.
    void kind2Page_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("firstNumber");
        QTest::addColumn<int>("memberRows");
        QTest::newRow("20 members, page 1") << 20 << 1 << 1 << 18;
        QTest::newRow("20 members, page 2") << 20 << 2 << 19 << 2;
        QTest::newRow("35 members, page 2") << 35 << 2 << 19 << 17;
        // A page beyond the members is still a full form of 18 empty rows; firstNumber is not read
        // in this case.
        QTest::newRow("past the end") << 35 << 3 << 0 << 0;
    }
    void kind2Page()
    {
        QFETCH(int, count);
        QFETCH(int, page);
        QFETCH(int, firstNumber);
        QFETCH(int, memberRows);
        const Drawn d(Print2, sampleMembers(count), 18, page, 99);   // the pitch is 3 mm whatever L is
        QCOMPARE(d.one(20, 69), QStringLiteral("동문 주소록"));
        // One byte column is half the width of a two-byte syllable.
        const double cell = d.canvas.textWidth(QStringLiteral("가")) / 2;

        // Each line rebuilt from its runs: every run at its byte column, the whole line 124 bytes.
        QMap<double, QString> lines;
        QMap<double, int> bytes;
        for (const auto &t : d.rec.texts()) {
            if (near(t.pos.y(), 20))
                continue;
            QCOMPARE(t.font.pointSize, 10.0);
            const double column = (t.pos.x() - 3) / cell;
            // bytes holds the length of the line so far, so a run must start exactly where the one
            // before it ended. A gap, an overlap or a run drawn out of order fails here.
            QVERIFY2(near(column, bytes[t.pos.y()]), qPrintable(t.text));
            lines[t.pos.y()] += t.text;
            bytes[t.pos.y()] += LenH(t.text);
        }
        // Five heading lines from 40 to 52 and four lines for each of the 18 rows make 77.
        QCOMPARE(lines.size(), 5 + 18 * 4);
        for (auto it = lines.cbegin(); it != lines.cend(); ++it)
            QVERIFY2(LenH(it.value()) == 124, qPrintable(it.value()));
        // The map finds a line only by the exact double. That works because these heights are
        // whole millimetres; a fractional pitch would need a search with a tolerance.
        QCOMPARE(lines.value(40), kFormTopBorder);
        QCOMPARE(lines.value(46), kFormHeadingMiddle);
        QCOMPARE(MidH(lines.value(43), 23, 14), QStringLiteral("전화(회사)    "));
        QCOMPARE(MidH(lines.value(49), 55, 14), QStringLiteral("기수          "));
        QCOMPARE(lines.value(52), kFormSeparator);

        int empty = 0;
        for (int r = 0; r < 18; ++r) {
            // A row is four lines of 3 mm, the fourth being its border. The last row starts at 55
            // + 12 * 17 = 259, so the bottom border is at 268.
            const double p = 55 + 12 * r;
            const bool lastRow = r == 17;
            QCOMPARE(lines.value(p + 9), lastRow ? kFormBottomBorder : kFormSeparator);
            if (r < memberRows) {
                const int n = firstNumber + r;
                QCOMPARE(MidH(lines.value(p + 3), 3, 4), print::numberCell(n));
                QCOMPARE(MidH(lines.value(p + 3), 9, 12), padTo(QStringLiteral("성명%1").arg(n), 12));
                QCOMPARE(MidH(lines.value(p), 23, 14), padTo(QStringLiteral("전화1%1").arg(n), 14));
                QCOMPARE(MidH(lines.value(p + 6), 55, 14), padTo(QStringLiteral("그룹%1").arg(n), 14));
            } else {
                ++empty;
                QCOMPARE(lines.value(p), formEmptyLines(false)[0]);
                QCOMPARE(lines.value(p + 3), formEmptyLines(false)[1]);
            }
        }
        QCOMPARE(empty, 18 - memberRows);
    }

    // With a real proportional family the runs still stand at byte columns of half a "가".
    void kind2LinesUpInAProportionalFamily()
    {
        // The family is not a parameter of Drawn, so the base draws nothing and Print2 runs here
        // after the name is changed. Preview is off, which makes this the paper case.
        struct Myeongjo : Drawn {
            Myeongjo() : Drawn([](PageContext &) {}, sampleMembers(2), 18, 1, 4, false, &canvas::DesignMeasurer::instance())
            {
                c.fontName = QStringLiteral("바탕체");
                Print2(c);
            }
        } d;
        QVERIFY(d.rec.calls().first().kind != RecordingTarget::Kind::Clear);   // paper: nothing to clear
        const auto font = d.canvas.fontKey(QStringLiteral("바탕체"), 10, false);
        const double cell = d.canvas.textWidth(QStringLiteral("가"), font) / 2;
        QVERIFY(cell > 0);
        int checked = 0;
        // The second line of the first member is at 58. Its junction follows 2 + 4 + 2 + 12 = 20
        // bytes, wherever the proportional widths of the name would have ended.
        for (const auto &t : d.rec.texts())
            if (near(t.pos.y(), 55 + 3) && t.text == QStringLiteral("┣")) {
                QVERIFY(near(t.pos.x(), 3 + 20 * cell));
                ++checked;
            }
        // Without this count the test would also pass if the loop found no junction at all.
        QCOMPARE(checked, 1);
    }

    void registered()
    {
        registerAddressBookRenderers();
        for (int kind = 0; kind <= 3; ++kind)
            QVERIFY(rendererFor(kind));
    }

private:
    // Pads by bytes, not characters: 성명20 has 6 bytes and gets six blanks for a cell of 12. A text
    // longer than the cell comes back as it is, since a negative count gives an empty string.
    static QString padTo(const QString &text, int bytes)
    {
        return text + QString(bytes - LenH(text), QLatin1Char(' '));
    }
};

// The fonts need a GUI application object, which this macro creates. The moc file is included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestAddressBookRenderers)
#include "tst_address_book_renderers.moc"
