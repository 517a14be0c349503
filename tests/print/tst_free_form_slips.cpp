// The free-form slips of kinds 16 and 17 on the recording target: the items by the forms of 내용 at their places
// and sizes, two slips a page up to 100 mm, kind 17 drawn as kind 16, the engine's paging from the window's slip
// length, and a run without the window's settings reading the layout file in its order without writing a file.
#include "print/free_form_slips.h"

#include "common/rules.h"
#include "platform/db/database.h"
#include "print/giro_layout_schema.h"
#include "print/page_tables.h"
#include "support/member_rows.h"
#include "support/recorded_page.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace print;
using canvas::RecordingTarget;

using fixture::memberFieldNames;
using fixture::memberRow;

namespace {

QVariantList member(int i)
{
    return memberRow({{"성명", QStringLiteral("홍길동%1").arg(i)},
                      {"회사명", QStringLiteral("한빛상사 %1").arg(i)},
                      {"주소11", QStringLiteral("회사주소 %1").arg(i)},
                      {"주소12", QStringLiteral("회사동")},
                      {"주소21", QStringLiteral("자택주소 %1").arg(i)},
                      {"주소22", QStringLiteral("자택동")},
                      {"배달장소", i % 2 ? QStringLiteral("0") : QStringLiteral("1")}});
}

QList<QVariantList> sampleMembers(int n)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= n; ++i)
        rows << member(i);
    return rows;
}

FreeFormRow layoutRow(const QString &top, const QString &left, const QString &content, const QString &size)
{
    return FreeFormRow{0, top, left, content, size};
}

struct Slips {
    FreeFormSettings settings;
    RecordedPage rec;

    Slips(int kind, QList<QVariantList> rows, const QString &height = QStringLiteral("297"))
        : rec(kind, QSizeF(380, 297), memberFieldNames(), std::move(rows))
    {
        settings.height = height;
        rec.page.recordsPerPage = settings.slipsPerPage();
    }
    QList<RecordingTarget::Call> draw(int page = 1)
    {
        rec.run.settings = settings;
        rec.target.reset();
        rec.page.page = page;
        rendererFor(rec.run.kind)(rec.page);
        return rec.target.texts();
    }
};

// The texts as "y/x/text/points".
QStringList placed(const QList<RecordingTarget::Call> &texts)
{
    QStringList out;
    for (const auto &t : texts)
        out << QStringLiteral("%1/%2/%3/%4").arg(t.pos.y()).arg(t.pos.x()).arg(t.text).arg(t.font.pointSize);
    return out;
}

} // namespace

