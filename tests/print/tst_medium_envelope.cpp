// The medium-envelope renderer of kind 18 on the recording target: the line boxes at their design places with the
// default margins, the sender lines half their sizes apart, the start number, phrase and mark from the envelope's
// edges, envelopes past the print table's end, the preview's scroll request, and one envelope a page under "2단".
#include "print/medium_envelope.h"

#include "common/rules.h"
#include "print/address_block.h"
#include "print/page_tables.h"
#include "print/zip_barcode.h"
#include "support/member_rows.h"
#include "support/recorded_envelope.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace print;
using canvas::RecordingTarget;

using fixture::memberFieldNames;

namespace {

// Member `i` (from 1) at the company, zip 135-080, four distinct address lines.
QVariantList member(int i, const QString &line2 = QStringLiteral("태평로 1"))
{
    return fixture::companyMember(i, {{"주소12", line2},
                                      {"우편번호1", QStringLiteral("135-080")},
                                      {"비고2", QStringLiteral("넷째 줄 %1").arg(i)}});
}

QList<QVariantList> sampleMembers(int n)
{
    return fixture::membersOf(n, [](int i) { return member(i); });
}

// Kind 18 with frmJung's defaults (T = 17, L = 17, R = 100, V = 85, the boxes at their design places), four
// address lines and the size boxes at 10 points.
struct Medium : RecordedEnvelope {
    explicit Medium(QList<QVariantList> rows)
        : RecordedEnvelope(18, QSizeF(380, 177), memberFieldNames(), std::move(rows))
    {
        env.giLineCount = 2;
    }
    AddressLines lines(int i, const QString &line2 = QStringLiteral("태평로 1")) const
    {
        return linesOf(member(i, line2));
    }
};

QList<RecordingTarget::Call> textsAt(const QList<RecordingTarget::Call> &texts, double y)
{
    QList<RecordingTarget::Call> out;
    for (const auto &t : texts)
        if (qAbs(t.pos.y() - y) < 0.005)
            out << t;
    return out;
}

bool near(double a, double b) { return qAbs(a - b) < 0.005; }

} // namespace

