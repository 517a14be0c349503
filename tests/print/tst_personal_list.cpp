/*
 * Draws a member's personal sheet into a recording target and compares the recorded texts with
 * positions worked out by hand. The data runs from member() and memoOf() through Drawn, which
 * draws in its constructor, to find() and newSheets(), which read the recording back. Other tests
 * skip the drawing and call the memo splitting, the line list, the sheet count or the preview
 * canvas directly. The layout they share has 20 field lines and then the memo lines, with 60 lines
 * to a sheet.
 */
#include "data/member_schema.h"
#include "print/diary_options.h"
#include "print/personal_list.h"
#include "support/recorded_page.h"

#include <QtTest>

using namespace print;
using Call = canvas::RecordingTarget::Call;
using Kind = canvas::RecordingTarget::Kind;

namespace {

const QString CR = QStringLiteral("\r");
const QString CRLF = QStringLiteral("\r\n");

// Built once by calling the lambda on the spot. The memo tests search the page for the two memo
// names as headings, so they must differ from the other names and from the memo texts.
const QStringList kNames = [] {
    QStringList names;
    for (int i = 0; i < data::member::FieldCount; ++i)
        names << QStringLiteral("f%1").arg(i);
    names[data::member::Memo1] = QStringLiteral("메모1");
    names[data::member::Memo2] = QStringLiteral("메모2");
    return names;
}();

// Only the first 20 fields get a value; the rest stay null variants, which read as empty text. A
// member therefore fills 20 lines before its memos, and the sums in the tests below rest on that.
QVariantList member(const QString &memo1 = QString(), const QString &memo2 = QString())
{
    QVariantList m(data::member::FieldCount);
    for (int i = 0; i < 20; ++i)
        m[i] = QStringLiteral("v%1").arg(i);
    m[data::member::Memo1] = memo1;
    m[data::member::Memo2] = memo2;
    return m;
}

// n memo lines "m1".."mn" joined by CR LF.
QString memoOf(int n, const QString &prefix = QStringLiteral("m"))
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << prefix + QString::number(i);
    return lines.join(CRLF);
}

// Drawing happens in the constructor, so the recording is complete once the object exists. For a
// preview the caller must pass the number of sheets, because the canvas height is fixed before
// anything is drawn; on paper it stays at one sheet.
struct Drawn : RecordedPage {
    Drawn(QList<QVariantList> members, bool preview, bool memos = true, double body = 10, int sheets = 1,
          int pageNo = 1)
        : RecordedPage(6, QSizeF(210, 297 * sheets), kNames, std::move(members))
    {
        run.settings = PersonalSheetSettings{true, memos};
        page.page = pageNo;
        page.preview = preview;
        page.recordsPerPage = 1;
        // The first size is the title's and the second the body's. The body size also sets the
        // line step: 4 at 10 points, 4.8 at 12.
        page.sizes = {16, body, 10, 10, 10};
        page.title = QStringLiteral("개인 명단");
        drawPersonalPage(page);
    }
    // Matches the whole text and returns the first call that has it, or null. The pointer leads
    // into the recording of this Drawn, so it must not outlive it.
    const Call *find(const QString &text) const
    {
        for (const Call &c : target.calls())
            if (c.kind == Kind::Text && c.text == text)
                return &c;
        return nullptr;
    }
    int newSheets() const
    {
        // The cast gives QCOMPARE an int on both sides, as it needs matching types.
        return int(std::count_if(target.calls().begin(), target.calls().end(),
                                 [](const Call &c) { return c.kind == Kind::NewSheet; }));
    }
};

// For positions that come from multiplying a line step, where exact comparison of doubles could
// fail on rounding.
bool near(double a, double b) { return std::abs(a - b) < 1e-3; }

} // namespace