class TstFreeFormSlips : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        static TempProgram registration;
        registerFreeFormRenderers(registration.state);
    }

    // Each form of 내용 as the slip prints it, at (세로, 가로).
    void forms_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("printed");
        QTest::newRow("field 9: 회사명") << 1 << "009 회사명" << "한빛상사 1";
        QTest::newRow("field 1: 성명 as stored") << 1 << "001 성명" << "홍길동1";
        QTest::newRow("a Null field") << 1 << "020 한자" << "";
        QTest::newRow("fixed text behind four blanks") << 1 << "    성    명 :" << "성    명 :";
        QTest::newRow("a number beyond the list") << 1 << "035 보기 " << "035 보기";
        QTest::newRow("a two-digit prefix") << 1 << "09 보기" << "09 보기";
        QTest::newRow("address at the company (배달장소 0)") << 1 << "주소1 & 주소2" << "회사주소 1 회사동";
        QTest::newRow("address at home (배달장소 1)") << 2 << "주소1 & 주소2" << "자택주소 2 자택동";
    }
    void forms()
    {
        QFETCH(int, member);
        QFETCH(QString, content);
        QFETCH(QString, printed);
        Slips s(16, sampleMembers(2));
        s.settings.rows = {layoutRow("30", "60", content, "13")};
        const auto texts = s.draw(member);
        QCOMPARE(placed(texts), QStringList({QStringLiteral("30/60/%1/13").arg(printed)}));
    }

    // 크기 rounded, halves to even; 0, empty or no number gives 10 points; a size too large to set keeps the one
    // before.
    void sizes_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<double>("points");
        QTest::newRow("12.5") << "12.5" << 12.0;
        QTest::newRow("13.5") << "13.5" << 14.0;
        QTest::newRow("0") << "0" << 10.0;
        QTest::newRow("empty") << "" << 10.0;
        QTest::newRow("no number") << "크게" << 10.0;
        QTest::newRow("too large") << "99999" << 17.0;
    }
    void sizes()
    {
        QFETCH(QString, size);
        QFETCH(double, points);
        Slips s(16, sampleMembers(1));
        s.settings.rows = {layoutRow("10", "10", "    앞", "17"), layoutRow("20", "10", "    뒤", size)};
        const auto texts = s.draw();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[1].font.pointSize, points);
    }

    // Values without a number place the item at the edge.
    void placesWithoutNumbers()
    {
        Slips s(16, sampleMembers(1));
        s.settings.rows = {layoutRow("", "x", "    가", "10")};
        QCOMPARE(placed(s.draw()), QStringList({"0/0/가/10"}));
    }

    // Up to 100 mm two slips a page, the second that far lower; the last page of an odd count holds the upper slip
    // alone. Above 100 mm one slip a page.
    void slipsOnAPage_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("100, page 1") << "100" << 1 << QStringList({"30/20/홍길동1/12", "130/20/홍길동2/12"});
        QTest::newRow("100, last page") << "100" << 2 << QStringList({"30/20/홍길동3/12"});
        QTest::newRow("90.5, page 1") << "90.5" << 1 << QStringList({"30/20/홍길동1/12", "120.5/20/홍길동2/12"});
        QTest::newRow("100.5") << "100.5" << 2 << QStringList({"30/20/홍길동2/12"});
        QTest::newRow("297") << "297" << 3 << QStringList({"30/20/홍길동3/12"});
    }
    void slipsOnAPage()
    {
        QFETCH(QString, height);
        QFETCH(int, page);
        QFETCH(QStringList, expected);
        Slips s(16, sampleMembers(3), height);
        s.settings.rows = {layoutRow("30", "20", "001 성명", "12")};
        QCOMPARE(placed(s.draw(page)), expected);
    }

    // The engine pages by the window's slip length: two records a page at 100 mm, one above.
    void pagingFromTheWindow_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("pages");
        QTest::addColumn<double>("paperHeight");
        QTest::newRow("90") << "90" << 2 << 3 << 180.0;
        QTest::newRow("100") << "100" << 2 << 3 << 200.0;
        QTest::newRow("100.5") << "100.5" << 1 << 5 << 100.5;
    }
    void pagingFromTheWindow()
    {
        QFETCH(QString, height);
        QFETCH(int, perPage);
        QFETCH(int, pages);
        QFETCH(double, paperHeight);
        TempProgram program;
        for (int kind : {16, 17}) {
            PrintRun run;
            run.kind = kind;
            FreeFormSettings settings;
            settings.height = height;
            run.settings = settings;
            const PageSetup setup = pageSetupOf(run);
            PagingInputs in;
            in.rows = 5;
            const Paging paging = pageCount(run, setup, in, program.state.rules);
            QCOMPARE(paging.perPage, perPage);
            QCOMPARE(paging.pages, pages);
            QCOMPARE(paperFor(run, setup, {}, program.state.rules).height, paperHeight);
        }
    }

    // Kind 17 draws what kind 16 draws, page for page; an empty layout draws nothing (the page is still cleared).
    void kindSeventeenAsSixteen()
    {
        const QList<FreeFormRow> layout{layoutRow("30", "20", "    성    명 :", "13"),
                                        layoutRow("30", "60", "001 성명", "17"),
                                        layoutRow("40", "60", "주소1 & 주소2", "11.5"),
                                        layoutRow("50", "60", "009 회사명", "")};
        for (int page : {1, 2}) {
            Slips a(16, sampleMembers(3), "90");
            Slips b(17, sampleMembers(3), "90");
            a.settings.rows = b.settings.rows = layout;
            const auto drawn = placed(a.draw(page));
            QCOMPARE(drawn.size(), page == 1 ? 8 : 4);
            QCOMPARE(placed(b.draw(page)), drawn);
        }
        Slips empty(17, sampleMembers(1));
        QVERIFY(empty.draw().isEmpty());
        QCOMPARE(empty.rec.target.calls().size(), 1);
        QCOMPARE(empty.rec.target.calls()[0].kind, RecordingTarget::Kind::Clear);
    }

    // A run without the window's settings: the layout file's rows by the numbers of 세로 then 가로, the slip length
    // of 기타.brv; a program without them draws nothing and writes no file.
    void withoutTheWindow()
    {
        TempProgram program;
        {
            auto layout = db::Database::open(ensureGiroLayoutFile(program.home()));
            for (const char *values : {"('100', '5', '    셋째', '10')", "('9', '50', '    둘째', '10')",
                                       "('9', '7', '    첫째', '10')"})
                layout->execute(QStringLiteral("insert into 택배1 values %1").arg(QString::fromUtf8(values)));
        }
        program.writeFile(QStringLiteral("옵션/기타.brv"), "90\r\n");
        RecordedPage rec(16, QSizeF(380, 297), memberFieldNames(), sampleMembers(2));
        rec.page.recordsPerPage = 2;
        Print16(program.home())(rec.page);
        QCOMPARE(placed(rec.target.texts()),
                 QStringList({"9/7/첫째/10", "9/50/둘째/10", "100/5/셋째/10", "99/7/첫째/10", "99/50/둘째/10",
                              "190/5/셋째/10"}));

        TempProgram bare;
        RecordedPage none(16, QSizeF(380, 297), memberFieldNames(), sampleMembers(1));
        Print16(bare.home())(none.page);
        QVERIFY(none.target.texts().isEmpty());
        QVERIFY(!QFileInfo::exists(giroLayoutPath(bare.home())));
        QVERIFY(!QFileInfo::exists(bare.home() + QStringLiteral("/옵션/기타.brv")));
    }
};

QTEST_MAIN(TstFreeFormSlips)
#include "tst_free_form_slips.moc"
