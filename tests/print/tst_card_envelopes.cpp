// The card renderer of kind 9 and the large-envelope renderer of kind 10 on the recording target: where the
// recipient block, sender, phrase, mark, start number, zip code, route code and barcode land, the card's feed
// offset on paper only, one envelope a page under "2단", and the preview's scroll request.
#include "print/card_envelopes.h"

#include "common/rules.h"
#include "print/address_block.h"
#include "print/envelope_parts.h"
#include "print/option_number.h"
#include "print/sender_list.h"
#include "print/zip_barcode.h"
#include "common/text_helpers.h"
#include "support/member_rows.h"
#include "support/recorded_envelope.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace print;
using canvas::RecordingTarget;

using fixture::memberFieldNames;

namespace {

// Member `i` (from 1) delivered at the company, zip `zip`.
QVariantList member(int i, const QString &zip = QStringLiteral("135-792"), const QString &line2 = "태평로 1")
{
    return fixture::companyMember(i, {{"주소12", line2}, {"우편번호1", zip}, {"회사명", QStringLiteral("한빛상사")}});
}

QList<QVariantList> sampleMembers(int n, const QString &zip = QStringLiteral("135-792"))
{
    return fixture::membersOf(n, [&zip](int i) { return member(i, zip); });
}

// One kind's envelopes in a temporary program folder, every box at the kind's defaults.
struct Envelope : RecordedEnvelope {
    Envelope(int kind, QList<QVariantList> rows, double lengthMm)
        : RecordedEnvelope(kind, QSizeF(380, lengthMm), memberFieldNames(), std::move(rows))
    {
    }
    AddressLines lines(int i) const { return linesOf(member(i)); }
};

QList<double> xsAt(const QList<RecordingTarget::Call> &texts, double y)
{
    QList<double> xs;
    for (const auto &t : texts)
        if (qAbs(t.pos.y() - y) < 1e-6)
            xs << t.pos.x();
    return xs;
}

bool near(double a, double b) { return qAbs(a - b) < 0.005; }

} // namespace