class TestPersonalList : public QObject {
    Q_OBJECT
private slots:
    void memoSplit_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("line");
        const QString end = QStringLiteral("<--->");
        QTest::newRow("empty, line 1") << QString() << 1 << QString();
        QTest::newRow("empty, line 2") << QString() << 2 << end;
        QTest::newRow("CR LF, line 1") << "a" + CRLF + "b" << 1 << "a";
        QTest::newRow("CR LF, line 2") << "a" + CRLF + "b" << 2 << "b";
        QTest::newRow("CR LF, line 3") << "a" + CRLF + "b" << 3 << end;
        QTest::newRow("LF alone joins") << QStringLiteral("a\nb") << 1 << "ab";
        QTest::newRow("LF alone, line 2") << QStringLiteral("a\nb") << 2 << end;
        QTest::newRow("trailing break, line 2") << "a" + CRLF << 2 << QString();
        QTest::newRow("trailing break, line 3") << "a" + CRLF << 3 << end;
        QTest::newRow("two CRs") << "a" + CR + CR + "b" << 2 << QString();
        QTest::newRow("two CRs, after") << "a" + CR + CR + "b" << 3 << "b";
        QTest::newRow("line 0") << QStringLiteral("abc") << 0 << QString();
        // Here the end mark is ordinary memo text, so the result alone cannot tell a caller that
        // the memo is over.
        QTest::newRow("a line reading the end mark") << "a" + CR + end + CR + "b" << 2 << end;
        QTest::newRow("past 32767 lines") << CR.repeated(40000) + "x" << 40001 << "x";
    }
    void memoSplit()
    {
        QFETCH(QString, memo);
        QFETCH(int, n);
        QFETCH(QString, line);
        QCOMPARE(pfMemoSplit(n, memo), line);
        // The overload that takes lines already split must agree with the one that splits the memo
        // itself.
        QCOMPARE(pfMemoSplit(n, memoLines(memo)), line);
    }

    // 20 field lines from y 30 by 4 at 10 points: captions without blanks at 6, ": " and the value at 39.
    void fieldLines()
    {
        QVariantList m = member();
        m[25] = QStringLiteral("이십오");
        const Drawn d({m}, true, false);
        const Call *title = d.find(QStringLiteral("개인 명단"));
        QVERIFY(title);
        QCOMPARE(title->pos, QPointF(72, 17));
        QCOMPARE(title->font.pointSize, 16.0);

        const members::Captions &captions = members::defaultCaptions();
        int line = 0;
        for (int i = 0; i < 34; ++i) {
            if (i > 19 && i != 25)
                continue;
            const double y = 30 + 4 * line++;
            // A blank caption gets two spaces in place of ": ", so the separator keeps its two
            // characters.
            const QString sep = captions[i].trimmed().isEmpty() ? QStringLiteral("  ") : QStringLiteral(": ");
            const QString value = m[i].toString();
            bool captionSeen = false, valueSeen = false;
            for (const Call &c : d.target.texts()) {
                if (!near(c.pos.y(), y))
                    continue;
                captionSeen |= c.pos.x() == 6 && c.text == xTrimmed(captions[i]);
                valueSeen |= c.pos.x() == 39 && c.text == sep + value;
                QCOMPARE(c.font.pointSize, 10.0);
            }
            QVERIFY2(captionSeen && valueSeen, qPrintable(QString::number(i)));
        }
        // The title plus a caption and a value for each of 21 lines makes 43 texts, which also
        // proves that empty fields draw nothing.
        QCOMPARE(d.target.texts().size(), 1 + 2 * 21);
    }

    void blankCaption()
    {
        members::Captions captions = members::defaultCaptions();
        captions[2] = QStringLiteral("   ");
        const RowsInMemory rows(kNames, {member()});
        // Each field adds two entries, caption and then value, so field 2 sits at indexes 4 and 5.
        // The blank caption keeps its entry with empty text.
        const QList<PersonalLine> lines = personalLines(rows, 0, captions, false, 4);
        QCOMPARE(lines[4].text, QString());
        QCOMPARE(lines[5].text, QStringLiteral("  v2"));
        QCOMPARE(lines[5].x, 39.0);
    }

    // The memo table: heading and ": " on the first memo line's row, lines at 42, every line printed.
    void memoTable()
    {
        // Three lines: a text, one that reads like the end mark, and the empty one after the last
        // break. Drawing must not stop at the second, so memo 2 starts 3 * 4 = 12 below.
        const QString memo1 = "첫줄" + CRLF + "<--->" + CRLF;
        const Drawn d({member(memo1, QStringLiteral("둘"))}, true);
        const double y = 30 + 20 * 4;
        const Call *heading = d.find(QStringLiteral("메모1"));
        QVERIFY(heading);
        QCOMPARE(heading->pos, QPointF(6, y));
        QList<Call> row;
        for (const Call &c : d.target.texts())
            if (near(c.pos.y(), y))
                row << c;
        QCOMPARE(row.size(), 3);
        QCOMPARE(row[1].text, QStringLiteral(": "));
        QCOMPARE(row[1].pos.x(), 39.0);
        QCOMPARE(row[2].text, QStringLiteral("첫줄"));
        QCOMPARE(row[2].pos.x(), 42.0);
        const Call *mark = d.find(QStringLiteral("<--->"));
        QVERIFY(mark);
        QCOMPARE(mark->pos, QPointF(42, y + 4));
        // The trailing break gives an empty line; memo 2 follows it.
        QCOMPARE(d.find(QStringLiteral("메모2"))->pos, QPointF(6, y + 12));
        QCOMPARE(d.find(QStringLiteral("둘"))->pos, QPointF(42, y + 12));

        const Drawn off({member(memo1)}, true, false);
        QVERIFY(!off.find(QStringLiteral("메모1")));
    }

    // 60 lines a sheet: paper starts a new sheet and continues from y 30; the preview shows the further sheets
    // below the first, memo 2 included.
    void sheets_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("paper") << false;
        QTest::newRow("preview") << true;
    }
    void sheets()
    {
        QFETCH(bool, preview);
        // 20 field lines, 45 lines of memo 1 and 3 of memo 2 make 68, hence two sheets; without
        // memos the 20 fit on one.
        const QList<QVariantList> members{member(memoOf(45), memoOf(3, QStringLiteral("n")))};
        const RowsInMemory rows(kNames, members);
        QCOMPARE(personalSheets(rows, 0, true), 2);
        QCOMPARE(personalSheets(rows, 0, false), 1);
        const Drawn d(members, preview, true, 10, preview ? 2 : 1);

        const Call *last = d.find(QStringLiteral("m40"));   // line 60
        const Call *next = d.find(QStringLiteral("m41"));
        QVERIFY(last && next);
        QVERIFY(near(last->pos.y(), 30 + 59 * 4));
        QCOMPARE(d.newSheets(), preview ? 0 : 1);
        // Paper counts a new sheet and starts again at the top, while the preview stays on sheet 0
        // and moves down by one sheet height of 297.
        QCOMPARE(next->sheet, preview ? 0 : 1);
        QVERIFY(near(next->pos.y(), preview ? 297 + 30 : 30));
        QCOMPARE(next->pos.x(), 42.0);
        const Call *memo2 = d.find(QStringLiteral("메모2"));
        QVERIFY(memo2);
        // Lines m41 to m45 take the first five rows of the second sheet, so memo 2 starts on the
        // sixth, at 30 + 20 = 50.
        QVERIFY(near(memo2->pos.y(), (preview ? 297 : 0) + 30 + 5 * 4));
        QVERIFY(d.find(QStringLiteral("n3")));
        QCOMPARE(d.find(QStringLiteral("개인 명단"))->sheet, 0);   // the title is not repeated
        int titles = 0;
        for (const Call &c : d.target.texts())
            titles += c.text == QStringLiteral("개인 명단") ? 1 : 0;
        QCOMPARE(titles, 1);
    }

    // A sheet that ends with the last memo line starts no empty sheet after it.
    void fullSheetEndsTheMember()
    {
        // 20 field lines and 40 memo lines fill the 60 exactly. The empty memo 2 must add no line,
        // or a second sheet would be needed.
        const QList<QVariantList> members{member(memoOf(40))};
        const RowsInMemory rows(kNames, members);
        QCOMPARE(personalSheets(rows, 0, true), 1);
        const Drawn d(members, false);
        QCOMPARE(d.newSheets(), 0);
        QVERIFY(d.find(QStringLiteral("m40")));
    }

    // A large body size loses the lines past the bottom guard on paper and on each sheet of the preview alike.
    void guardPerSheet_data() { sheets_data(); }
    void guardPerSheet()
    {
        QFETCH(bool, preview);
        const QList<QVariantList> members{member(memoOf(45))};
        const Drawn d(members, preview, true, 12, preview ? 2 : 1);
        // Line k (from 0) at 30 + 4.8 k: line 53 at 284.4 prints, line 54 at 289.2 is dropped.
        QVERIFY(d.find(QStringLiteral("m34")));
        QVERIFY(!d.find(QStringLiteral("m35")));
        // The sheet still holds 60 lines at the larger size: m35 to m40 use up their places
        // without being printed, and m41 opens the next sheet.
        QVERIFY(!d.find(QStringLiteral("m40")));
        QVERIFY(d.find(QStringLiteral("m41")));
        for (const Call &c : d.target.texts()) {
            // Takes the offset of the preview's second sheet away, so both modes are measured from
            // the top of their own sheet. The limit is about 284.65, just below the line at 284.4.
            const double local = c.pos.y() - (c.pos.y() >= 297 ? 297 : 0);
            QVERIFY2(local < 297 - 700 / 56.7, qPrintable(c.text));
        }
    }

    void pastTheLastRow()
    {
        // With one record to a page, page 2 asks for a second member that does not exist; a single
        // text is still drawn.
        const Drawn d({member()}, true, true, 10, 1, 2);
        QCOMPARE(d.target.texts().size(), 1);
        // Registration has to come before the lookup of kind 6.
        registerPersonalListRenderer();
        QVERIFY(rendererFor(6));
    }

    // The preview's canvas is as many sheets tall as the page's member takes, on A4 and continuous paper; other
    // kinds and pages past the last row keep the kind's canvas.
    void previewCanvas_data()
    {
        // In these rows vMax is the canvas height divided by 10 and rounded: 297 gives 30, 594
        // gives 59 and 560 gives 56.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<bool>("memos");
        QTest::addColumn<int>("page");
        QTest::addColumn<QSizeF>("canvas");
        QTest::addColumn<int>("vMax");
        QTest::newRow("long memo, first member") << 6 << false << true << 1 << QSizeF(210, 2 * 297) << 59;
        QTest::newRow("long memo on continuous paper") << 6 << true << true << 1 << QSizeF(380, 2 * 280) << 56;
        QTest::newRow("memos not printed") << 6 << false << false << 1 << QSizeF(210, 297) << 30;
        QTest::newRow("short memo") << 6 << false << true << 2 << QSizeF(210, 297) << 30;
        QTest::newRow("past the last row") << 6 << false << true << 3 << QSizeF(210, 297) << 30;
        QTest::newRow("another kind") << 0 << false << true << 1 << QSizeF(210, 297) << 30;
    }
    void previewCanvas()
    {
        QFETCH(int, kind);
        QFETCH(bool, continuous);
        QFETCH(bool, memos);
        QFETCH(int, page);
        QFETCH(QSizeF, canvas);
        QFETCH(int, vMax);
        PrintRun run;
        run.kind = kind;
        run.options.continuousPaper = continuous;
        run.settings = PersonalSheetSettings{true, memos};
        // The first member takes 20 + 70 = 90 lines, so two sheets, and the second 23 lines, so
        // one. Page 3 has no member.
        const RowsInMemory rows(kNames, {member(memoOf(70)), member(memoOf(3))});
        const CanvasSize c = previewCanvasOf(run, pageSetupOf(run), rows, page);
        QCOMPARE(QSizeF(c.width, c.height), canvas);
        QCOMPARE(c.vMax, vMax);
    }

private:
    // Removes every space, inner ones included, unlike QString::trimmed(). The argument is a copy,
    // so the caller's caption stays as it was.
    static QString xTrimmed(QString s) { return s.remove(QLatin1Char(' ')); }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(TestPersonalList)
#include "tst_personal_list.moc"