class TstMediumEnvelope : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        static TempProgram registration;
        registerMediumEnvelopeRenderer(registration.state);
    }

    // The worked table: where the address lines 0 to 4 stand with the default margins and boxes.
    void lineBoxes_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("box 0") << 0 << 100.0 << 107.29;
        QTest::newRow("box 1") << 1 << 100.0 << 113.64;
        QTest::newRow("box 2") << 2 << 100.0 << 119.99;
        QTest::newRow("box 3") << 3 << 100.0 << 132.69;
        QTest::newRow("box 4") << 4 << 110.58 << 126.34;
    }
    void lineBoxes()
    {
        QFETCH(int, line);
        QFETCH(double, x);
        QFETCH(double, y);
        Medium m(sampleMembers(1));
        const auto texts = m.draw();
        const QString text = m.lines(1)[size_t(line)];
        QVERIFY(!text.isEmpty());
        const auto t = firstText(texts, text);
        QVERIFY2(t, qPrintable(text));
        QVERIFY2(qAbs(t->pos.x() - x) < 0.01 && qAbs(t->pos.y() - y) < 0.01,
                 qPrintable(QStringLiteral("%1 at %2, %3").arg(text).arg(t->pos.x()).arg(t->pos.y())));
    }

    // Line 1 empty: line 2 a third of the way from box 1 towards box 2 (115.76).
    void lineTwoLifted()
    {
        Medium m({member(1, QString())});
        const auto texts = m.draw();
        const auto t = firstText(texts, m.lines(1, QString())[2]);
        QVERIFY(t);
        QVERIFY(qAbs(t->pos.y() - 115.76) < 0.01);
    }

    // The zip row at box 5 (150.79, 135.33) digit by digit, the route code at box 4's left 5 mm lower (140.33),
    // the barcode from box 6's x (110.05), below the route code.
    void zipRouteAndBarcode()
    {
        Medium m(sampleMembers(1));
        m.rec.run.options.zipBarcode = true;
        m.rec.run.routeCodesMarked = true;
        m.rec.run.jbApi = {{"Z135080", "201|20(서울) 05"}};
        const auto texts = m.draw();
        const auto row = textsAt(texts, 102 + 1890 / 56.7);   // 135.33
        QStringList chars;
        QList<double> xs;
        for (const auto &t : row) {
            chars << t.text;
            xs << t.pos.x();
        }
        QCOMPARE(chars, QStringList({"1", "3", "5", "-", "0", "8", "0"}));
        const double x0 = 100 + 2880 / 56.7;
        QVERIFY(qAbs(x0 - 150.79) < 0.01);
        const QList<double> want{x0, x0 + 6, x0 + 12, x0 + 18, x0 + 24, x0 + 30, x0 + 36};
        for (int i = 0; i < 7; ++i)
            QVERIFY(near(xs[i], want[i]));
        const auto code = firstText(texts, "20(서울) 05");
        QVERIFY(code);
        QVERIFY(qAbs(code->pos.x() - 110.58) < 0.01 && qAbs(code->pos.y() - 140.33) < 0.01);
        const auto bars = m.calls(RecordingTarget::Kind::FillRect);
        const QList<double> lefts = zipBarcodeBars(100 + 570 / 56.7, QStringLiteral("135080"));
        QCOMPARE(bars.size(), lefts.size());
        // Box 6 stands at y 143.27, inside the route code's text (from 140.33, one line high): the bars go 0.5 mm
        // below that text so that neither is covered.
        const double codeBottom = code->pos.y() + m.rec.measurer.height(code->font);
        QVERIFY(codeBottom > 143.27);
        QVERIFY(qAbs(bars[0].rect.left() - 110.05) < 0.01 && qAbs(bars[0].rect.top() - (codeBottom + 0.5)) < 0.01);
    }

    // Sender sizes 10, 10, 0, 12 under T = 17: lines at y 22, 27 and (in 12 points) 32, all at x = L; line 2 left
    // out.
    void senderLines()
    {
        Medium m(sampleMembers(1));
        for (int i = 0; i < 7; ++i) {
            m.settings.txtSend[size_t(i)] = QStringLiteral("보낸이 %1").arg(i);
            m.settings.txtSend[size_t(7 + i)] = QStringLiteral("0");
        }
        m.settings.txtSend[7] = m.settings.txtSend[8] = "10";
        m.settings.txtSend[10] = "12";
        m.settings.senderLeft = "21";
        const auto texts = m.draw();
        const QList<std::pair<int, double>> want{{0, 22}, {1, 27}, {3, 32}};
        for (const auto &[line, y] : want) {
            const auto t = firstText(texts, QStringLiteral("보낸이 %1").arg(line));
            QVERIFY(t);
            QVERIFY(near(t->pos.y(), y) && near(t->pos.x(), 21));
        }
        QCOMPARE(firstText(texts, "보낸이 3")->font.pointSize, 12.0);
        QVERIFY(!firstText(texts, "보낸이 2"));
        m.settings.ChkSendMan[0] = 0;
        QVERIFY(!firstText(m.draw(), "보낸이 0"));
    }

    // The running number in 9 points on the top margin, 50 mm right of the mark's texts.
    void startNumber_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("printed");
        QTest::newRow("1 on page 1") << "1" << 1 << "1";
        QTest::newRow("1 on page 4") << "1" << 4 << "4";
        QTest::newRow("101 on page 3") << "101" << 3 << "103";
        QTest::newRow("0") << "0" << 1 << "";
        QTest::newRow("empty") << "" << 1 << "";
    }
    void startNumber()
    {
        QFETCH(QString, start);
        QFETCH(int, page);
        QFETCH(QString, printed);
        Medium m(sampleMembers(4));
        m.env.gsStartNo = start;
        const auto texts = m.draw(page);
        const double x = 170 + 3 + 50;
        QList<RecordingTarget::Call> atNumber;
        for (const auto &t : textsAt(texts, 17))
            if (near(t.pos.x(), x))
                atNumber << t;
        if (printed.isEmpty()) {
            QVERIFY(atNumber.isEmpty());
            return;
        }
        QCOMPARE(atNumber.size(), 1);
        QCOMPARE(atNumber[0].text, printed);
        QCOMPARE(atNumber[0].font.pointSize, 9.0);
    }

    // The phrase at its own place from the envelope's edges, in its size; the margin is not added.
    void phrase()
    {
        Medium m(sampleMembers(1));
        QVERIFY(!firstText(m.draw(), m.settings.txtJung[0]));
        m.settings.ChkJung = 1;
        const auto t = firstText(m.draw(), m.settings.txtJung[0]);
        QVERIFY(t);
        QVERIFY(near(t->pos.x(), 10) && near(t->pos.y(), 100));
        QCOMPARE(t->font.pointSize, 20.0);
    }

    // The mark from the envelope's edges: the circle in its box, the name at the inner offsets and the mark text
    // 11 mm lower, both 10 points; text only with giMarkBorder 1; nothing unticked.
    void mark_data()
    {
        QTest::addColumn<int>("ticked");
        QTest::addColumn<int>("border");
        QTest::newRow("with circle") << 1 << 0;
        QTest::newRow("text only") << 1 << 1;
        QTest::newRow("not ticked") << 0 << 0;
    }
    void mark()
    {
        QFETCH(int, ticked);
        QFETCH(int, border);
        Medium m(sampleMembers(1));
        m.env.giMarkBorder = border;
        m.settings.ChkSendMan[2] = ticked;
        m.settings.mark.postOffice = "중앙우체국";
        const auto texts = m.draw();
        const auto office = firstText(texts, "중앙우체국");
        const auto text = firstText(texts, m.settings.mark.text);
        const auto circles = m.calls(RecordingTarget::Kind::Ellipse);
        if (!ticked) {
            QVERIFY(!office && !text && circles.isEmpty());
            return;
        }
        QVERIFY(office && text);
        QVERIFY(near(office->pos.x(), 173) && near(office->pos.y(), 30));
        QVERIFY(near(text->pos.x(), 173) && near(text->pos.y(), 41));
        QCOMPARE(office->font.pointSize, 10.0);
        QCOMPARE(text->font.pointSize, 10.0);
        QCOMPARE(circles.size(), border == 0 ? 1 : 0);
        if (border == 0)
            QCOMPARE(circles[0].rect, QRectF(170, 20, 30, 30));
    }

    // "받는 사람" half the address size (as typed, not made whole) above line 0.
    void caption()
    {
        Medium m(sampleMembers(1));
        m.rec.page.sizes[0] = 10.5;
        const auto t = firstText(m.draw(), "받는 사람");
        QVERIFY(t);
        QVERIFY(qAbs(t->pos.y() - (107.29 - 5.25)) < 0.01 && near(t->pos.x(), 100));
        m.settings.ChkSendMan[1] = 0;
        QVERIFY(!firstText(m.draw(), "받는 사람"));
    }

    // More envelopes than rows: past the end everything but the recipient; above N nothing.
    void pastTheEnd()
    {
        Medium m(sampleMembers(2));
        m.settings.txtMan = "3";
        m.settings.ChkJung = 1;
        m.settings.ChkSendMan[2] = 1;
        m.settings.txtSend[0] = "보내는 동문회";
        m.rec.run.options.zipBarcode = true;
        const auto third = m.draw(3);
        for (const QString &shown : {QStringLiteral("보내는 동문회"), QStringLiteral("3"), m.settings.txtJung[0],
                                     m.settings.mark.text, QStringLiteral("받는 사람")})
            QVERIFY2(firstText(third, shown), qPrintable(shown));
        for (const QString &line : m.lines(2))
            if (!line.isEmpty())
                QVERIFY2(!firstText(third, line), qPrintable(line));
        QVERIFY(textsAt(third, 102 + 1890 / 56.7).isEmpty());
        QVERIFY(m.calls(RecordingTarget::Kind::FillRect).isEmpty());
        m.draw(4);
        QVERIFY(m.rec.target.texts().isEmpty());
        QCOMPARE(m.calls(RecordingTarget::Kind::Clear).size(), 1);
    }

    // The preview opens each page 20 mm down and 10 mm right.
    void scrollRequest()
    {
        Medium m(sampleMembers(1));
        m.draw();
        QCOMPARE(m.rec.page.scroll.vertical, std::optional<int>(2));
        QCOMPARE(m.rec.page.scroll.horizontal, std::optional<int>(1));
    }

    // The logo on paper only.
    void logoOnPaperOnly()
    {
        Medium m(sampleMembers(1));
        m.rec.page.logo.image = QImage(4, 4, QImage::Format_RGB32);
        m.rec.page.logo.place.shown = true;
        m.rec.page.logo.widthTwips = m.rec.page.logo.heightTwips = 567;
        m.draw(1, true);
        QVERIFY(m.calls(RecordingTarget::Kind::Picture).isEmpty());
        m.draw(1, false);
        QCOMPARE(m.calls(RecordingTarget::Kind::Picture).size(), 1);
    }

    // "2단" changes nothing for kind 18: one record a page, the paper and the canvas one envelope long, and page 2
    // carries member 2 alone.
    void oneEnvelopeAPageUnderTwoUp()
    {
        Medium m(sampleMembers(3));
        m.rec.run.options.twoUp = true;
        m.rec.run.settings = m.settings;
        const PageSetup setup = pageSetupOf(m.rec.run);
        PagingInputs in;
        in.rows = 3;
        const Paging paging = pageCount(m.rec.run, setup, in, m.program.state.rules);
        QCOMPARE(paging.perPage, 1);
        QCOMPARE(paging.pages, 3);
        const Paper paper = paperFor(m.rec.run, setup, {}, m.program.state.rules);
        QCOMPARE(paper.height, 177.0);
        QCOMPARE(canvasFor(m.rec.run, setup).height, 177.0);
        m.rec.page.recordsPerPage = paging.perPage;
        const auto texts = m.draw(2);
        QVERIFY(firstText(texts, m.lines(2)[0]));
        QVERIFY(!firstText(texts, m.lines(1)[0]));
        QVERIFY(!firstText(texts, m.lines(3)[0]));
    }
};

QTEST_MAIN(TstMediumEnvelope)
#include "tst_medium_envelope.moc"