class TstCardEnvelopes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        static TempProgram registration;
        registerCardEnvelopeRenderers(registration.state);
    }

    // The worked examples: address line 0 from the design place of box 0 and the margins.
    void recipientLineZero_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("kind 9: 90, 60, 12") << 9 << 110.0 << 90 - 120 / 56.7 << 12 + 60 + 300 / 56.7;
        QTest::newRow("kind 10: 180, 150, 25") << 10 << 250.0 << 180.0 << 25 + 150 + 300 / 56.7;
    }
    void recipientLineZero()
    {
        QFETCH(int, kind);
        QFETCH(double, length);
        QFETCH(double, x);
        QFETCH(double, y);
        Envelope e(kind, sampleMembers(1), length);
        if (kind == 9) {
            e.settings.recipientLeft = "90";
            e.settings.recipientTop = "60";
            e.settings.senderTop = "12";
        }
        const auto texts = e.draw();
        const auto line0 = firstText(texts, e.lines(1)[0]);
        QVERIFY(line0);
        QVERIFY2(near(line0->pos.x(), x), qPrintable(QString::number(line0->pos.x())));
        QVERIFY2(near(line0->pos.y(), y), qPrintable(QString::number(line0->pos.y())));
        QVERIFY(kind != 9 || (near(x, 87.88) && near(y, 77.29)));
        QVERIFY(kind != 10 || near(y, 180.29));
        // The caption stands 0.5 mm a point of the address size above it.
        const auto caption = firstText(texts, QStringLiteral("받는 사람"));
        QVERIFY(caption);
        QVERIFY(near(caption->pos.y(), y - 5) && near(caption->pos.x(), x));
    }

    // Kind 9's card lies lower on the paper by its feed position; the preview always shows it at the top.
    void cardFeedOffsetOnPaperOnly_data()
    {
        QTest::addColumn<int>("feed");
        QTest::addColumn<double>("shift");
        QTest::newRow("좌") << 0 << 97.0;
        QTest::newRow("중") << 1 << 48.5;
        QTest::newRow("우") << 2 << 0.0;
        QTest::newRow("가로") << 3 << 0.0;
    }
    void cardFeedOffsetOnPaperOnly()
    {
        QFETCH(int, feed);
        QFETCH(double, shift);
        Envelope e(9, sampleMembers(1), 297);   // printed on the 297 mm paper the card is fed on
        e.settings.length = "110";
        e.settings.feedPosition = feed;
        e.settings.ChkJung = 1;
        e.settings.ChkSendMan[2] = 1;
        e.settings.txtSend[0] = "보내는이";
        const auto preview = e.draw(1, true);
        const auto shownMarks = e.calls(RecordingTarget::Kind::Ellipse);
        const auto paper = e.draw(1, false);
        const auto paperMarks = e.calls(RecordingTarget::Kind::Ellipse);
        QCOMPARE(paper.size(), preview.size());
        QVERIFY(firstText(paper, e.settings.txtJung[0]));   // the phrase moves with the card
        for (int i = 0; i < paper.size(); ++i) {
            QCOMPARE(paper[i].text, preview[i].text);
            QVERIFY2(near(paper[i].pos.y(), preview[i].pos.y() + shift), qPrintable(paper[i].text));
            QVERIFY(near(paper[i].pos.x(), preview[i].pos.x()));
        }
        QCOMPARE(paperMarks.size(), 1);
        QVERIFY(near(paperMarks[0].rect.top(), shownMarks[0].rect.top() + shift));
        QCOMPARE(cardFeedOffset(feed, "110"), shift);
    }

    // Kind 10 is one envelope a page whatever "2단" says: the engine's records per page is 1, and page 2
    // carries member 2 alone.
    void largeEnvelopeOneAPageUnderTwoUp()
    {
        Envelope e(10, sampleMembers(3), 250);
        e.rec.run.options.twoUp = true;
        PageSetup setup = pageSetupOf(e.rec.run);
        setup.envelope.count = "3";
        PagingInputs in;
        in.rows = 3;
        const Paging paging = pageCount(e.rec.run, setup, in, e.program.state.rules);
        QCOMPARE(paging.perPage, 1);
        QCOMPARE(paging.pages, 3);
        e.rec.page.recordsPerPage = paging.perPage;
        const auto texts = e.draw(2);
        QVERIFY(firstText(texts, e.lines(2)[0]));
        QVERIFY(!firstText(texts, e.lines(1)[0]));
        QVERIFY(!firstText(texts, e.lines(3)[0]));
    }

    void scrollRequest()
    {
        Envelope big(10, sampleMembers(1), 250);
        big.draw();
        QCOMPARE(big.rec.page.scroll.vertical, std::optional<int>(13));
        QCOMPARE(big.rec.page.scroll.horizontal, std::optional<int>(12));
        Envelope card(9, sampleMembers(1), 110);
        card.draw();
        QVERIFY(!card.rec.page.scroll.vertical && !card.rec.page.scroll.horizontal);
    }

    // Kind 10's running number beside the mark, in 9 points at the sender top; kind 9 has none.
    void startNumber_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("kind 10 from 5") << 10 << "5" << QStringList{"5", "6", "7"};
        QTest::newRow("kind 10 from 1") << 10 << "1" << QStringList{"1", "2", "3"};
        QTest::newRow("kind 10 from 0") << 10 << "0" << QStringList{"", "", ""};
        QTest::newRow("kind 10 empty") << 10 << "" << QStringList{"", "", ""};
        QTest::newRow("kind 9 never") << 9 << "5" << QStringList{"", "", ""};
    }
    void startNumber()
    {
        QFETCH(int, kind);
        QFETCH(QString, start);
        QFETCH(QStringList, numbers);
        Envelope e(kind, sampleMembers(3), kind == 9 ? 110 : 250);
        e.env.gsStartNo = start;
        const double x = 260 + 3 + 48;   // mark left + text offset + 48
        for (int p = 1; p <= 3; ++p) {
            const auto texts = e.draw(p);
            QString shown;
            for (const auto &t : texts)
                if (near(t.pos.x(), x) && near(t.pos.y(), 25))
                    shown = t.text;
            QCOMPARE(shown, numbers[p - 1]);
            if (!shown.isEmpty())
                QCOMPARE(firstText(texts, shown)->font.pointSize, 9.0);
        }
    }

    // Sender lines 0.5 mm a point apart; a size of 0 hides the line and takes no room.
    void senderLines_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("kind 9") << 9;
        QTest::newRow("kind 10") << 10;
    }
    void senderLines()
    {
        QFETCH(int, kind);
        Envelope e(kind, sampleMembers(1), kind == 9 ? 110 : 250);
        e.settings.txtSend[0] = "첫줄";
        e.settings.txtSend[1] = "빠진줄";
        e.settings.txtSend[2] = "셋째줄";
        e.settings.txtSend[7] = "10";
        e.settings.txtSend[8] = "0";
        e.settings.txtSend[9] = "12";
        const double T = optionNumber(e.settings.senderTop);
        const double L = optionNumber(e.settings.senderLeft);
        auto texts = e.draw();
        QVERIFY(near(firstText(texts, "첫줄")->pos.y(), T + 5));
        QVERIFY(!firstText(texts, "빠진줄"));
        const auto third = firstText(texts, "셋째줄");
        QVERIFY(near(third->pos.y(), T + 10) && near(third->pos.x(), L));
        QCOMPARE(third->font.pointSize, 12.0);
        e.settings.ChkSendMan[0] = 2;   // a stored 2 is not ticked
        texts = e.draw();
        QVERIFY(!firstText(texts, "첫줄"));
    }

    // The zip code digit by digit: kind 9 by the normal spacing, kind 10 by the large one, both forms.
    void zipSpacing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QList<double>>("offsets");
        QTest::newRow("kind 9 135-792") << 9 << "135-792" << QList<double>{0, 6, 12, 18, 24, 30, 36};
        QTest::newRow("kind 10 135-792") << 10 << "135-792" << QList<double>{0, 10, 20, 30, 40, 50, 60};
        QTest::newRow("kind 10 60721") << 10 << "60721" << QList<double>{0, 10, 20, 30, 40};
    }
    void zipSpacing()
    {
        QFETCH(int, kind);
        QFETCH(QString, zip);
        QFETCH(QList<double>, offsets);
        Envelope e(kind, {member(1, zip)}, kind == 9 ? 110 : 250);
        const auto texts = e.draw();
        const QPoint box = e.settings.PicJul[5];
        const QPoint ref = envelopeVariant(kind).reference;
        const double zx = optionNumber(e.settings.recipientLeft) + (box.x() - ref.x()) / 56.7;
        const double zy = optionNumber(e.settings.senderTop) + optionNumber(e.settings.recipientTop) +
                          (box.y() - ref.y()) / 56.7;
        const QList<double> xs = xsAt(texts, zy);
        QCOMPARE(xs.size(), offsets.size());
        for (int i = 0; i < xs.size(); ++i)
            QVERIFY2(near(xs[i], zx + offsets[i]), qPrintable(QString::number(xs[i] - zx)));
    }

    // The route code below the zip row at the name box's left: 5 mm on kind 9, 8 mm on kind 10.
    void routeCodeDrop_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("drop");
        QTest::newRow("kind 9") << 9 << 5.0;
        QTest::newRow("kind 10") << 10 << 8.0;
    }
    void routeCodeDrop()
    {
        QFETCH(int, kind);
        QFETCH(double, drop);
        Envelope e(kind, sampleMembers(1), kind == 9 ? 110 : 250);
        e.rec.run.routeCodesMarked = true;
        e.rec.run.jbApi = {{"Z135792", "201|20(서울) 05"}};
        const auto texts = e.draw();
        const auto code = firstText(texts, "20(서울) 05");
        QVERIFY(code);
        const QPoint ref = envelopeVariant(kind).reference;
        const double zy = optionNumber(e.settings.senderTop) + optionNumber(e.settings.recipientTop) +
                          (e.settings.PicJul[5].y() - ref.y()) / 56.7;
        QVERIFY(near(code->pos.y(), zy + drop));
        QVERIFY(near(code->pos.x(), optionNumber(e.settings.recipientLeft) + (e.settings.PicJul[4].x() - ref.x()) / 56.7));
    }

    // The barcode only on kind 10, only for the long form and only when the chooser asks for it.
    void barcode_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("zip");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("bars");
        QTest::newRow("kind 10 asked") << 10 << "135-792" << true << 28;
        QTest::newRow("kind 10 not asked") << 10 << "135-792" << false << 0;
        QTest::newRow("kind 10 five digits") << 10 << "60721" << true << 0;
        QTest::newRow("kind 9 asked") << 9 << "135-792" << true << 0;
    }
    void barcode()
    {
        QFETCH(int, kind);
        QFETCH(QString, zip);
        QFETCH(bool, asked);
        QFETCH(int, bars);
        Envelope e(kind, {member(1, zip)}, kind == 9 ? 110 : 250);
        e.rec.run.options.zipBarcode = asked;
        e.draw();
        const auto drawn = e.calls(RecordingTarget::Kind::FillRect);
        QCOMPARE(drawn.size(), bars);
        if (bars) {
            const QPoint box = e.settings.PicJul[6];
            const QPoint ref = envelopeVariant(kind).reference;
            const QList<double> lefts =
                zipBarcodeBars(optionNumber(e.settings.recipientLeft) + (box.x() - ref.x()) / 56.7, Su(zip));
            QCOMPARE(lefts.size(), bars);
            for (int i = 0; i < bars; ++i)
                QVERIFY(near(drawn[i].rect.left(), lefts[i]));
            QVERIFY(near(drawn[0].rect.top(), optionNumber(e.settings.senderTop) + optionNumber(e.settings.recipientTop) +
                                                  (box.y() - ref.y()) / 56.7));
        }
    }

    // The mark: circle and diameter unless text only, the two texts in the kind's sizes, 7 mm apart.
    void mark_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("border");
        QTest::addColumn<double>("officeSize");
        QTest::addColumn<double>("textSize");
        QTest::newRow("kind 9") << 9 << 0 << 8.0 << 9.0;
        QTest::newRow("kind 10") << 10 << 0 << 9.0 << 10.0;
        QTest::newRow("kind 10 text only") << 10 << 1 << 9.0 << 10.0;
    }
    void mark()
    {
        QFETCH(int, kind);
        QFETCH(int, border);
        QFETCH(double, officeSize);
        QFETCH(double, textSize);
        Envelope e(kind, sampleMembers(1), kind == 9 ? 110 : 250);
        e.env.giMarkBorder = border;
        e.settings.ChkSendMan[2] = 1;
        e.settings.mark.postOffice = "중앙우체국";
        const auto texts = e.draw();
        const auto office = firstText(texts, "중앙우체국");
        const auto text = firstText(texts, e.settings.mark.text);
        QVERIFY(office && text);
        QCOMPARE(office->font.pointSize, officeSize);
        QCOMPARE(text->font.pointSize, textSize);
        const MarkPlaces m = markPlaces(e.settings.mark, 0, 0, 0, true);
        QVERIFY(near(office->pos.x(), m.postOffice.x) && near(office->pos.y(), m.postOffice.y));
        QVERIFY(near(text->pos.y(), office->pos.y() + 7));
        const auto circles = e.calls(RecordingTarget::Kind::Ellipse);
        const auto lines = e.calls(RecordingTarget::Kind::Line);
        QCOMPARE(circles.size(), border == 0 ? 1 : 0);
        QCOMPARE(lines.size(), border == 0 ? 1 : 0);
        if (border == 0) {
            QCOMPARE(circles[0].rect, *m.circle);
            QVERIFY(near(lines[0].pos.y(), m.circle->center().y()) && near(lines[0].end.x(), m.circle->right()));
        }
    }

    // More envelopes than rows: the one past the end keeps sender and caption, no address; the next is empty.
    void pastTheEnd_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("kind 9") << 9;
        QTest::newRow("kind 10") << 10;
    }
    void pastTheEnd()
    {
        QFETCH(int, kind);
        Envelope e(kind, sampleMembers(1), kind == 9 ? 110 : 250);
        e.settings.txtMan = "3";
        e.settings.txtSend[0] = "보내는이";
        auto texts = e.draw(2);
        QVERIFY(firstText(texts, "보내는이"));
        QVERIFY(firstText(texts, "받는 사람"));
        QVERIFY(!firstText(texts, e.lines(1)[0]));
        QVERIFY(!firstText(texts, "1"));   // no zip digits
        texts = e.draw(4);           // beyond the count: only cleared
        QVERIFY(texts.isEmpty());
    }

    // An empty address line 2 lifts the company line a third of the way from box 1 to box 2; line 4 stays.
    void companyLineLifted_data()
    {
        QTest::addColumn<QString>("line2");
        QTest::addColumn<double>("third");
        QTest::newRow("line 2 filled") << "태평로 1" << 1.0;
        QTest::newRow("line 2 empty") << "" << 1.0 / 3;
    }
    void companyLineLifted()
    {
        QFETCH(QString, line2);
        QFETCH(double, third);
        Envelope e(10, {member(1, "135-792", line2)}, 250);
        const AddressLines lines = psAddressBlock(memberFieldNames(), member(1, "135-792", line2),
                                                  addressBlockSettings(e.env, {}, e.program.state.rules, {}));
        QVERIFY(!lines[2].isEmpty());
        const auto texts = e.draw();
        const auto company = firstText(texts, lines[2]);
        QVERIFY(company);
        const auto &box = e.settings.PicJul;
        const double top = box[1].y() + (box[2].y() - box[1].y()) * third;
        QVERIFY(near(company->pos.y(), 25 + 150 + (top - 4260) / 56.7));
        QVERIFY(near(firstText(texts, lines[3].isEmpty() ? lines[4] : lines[3])->pos.y(),
                     25 + 150 + ((lines[3].isEmpty() ? box[4] : box[3]).y() - 4260) / 56.7));
    }

    // A program folder whose option files cannot be read or made prints the page with the files' defaults.
    void unreadableOptionFilesLeaveThePage()
    {
        Envelope e(10, sampleMembers(1), 250);
        AppState nowhere;   // a folder below a plain file: nothing can be made there
        nowhere.gsAppPath = e.program.writeFile(QStringLiteral("plain"), "x") + QStringLiteral("/");
        e.rec.run.settings = e.settings;
        e.rec.page.page = 1;
        Print10 renderer(nowhere);
        renderer(e.rec.page);
        QVERIFY(firstText(e.rec.target.texts(), e.lines(1)[0]));
    }

    // Without settings in the run the renderer reads the kind's files, and prints every row of the table.
    void settingsFromFilesWhenTheRunHasNone()
    {
        Envelope e(10, sampleMembers(2), 250);
        e.rec.run.settings.reset();
        e.rec.target.reset();
        e.rec.page.page = 2;
        rendererFor(10)(e.rec.page);
        const auto texts = e.rec.target.texts();
        const auto line0 = firstText(texts, e.lines(2)[0]);
        QVERIFY(line0);
        QVERIFY(near(line0->pos.x(), 180));
    }
    // A run without settings prints the sender file's current sender, as the screen shows it.
    void senderFromTheSenderFileWhenTheRunHasNone_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("kind 9") << 9;
        QTest::newRow("kind 10") << 10;
    }
    void senderFromTheSenderFileWhenTheRunHasNone()
    {
        QFETCH(int, kind);
        Envelope e(kind, sampleMembers(1), kind == 9 ? 110 : 250);
        e.settings.ChkSendMan[0] = 1;
        QVERIFY(saveEnvelopeSettings(e.program.home(), e.settings, e.env).isEmpty());
        SenderBoxes sender = emptySender();
        sender[0] = QStringLiteral("파일의 동문회");
        SenderList::open(e.program.home(), sender, envelopeVariant(kind).source).close(sender, true);
        e.rec.run.settings.reset();
        e.rec.page.page = 1;
        if (kind == 9)
            Print9(e.program.state)(e.rec.page);
        else
            Print10(e.program.state)(e.rec.page);
        QVERIFY(firstText(e.rec.target.texts(), QStringLiteral("파일의 동문회")));
        QVERIFY(firstText(e.rec.target.texts(), e.lines(1)[0]));
    }
};

QTEST_MAIN(TstCardEnvelopes)
#include "tst_card_envelopes.moc"
