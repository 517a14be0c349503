#include "print/diary_options.h"
#include "print/diary_renderer.h"

#include "platform/fonts.h"

#include <QtTest>

using namespace print;
using canvas::RecordingTarget;

namespace {
const QStringList kFields{"성명", "그룹", "전화1", "전화2", "전화3", "전화4", "전화5", "우편번호1", "주소11",
                          "주소12",  "우편번호2", "주소21", "주소22", "배달장소"};

// Members "회원<i>" (from 1) in group `group(i)`, the company address "회사<i>", the home "집<i>", delivered at the
// company.
QList<QVariantList> sampleMembers(int n, const std::function<QString(int)> &group)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= n; ++i)
        rows << QVariantList{QStringLiteral("회원%1").arg(i), group(i), QStringLiteral("T1-%1").arg(i), QVariant(),
                             "", "", QStringLiteral("T5-%1").arg(i), QStringLiteral("1000%1").arg(i),
                             QStringLiteral("회사%1").arg(i), QStringLiteral("회사동%1").arg(i),
                             QStringLiteral("2000%1").arg(i), QStringLiteral("집%1").arg(i),
                             QStringLiteral("집동%1").arg(i), QStringLiteral("0")};
    return rows;
}

QString oneGroup(int) { return QStringLiteral("동문회"); }

// Counts the rows read, to see what a page costs.
class CountingRows : public RowsInMemory {
public:
    using RowsInMemory::RowsInMemory;
    QVariantList row(int index) const override
    {
        ++reads;
        return RowsInMemory::row(index);
    }
    mutable int reads = 0;
};

struct Diary {
    explicit Diary(int n, DiarySettings s = {}, std::function<QString(int)> group = oneGroup,
                   AddressChoice address = AddressChoice::Company)
        : rows(kFields, sampleMembers(n, group)), canvas(rec, QSizeF(297, 210), measurer),
          draw(canvas, BottomGuard::standardPage(210))
    {
        run.kind = 5;
        run.address = address;
        run.settings = s;
    }
    QList<RecordingTarget::Call> page(int p, bool preview = false)
    {
        rec.reset();
        PageContext c;
        c.page = p;
        c.draw = &draw;
        c.preview = preview;
        c.rows = &rows;
        c.recordsPerPage = 18;
        c.sizes = {9, 9, 9, 9, 9};
        c.run = &run;
        rendererFor(5)(c);
        return rec.texts();
    }
    CountingRows rows;
    canvas::FixedMeasurer measurer;
    RecordingTarget rec;
    canvas::Canvas canvas;
    Primitives draw;
    PrintRun run;
};

// The text drawn at (y, x); "<none>" when nothing is.
QString at(const QList<RecordingTarget::Call> &texts, double y, double x)
{
    for (const auto &t : texts)
        if (qAbs(t.pos.y() - y) < 1e-9 && qAbs(t.pos.x() - x) < 1e-9)
            return t.text;
    return QStringLiteral("<none>");
}

int countStarting(const QList<RecordingTarget::Call> &texts, const QString &head)
{
    return int(std::count_if(texts.begin(), texts.end(), [&](const auto &t) { return t.text.startsWith(head); }));
}

DiarySettings sides(bool two, bool even)
{
    DiarySettings s;
    s.twoSided = two;
    s.evenSides = even;
    return s;
}

const QString kRule(47, QLatin1Char('-'));
// The footer line of a strip: T + 5 P + 24 with the defaults.
constexpr double kFooterY = 20 + 5 * 25 + 24;
const QString kGroupShown = QString(14, QLatin1Char(' ')) + QStringLiteral("동문회");
} // namespace

class TestDiaryRenderer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        fonts::installSubstitutions();
        registerDiaryRenderer();
    }

    void stripsOfAPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("two");
        QTest::addColumn<bool>("even");
        QTest::addColumn<QList<int>>("firsts");
        QTest::newRow("single, page 1") << 1 << false << false << QList<int>{1, 7, 13};
        QTest::newRow("single, page 2") << 2 << false << false << QList<int>{19, 25, 31};
        QTest::newRow("odd side") << 1 << true << false << QList<int>{1, 13, 25};
        QTest::newRow("even side") << 1 << true << true << QList<int>{31, 19, 7};
        QTest::newRow("even side, sheet 2") << 2 << true << true << QList<int>{67, 55, 43};
    }
    void stripsOfAPage()
    {
        QFETCH(int, page);
        QFETCH(bool, two);
        QFETCH(bool, even);
        QFETCH(QList<int>, firsts);
        const auto strips = diaryStrips(page, 18, two, even, 18, 90);
        for (int s = 0; s < 3; ++s) {
            QCOMPARE(strips[s].first, firsts[s]);
            QCOMPARE(strips[s].last, firsts[s] + 5);
            QCOMPARE(strips[s].x, 18.0 + 90 * s);
        }
    }

    // Ten members on one side: members 1-6, then 7-10 and two empty boxes, then six empty boxes.
    void tenMembersSingleSided()
    {
        Diary d(10);
        const auto t = d.page(1);
        QCOMPARE(at(t, 20, 18), QStringLiteral("Name 회원1"));
        QCOMPARE(at(t, 20, 54), QStringLiteral("Tel1.T1-1"));
        QCOMPARE(at(t, 24, 18), QStringLiteral("Tel2."));   // Null prints empty after its label
        QCOMPARE(at(t, 28, 54), QStringLiteral("Tel5.T5-1"));
        QCOMPARE(at(t, 32, 18), QStringLiteral("10001"));
        QCOMPARE(at(t, 32, 34), QStringLiteral("회사1"));
        QCOMPARE(at(t, 36, 34), QStringLiteral("회사동1"));
        QCOMPARE(at(t, 40, 18), kRule);
        QCOMPARE(at(t, 45, 18), QStringLiteral("Name 회원2"));
        QCOMPARE(at(t, kFooterY, 18), QStringLiteral("PAGE 1"));
        QCOMPARE(at(t, kFooterY, 58), kGroupShown);
        QCOMPARE(at(t, 20, 108), QStringLiteral("Name 회원7"));
        QCOMPARE(at(t, 95, 108), QStringLiteral("Name 회원10"));
        // Box 11: an empty box has the labels and rules, no address.
        QCOMPARE(at(t, 120, 108), QStringLiteral("Name "));
        QCOMPARE(at(t, 128, 144), QStringLiteral("Tel5."));
        QCOMPARE(at(t, 132, 108), QStringLiteral("<none>"));
        QCOMPARE(at(t, 140, 108), kRule);
        QCOMPARE(at(t, kFooterY, 108), QStringLiteral("PAGE 2"));
        QCOMPARE(at(t, kFooterY, 148), QStringLiteral("<none>"));   // box 12 is empty: no group
        QCOMPARE(at(t, 20, 198), QStringLiteral("Name "));
        QCOMPARE(at(t, kFooterY, 198), QStringLiteral("PAGE 3"));
        QCOMPARE(at(t, kFooterY, 238), QStringLiteral("<none>"));
        QCOMPARE(countStarting(t, "Name "), 18);
        // Only the first box of each strip has a top rule; every box has its bottom rule.
        QCOMPARE(countStarting(t, kRule), 3 + 18);
        for (double x : {18.0, 108.0, 198.0})
            QCOMPARE(at(t, 16, x), kRule);
        // No second page of boxes past the sheet.
        QCOMPARE(d.page(3).size(), 0);
    }

    void tenMembersTwoSided()
    {
        Diary odd(10, sides(true, false));
        const auto o = odd.page(1);
        QCOMPARE(at(o, 20, 18), QStringLiteral("Name 회원1"));
        QCOMPARE(at(o, 145, 18), QStringLiteral("Name 회원6"));
        QCOMPARE(at(o, kFooterY, 18), QStringLiteral("PAGE 1"));
        QCOMPARE(at(o, kFooterY, 58), kGroupShown);
        QCOMPARE(at(o, 20, 108), QStringLiteral("Name "));
        QCOMPARE(at(o, kFooterY, 108), QStringLiteral("PAGE 3"));
        QCOMPARE(at(o, kFooterY, 198), QStringLiteral("PAGE 5"));
        QCOMPARE(countStarting(o, "Name 회원"), 6);

        Diary even(10, sides(true, true));
        const auto e = even.page(1);
        QCOMPARE(at(e, 20, 198), QStringLiteral("Name 회원7"));
        QCOMPARE(at(e, 95, 198), QStringLiteral("Name 회원10"));
        QCOMPARE(at(e, 120, 198), QStringLiteral("Name "));
        QCOMPARE(at(e, kFooterY, 198), QStringLiteral("PAGE 2"));
        QCOMPARE(at(e, kFooterY, 238), QStringLiteral("<none>"));
        QCOMPARE(at(e, kFooterY, 108), QStringLiteral("PAGE 4"));
        QCOMPARE(at(e, kFooterY, 18), QStringLiteral("PAGE 6"));
        QCOMPARE(countStarting(e, "Name 회원"), 4);
        QCOMPARE(countStarting(e, "Name "), 18);
    }

    // 36 members fill two pages; the next two pages are empty boxes, and nothing comes after them.
    void thirtySixMembers()
    {
        Diary d(36);
        const auto two = d.page(2);
        QCOMPARE(countStarting(two, "Name 회원"), 18);
        QCOMPARE(countStarting(two, "Name "), 18);
        QCOMPARE(at(two, 20, 18), QStringLiteral("Name 회원19"));
        QCOMPARE(at(two, kFooterY, 198), QStringLiteral("PAGE 6"));
        QCOMPARE(at(two, kFooterY, 238), kGroupShown);
        const auto three = d.page(3);
        QCOMPARE(countStarting(three, "Name "), 18);
        QCOMPARE(countStarting(three, "Name 회원"), 0);
        QCOMPARE(d.page(4).size(), two.size() - 3 * 6 * 3 - 3);   // empty: no zip and address lines, no group
        QCOMPARE(d.page(5).size(), 0);
    }

    // Members of two groups show no group; the home address prints whatever the member's delivery place.
    void groupAndAddress()
    {
        Diary mixed(6, {}, [](int i) { return i == 4 ? QStringLiteral("다른") : QStringLiteral("동문회"); });
        QCOMPARE(at(mixed.page(1), kFooterY, 58), QString(20, QLatin1Char(' ')));

        Diary longGroup(6, {}, [](int) { return QStringLiteral("아주긴동문회이름입니다열"); });   // 24 bytes
        QCOMPARE(at(longGroup.page(1), kFooterY, 58), QStringLiteral("아주긴동문회이름입니다열"));

        Diary home(6, {}, oneGroup, AddressChoice::Home);
        const auto t = home.page(1);
        QCOMPARE(at(t, 32, 18), QStringLiteral("20001"));
        QCOMPARE(at(t, 32, 34), QStringLiteral("집1"));
        QCOMPARE(at(t, 36, 34), QStringLiteral("집동1"));
    }

    // The margins and the size come from the run and the "명단" box.
    void settingsAndSize()
    {
        DiarySettings s;
        s.txtPos = {QStringLiteral("30"), QStringLiteral("26.5"), QStringLiteral("10"), QStringLiteral("95")};
        Diary d(7, s);
        const auto t = d.page(1);
        QCOMPARE(at(t, 30, 10), QStringLiteral("Name 회원1"));
        QCOMPARE(at(t, 56.5, 10), QStringLiteral("Name 회원2"));
        QCOMPARE(at(t, 30, 105), QStringLiteral("Name 회원7"));
        QCOMPARE(at(t, 26, 105), kRule);
        for (const auto &c : t)
            QCOMPARE(c.font.pointSize, 9.0);
    }

    // The preview's canvas is cleared before the page; paper is not; both draw the same texts.
    void previewClearsFirst()
    {
        Diary d(3);
        const auto paper = d.page(1);
        QVERIFY(d.rec.calls().first().kind != RecordingTarget::Kind::Clear);
        const auto preview = d.page(1, true);
        QCOMPARE(d.rec.calls().first().kind, RecordingTarget::Kind::Clear);
        QCOMPARE(preview.size(), paper.size());
    }

    // The group is found once for the run: a later page reads its own boxes only.
    void groupWalkedOncePerRun()
    {
        Diary d(1000);
        d.page(1);
        QVERIFY(d.rows.reads >= 1000);
        d.rows.reads = 0;
        d.page(30);
        QVERIFY2(d.rows.reads <= 18 * 10, qPrintable(QString::number(d.rows.reads)));
    }
};

QTEST_MAIN(TestDiaryRenderer)
#include "tst_diary_renderer.moc"
