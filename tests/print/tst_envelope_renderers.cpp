// The envelope renderers of kinds 7, 8 and 19 on the recording target: the boxes' places, the sender block, the
// start number, the zip code digit by digit, route code and barcode, the mark, the logo on paper, the slots of a
// page and past the table's end, the preview's cut rules, kind 19's panels without sender, caption or mark, and
// the settings a run without them reads from the kind's files.
#include "print/envelope_renderers.h"

#include "platform/fonts.h"
#include "print/renderer.h"
#include "print/sender_list.h"
#include "support/member_rows.h"
#include "support/recorded_calls.h"
#include "support/recorded_page.h"
#include "support/temp_program.h"

#include <QtTest>
#include <memory>

using canvas::RecordingTarget;
using namespace print;

using fixture::memberFieldNames;

namespace {

constexpr double kTwips = 56.7;

// Member i (from 1), at the company, zip 135-792; `changes` sets fields by name.
QVariantList member(int i, const QVariantMap &changes = {})
{
    QVariantMap fields{{QStringLiteral("직책"), QStringLiteral("부장")}};
    fields.insert(changes);
    return fixture::companyMember(i, fields);
}

QList<QVariantList> sampleMembers(int count)
{
    return fixture::membersOf(count, [](int i) { return member(i); });
}

int perPageOf(int kind) { return kind == 19 ? 3 : 2; }

// One page of an envelope kind with the recipient 90 mm from the left and 60 mm from the top, the sender 12 mm from
// the left and 12 mm from the top, an envelope length (the step from one to the next) of 114 mm, and the sizes 10,
// 10, 12, 10 and 9 in the size boxes. A test changes what it needs, then draws.
struct Envelope {
    Envelope(int kind, QList<QVariantList> rows)
        : rec(kind, kind == 8 ? QSizeF(380, 297) : QSizeF(210, 297), memberFieldNames(), std::move(rows)),
          settings(envelopeDefaults(kind, env))
    {
        settings.senderLeft = settings.senderTop = QStringLiteral("12");
        settings.recipientLeft = QStringLiteral("90");
        settings.recipientTop = QStringLiteral("60");
        settings.length = QStringLiteral("114");
        settings.txtMan = QString::number(rec.rows.count());
        settings.txtSend[0] = QStringLiteral("보내는 동문회");
        settings.mark.postOffice = QStringLiteral("중앙우체국");
        rec.page.recordsPerPage = perPageOf(kind);
        rec.page.sizes = {10, 10, 12, 10, 9};
        rec.page.fontName = QStringLiteral("굴림체");
        rec.page.env = &env;
    }

    void draw(int page = 1, bool preview = true, bool withSettings = true)
    {
        rec.target.reset();
        rec.page.page = page;
        rec.page.preview = preview;
        if (withSettings)
            rec.run.settings = settings;
        if (rec.run.kind == 19)
            Print19{folder}(rec.page);
        else
            Print7{folder}(rec.page);
    }

    // X(i) and Y(i) of box i, for an envelope D mm down.
    double boxX(int box) const { return 90 + (settings.PicJul[box].x() - 5100) / kTwips; }
    double boxY(int box, double d = 0) const { return d + 60 + (settings.PicJul[box].y() - 3360) / kTwips; }

    QList<RecordingTarget::Call> texts(const QString &text) const { return textsOf(rec.target, text); }
    // The places (y, x) of every text `text`, in drawing order.
    QList<QPointF> placesOf(const QString &text) const { return ::placesOf(rec.target, text); }
    QList<RecordingTarget::Call> calls(RecordingTarget::Kind kind) const { return callsOf(rec.target, kind); }
    QList<double> rulesY() const
    {
        QList<double> ys;
        for (const auto &t : rec.target.texts())
            if (t.text.startsWith(QChar(0x2501)))
                ys << t.pos.y();
        return ys;
    }

    PrintEnvironment env;
    RecordedPage rec;
    EnvelopeSettings settings;
    QString folder;
};

bool near(double a, double b) { return qAbs(a - b) < 1e-3; }
bool near(QPointF a, QPointF b) { return near(a.x(), b.x()) && near(a.y(), b.y()); }

QString line0(int i) { return QStringLiteral("서울 중구 %1").arg(i); }
QString nameLine(int i) { return QStringLiteral("회 원 %1 부장  귀 하").arg(i); }

} // namespace

class TestEnvelopeRenderers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fonts::installSubstitutions(); }

    // The design box of line 0 (5040, 3720 twips) with the margins 90 and 60 mm: 88.94 across, 66.35 down; the
    // second envelope of a kind 7 page the length lower; "받는 사람" half a millimetre a point above line 0.
    void recipientPlaces()
    {
        Envelope e(7, sampleMembers(2));
        e.draw();
        const QList<QPointF> first = e.placesOf(line0(1));
        QCOMPARE(first.size(), 1);
        QVERIFY(qAbs(first[0].y() - 88.94) < 0.005);   // (y, x)
        QVERIFY(qAbs(first[0].x() - 66.35) < 0.005);
        const QList<QPointF> second = e.placesOf(line0(2));
        QCOMPARE(second.size(), 1);
        QVERIFY(near(second[0], first[0] + QPointF(114, 0)));
        QCOMPARE(e.texts(line0(1))[0].font.pointSize, 10.0);

        const QList<QPointF> captions = e.placesOf(QStringLiteral("받는 사람"));
        QCOMPARE(captions.size(), 2);
        QVERIFY(near(captions[0], first[0] - QPointF(5, 0)));
        QVERIFY(near(captions[1], second[0] - QPointF(5, 0)));

        // The company line in the company size, the name line in the name size at their boxes.
        const auto company = e.texts(QStringLiteral("한빛상사 1"));
        QCOMPARE(company.size(), 1);
        QVERIFY(near(QPointF(company[0].pos.y(), company[0].pos.x()), QPointF(e.boxY(2), e.boxX(2))));
        const auto name = e.texts(nameLine(1));
        QCOMPARE(name.size(), 1);
        QCOMPARE(name[0].font.pointSize, 12.0);
        QVERIFY(near(QPointF(name[0].pos.y(), name[0].pos.x()), QPointF(e.boxY(4), e.boxX(4))));

        // Unticked "받는 사람" (and the dimmed 2) prints no caption.
        for (int value : {0, 2}) {
            e.settings.ChkSendMan[1] = value;
            e.draw();
            QVERIFY(e.texts(QStringLiteral("받는 사람")).isEmpty());
        }
    }

    // The zip code character by character from box 5 by the gaps; the barcode of a six-digit code at box 6.
    void zipLine_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<double>("dashFlag");
        QTest::addColumn<QStringList>("chars");
        QTest::addColumn<QList<double>>("offsets");
        QTest::addColumn<int>("bars");
        QTest::newRow("135-792") << "135-792" << 1.0 << QStringList{"1", "3", "5", "-", "7", "9", "2"}
                                 << QList<double>{0, 6, 12, 18, 24, 30, 36} << 28;
        QTest::newRow("135-792 without the dash") << "135-792" << 0.0 << QStringList{"1", "3", "5", "7", "9", "2"}
                                                  << QList<double>{0, 6, 12, 24, 30, 36} << 28;
        QTest::newRow("60721") << "60721" << 1.0 << QStringList{"6", "0", "7", "2", "1"}
                               << QList<double>{0, 6, 12, 18, 24} << 0;
        QTest::newRow("other: whole") << "1357" << 1.0 << QStringList{"1357"} << QList<double>{0} << 0;
    }
    void zipLine()
    {
        QFETCH(QString, zip);
        QFETCH(double, dashFlag);
        QFETCH(QStringList, chars);
        QFETCH(QList<double>, offsets);
        QFETCH(int, bars);
        Envelope e(7, {member(1, {{QStringLiteral("우편번호1"), zip}})});
        e.env.gfZipGap[2] = dashFlag;
        e.rec.run.options.zipBarcode = true;
        e.draw();
        const double zy = e.boxY(5);
        QStringList got;
        QList<double> at;
        for (const auto &t : e.rec.target.texts())
            if (near(t.pos.y(), zy)) {
                got << t.text;
                at << t.pos.x() - e.boxX(5);
                QCOMPARE(t.font.pointSize, 10.0);
            }
        QCOMPARE(got, chars);
        QCOMPARE(at.size(), offsets.size());
        for (int i = 0; i < at.size(); ++i)
            QVERIFY2(near(at[i], offsets[i]), qPrintable(QString::number(at[i])));

        const auto drawn = e.calls(RecordingTarget::Kind::FillRect);
        QCOMPARE(drawn.size(), bars);
        if (bars) {
            // The first symbol, 2, leaves its first slot empty.
            QVERIFY(near(drawn.first().rect.topLeft(), QPointF(e.boxX(6) + 1.67, e.boxY(6))));
            QVERIFY(near(drawn.last().rect.left(), e.boxX(6) + 68.47));
        }
        // Without the chooser's barcode box, no bars.
        e.rec.run.options.zipBarcode = false;
        e.draw();
        QVERIFY(e.calls(RecordingTarget::Kind::FillRect).isEmpty());
    }

    // The route code of the zip 5 mm below the zip row at the name box's left, bold, in the route-code size.
    void routeCode()
    {
        Envelope e(7, sampleMembers(1));
        e.rec.run.routeCodesMarked = true;
        e.rec.run.jbApi.insert(QStringLiteral("Z135792"), QStringLiteral("x|135(강남) 7"));
        e.draw();
        const auto code = e.texts(QStringLiteral("135(강남) 7"));
        QCOMPARE(code.size(), 1);
        QVERIFY(near(QPointF(code[0].pos.y(), code[0].pos.x()), QPointF(e.boxY(5) + 5, e.boxX(4))));
        QVERIFY(code[0].font.bold);
        QCOMPARE(code[0].font.pointSize, 9.0);
    }

    // At the default boxes an 11 pt route code would reach into the bars: they go 0.5 mm below its text; with no
    // route code printed the bars keep their box.
    void routeCodeAboveTheBars()
    {
        Envelope e(7, sampleMembers(1));
        e.rec.page.sizes[4] = 11;
        e.rec.run.options.zipBarcode = true;
        e.rec.run.routeCodesMarked = true;
        e.rec.run.jbApi.insert(QStringLiteral("Z135792"), QStringLiteral("x|135(강남) 7"));
        e.draw();
        const auto code = e.texts(QStringLiteral("135(강남) 7"));
        QCOMPARE(code.size(), 1);
        const QRectF text(code[0].pos, QSizeF(e.rec.measurer.width(code[0].font, code[0].text),
                                              e.rec.measurer.height(code[0].font)));
        QVERIFY(text.bottom() > e.boxY(6));   // the boxes as they stand would cross
        const auto bars = e.calls(RecordingTarget::Kind::FillRect);
        QVERIFY(!bars.isEmpty());
        for (const auto &bar : bars) {
            QVERIFY(!text.intersects(bar.rect));
            QVERIFY(near(bar.rect.top(), text.bottom() + 0.5));
        }

        e.rec.run.routeCodesMarked = false;
        e.draw();
        QVERIFY(near(e.calls(RecordingTarget::Kind::FillRect).value(0).rect.top(), e.boxY(6)));
    }

    // Sizes 10, 0 and 12: line 1 is not drawn and line 2 starts at T + D + 7 mm.
    void senderBlock()
    {
        Envelope e(7, sampleMembers(2));
        e.settings.txtSend = {QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다"), QString(), QString(),
                              QString(), QString(), "10", "0", "12", "0", "0", "0", "0"};
        e.draw();
        QCOMPARE(e.placesOf(QStringLiteral("가")), (QList<QPointF>{{15.5, 12}, {129.5, 12}}));
        QVERIFY(e.placesOf(QStringLiteral("나")).isEmpty());
        QCOMPARE(e.placesOf(QStringLiteral("다")), (QList<QPointF>{{19, 12}, {133, 12}}));
        QCOMPARE(e.texts(QStringLiteral("다"))[0].font.pointSize, 12.0);

        for (int value : {0, 2}) {
            e.settings.ChkSendMan[0] = value;
            e.draw();
            QVERIFY(e.texts(QStringLiteral("가")).isEmpty());
        }
    }

    // An empty address line 2 lifts the company line a third of the way from box 1 to box 2; line 4 stays.
    void liftedCompanyLine()
    {
        // Line 4 is field 18 by the address-print defaults.
        Envelope e(7, {member(1, {{QStringLiteral("주소12"), QString()}, {memberFieldNames()[18], "넷째 줄"}})});
        e.env.giLineCount = 2;
        e.draw();
        const double lifted = 60 + (4020 + (4320 - 4020) / 3.0 - 3360) / kTwips;
        QCOMPARE(e.placesOf(QStringLiteral("한빛상사 1")).size(), 1);
        QVERIFY(near(e.placesOf(QStringLiteral("한빛상사 1"))[0], QPointF(lifted, e.boxX(2))));
        QVERIFY(near(e.placesOf(QStringLiteral("넷째 줄"))[0], QPointF(e.boxY(3), e.boxX(3))));
    }

    // Kind 8 numbers its envelopes from the start number beside the mark; kind 7 never does, 0 prints none.
    void startNumbers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("kind 8 from 101, page 3") << 8 << "101" << QStringList{"105", "106"};
        QTest::newRow("kind 8 from 0") << 8 << "0" << QStringList{};
        QTest::newRow("kind 7 from 101") << 7 << "101" << QStringList{};
    }
    void startNumbers()
    {
        QFETCH(int, kind);
        QFETCH(QString, start);
        QFETCH(QStringList, numbers);
        Envelope e(kind, sampleMembers(6));
        e.env.gsStartNo = start;
        e.draw(3);
        QStringList got;
        for (const auto &t : e.rec.target.texts())
            if (near(t.pos.x(), 160 + 2.6 + 44)) {
                got << t.text;
                QCOMPARE(t.font.pointSize, 9.0);
                QVERIFY(near(t.pos.y(), 12 + 114 * (got.size() - 1)));
            }
        QCOMPARE(got, numbers);
    }

    // The slots of a page stop at N; a page whose first slot is above N is only cleared.
    void slotsOfAPage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("drawn");        // members drawn
        QTest::addColumn<QList<double>>("offsets");   // their D
        QTest::newRow("kind 7, N 3, page 1") << 7 << 3 << 1 << QList<int>{1, 2} << QList<double>{0, 114};
        QTest::newRow("kind 7, N 3, page 2") << 7 << 3 << 2 << QList<int>{3} << QList<double>{0};
        QTest::newRow("kind 7, N 3, page 3") << 7 << 3 << 3 << QList<int>{} << QList<double>{};
        QTest::newRow("kind 19, N 3, page 1") << 19 << 3 << 1 << QList<int>{1, 2, 3} << QList<double>{-15, 84, 183};
        QTest::newRow("kind 19, N 4, page 2") << 19 << 4 << 2 << QList<int>{4} << QList<double>{-15};
    }
    void slotsOfAPage()
    {
        QFETCH(int, kind);
        QFETCH(int, rows);
        QFETCH(int, page);
        QFETCH(QList<int>, drawn);
        QFETCH(QList<double>, offsets);
        Envelope e(kind, sampleMembers(rows));
        e.draw(page);
        int texts = 0;
        for (int i = 1; i <= rows; ++i) {
            const QList<QPointF> at = e.placesOf(line0(i));
            const qsizetype k = drawn.indexOf(i);
            QCOMPARE(at.size(), k < 0 ? 0 : 1);
            if (k >= 0)
                QVERIFY(near(at[0], QPointF(e.boxY(0, offsets[k]), e.boxX(0))));
            texts += int(at.size());
        }
        QCOMPARE(texts, drawn.size());
        if (drawn.isEmpty()) {
            QVERIFY(e.rec.target.texts().isEmpty());
            QCOMPARE(e.calls(RecordingTarget::Kind::Clear).size(), 1);
        }
    }

    // N above the table's rows: the first slot past the last row gets the sender, phrase, mark and caption but no
    // address, and the page ends there (no cut rule under it, nothing in later slots).
    void pastTheTablesEnd()
    {
        Envelope e(19, sampleMembers(1));
        e.settings.txtMan = QStringLiteral("6");
        e.settings.ChkJung = 1;
        e.draw();
        QCOMPARE(e.placesOf(line0(1)).size(), 1);
        QCOMPARE(e.placesOf(e.settings.txtJung[0]), (QList<QPointF>{{-15 + 80, 10}, {84 + 80, 10}}));
        QCOMPARE(e.rulesY(), QList<double>{99});

        Envelope seven(7, sampleMembers(1));
        seven.settings.txtMan = QStringLiteral("3");
        seven.settings.ChkJung = 1;
        seven.settings.ChkSendMan[2] = 1;
        seven.draw();
        QCOMPARE(seven.placesOf(QStringLiteral("보내는 동문회")).size(), 2);
        QCOMPARE(seven.placesOf(seven.settings.mark.text).size(), 2);
        QCOMPARE(seven.placesOf(QStringLiteral("받는 사람")).size(), 2);
        QCOMPARE(seven.placesOf(seven.settings.txtJung[0]).size(), 2);
        QCOMPARE(seven.rulesY(), QList<double>{114});
        // The second slot has no address lines: only the first member's are drawn.
        int addressTexts = 0;
        for (const auto &t : seven.rec.target.texts())
            addressTexts += t.pos.y() > seven.boxY(0, 114) - 1e-3 && t.pos.x() > 80 ? 1 : 0;
        QCOMPARE(addressTexts, 0);
        // Page 2's slot 3 is past the end too: its frame, nothing after it.
        seven.draw(2);
        QCOMPARE(seven.placesOf(QStringLiteral("보내는 동문회")).size(), 1);
        QVERIFY(seven.rulesY().isEmpty());
    }

    // The cut rules on the preview only: kind 7 at the length and twice it, kind 19 between the panels.
    void cutRules_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<double>>("rules");
        QTest::newRow("kind 7") << 7 << QList<double>{114, 228};
        QTest::newRow("kind 8") << 8 << QList<double>{114, 228};
        QTest::newRow("kind 19") << 19 << QList<double>{99, 198, 198};
    }
    void cutRules()
    {
        QFETCH(int, kind);
        QFETCH(QList<double>, rules);
        Envelope e(kind, sampleMembers(3));
        e.draw();
        QCOMPARE(e.rulesY(), rules);
        for (const auto &t : e.rec.target.texts())
            if (t.text.startsWith(QChar(0x2501))) {
                QCOMPARE(t.text, QString(81, QChar(0x2501)));
                QCOMPARE(t.pos.x(), 3.0);
            }
        e.draw(1, false);
        QVERIFY(e.rulesY().isEmpty());
        QVERIFY(!e.placesOf(line0(1)).isEmpty());
    }

    // The mark: its circle and diameter as vectors in the mark's box, the post-office name and mark text at the
    // offsets; text only under giMarkBorder 1; nothing when not ticked; never on kind 19.
    void mark_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("ticked");
        QTest::addColumn<int>("border");
        QTest::addColumn<bool>("circle");
        QTest::addColumn<bool>("texts");
        QTest::newRow("kind 7 with border") << 7 << 1 << 0 << true << true;
        QTest::newRow("kind 7 text only") << 7 << 1 << 1 << false << true;
        QTest::newRow("kind 7 unticked") << 7 << 0 << 0 << false << false;
        QTest::newRow("kind 7 dimmed") << 7 << 2 << 0 << false << false;
        QTest::newRow("kind 8 with border") << 8 << 1 << 0 << true << true;
        QTest::newRow("kind 19 ticked in its file") << 19 << 1 << 0 << false << false;
    }
    void mark()
    {
        QFETCH(int, kind);
        QFETCH(int, ticked);
        QFETCH(int, border);
        QFETCH(bool, circle);
        QFETCH(bool, texts);
        Envelope e(kind, sampleMembers(2));
        e.settings.ChkSendMan[2] = ticked;
        e.env.giMarkBorder = border;
        e.draw();
        const QList<double> panels = kind == 19 ? QList<double>{-15, 84} : QList<double>{0, 114};
        const auto ellipses = e.calls(RecordingTarget::Kind::Ellipse);
        const auto lines = e.calls(RecordingTarget::Kind::Line);
        QCOMPARE(ellipses.size(), circle ? 2 : 0);
        QCOMPARE(lines.size(), circle ? 2 : 0);
        for (int i = 0; i < ellipses.size(); ++i) {
            QCOMPARE(ellipses[i].rect, QRectF(160, 15 + panels[i], 30, 30));
            QCOMPARE(lines[i].pos, QPointF(160, 30 + panels[i]));
            QCOMPARE(lines[i].end, QPointF(190, 30 + panels[i]));
        }
        const QList<QPointF> office = e.placesOf(QStringLiteral("중앙우체국"));
        const QList<QPointF> stamp = e.placesOf(QStringLiteral(" 요 금 별 납"));
        QCOMPARE(office.size(), texts ? 2 : 0);
        QCOMPARE(stamp.size(), texts ? 2 : 0);
        for (int i = 0; i < office.size(); ++i) {
            QVERIFY(near(office[i], QPointF(panels[i] + 25, 162.6)));
            QVERIFY(near(stamp[i], QPointF(panels[i] + 32, 162.6)));
            QCOMPARE(e.texts(QStringLiteral("중앙우체국"))[i].font.pointSize, 10.0);
        }
    }

    // Kind 19: the panels' lines 15 mm above the boxes and 99 mm apart, a point smaller (a size of 1 draws at 10);
    // no sender, caption or start number; the phrase moves with the panel.
    void windowPanels()
    {
        Envelope e(19, sampleMembers(3));
        e.env.gsStartNo = QStringLiteral("101");
        e.settings.ChkJung = 1;
        e.rec.page.sizes = {10, 1, 12, 10, 9};
        e.draw();
        const QList<double> panels{-15, 84, 183};
        for (int i = 1; i <= 3; ++i) {
            const auto line = e.texts(line0(i));
            QCOMPARE(line.size(), 1);
            QVERIFY(near(line[0].pos.y(), e.boxY(0, panels[i - 1])));
            QCOMPARE(line[0].font.pointSize, 9.0);
            QCOMPARE(e.texts(QStringLiteral("한빛상사 %1").arg(i))[0].font.pointSize, 10.0);
            QCOMPARE(e.texts(nameLine(i))[0].font.pointSize, 11.0);
        }
        QVERIFY(e.texts(QStringLiteral("보내는 동문회")).isEmpty());
        QVERIFY(e.texts(QStringLiteral("받는 사람")).isEmpty());
        QVERIFY(e.texts(QStringLiteral("101")).isEmpty());
        QCOMPARE(e.placesOf(e.settings.txtJung[0]), (QList<QPointF>{{65, 10}, {164, 10}, {263, 10}}));
    }

    // The logo on paper only, at its box's place and the envelope's offset.
    void logoOnPaperOnly()
    {
        Envelope e(7, sampleMembers(2));
        e.rec.page.logo.image = QImage(20, 10, QImage::Format_RGB32);
        e.rec.page.logo.place.left = 567;
        e.rec.page.logo.place.top = 1134;
        e.rec.page.logo.place.shown = true;
        e.rec.page.logo.widthTwips = 1134;
        e.rec.page.logo.heightTwips = 567;
        e.draw();
        QVERIFY(e.calls(RecordingTarget::Kind::Picture).isEmpty());
        e.draw(1, false);
        const auto pictures = e.calls(RecordingTarget::Kind::Picture);
        QCOMPARE(pictures.size(), 2);
        QVERIFY(near(pictures[0].rect.topLeft(), QPointF(10, 20)));
        QVERIFY(near(pictures[1].rect.topLeft(), QPointF(10, 134)));
        QVERIFY(near(pictures[1].rect.width(), 20));
    }

    // A bad value reads 0 and the page is still drawn; a size that does not fit keeps the size before it.
    void badValues()
    {
        Envelope e(7, sampleMembers(1));
        e.settings.recipientLeft = QStringLiteral("abc");
        e.settings.ChkJung = 1;
        e.settings.txtJung[3] = QStringLiteral("99999");
        e.settings.txtSend[13] = QStringLiteral("11");
        e.draw();
        const auto line = e.placesOf(line0(1));
        QCOMPARE(line.size(), 1);
        QVERIFY(near(line[0].y(), (5040 - 5100) / kTwips));
        const auto phrase = e.texts(e.settings.txtJung[0]);
        QCOMPARE(phrase.size(), 1);
        QCOMPARE(phrase[0].font.pointSize, 11.0);   // the last sender line's size before it
    }

    // A run without settings reads the kind's files (kind 8 made from kind 7's), the sender file's current sender,
    // and prints every row of the table.
    void settingsFromTheFiles()
    {
        TempProgram p;
        EnvelopeSettings seven = envelopeDefaults(7, p.state.printEnv);
        seven.recipientLeft = QStringLiteral("100");
        seven.recipientTop = QStringLiteral("60");
        QVERIFY(saveEnvelopeSettings(p.home(), seven, p.state.printEnv).isEmpty());
        SenderBoxes sender = emptySender();
        sender[0] = QStringLiteral("파일의 동문회");
        SenderList::open(p.home(), sender, QStringLiteral("PutSend")).close(sender, true);

        for (int kind : {7, 8}) {
            Envelope e(kind, sampleMembers(3));
            e.folder = p.home();
            e.draw(2, true, false);
            const auto line = e.placesOf(line0(3));
            QCOMPARE(line.size(), 1);
            QVERIFY(near(line[0], QPointF(e.boxY(0), 100 + (5040 - 5100) / kTwips)));
            QCOMPARE(e.placesOf(QStringLiteral("파일의 동문회")).size(), 1);
        }
    }

    // The register function puts Print7 on kinds 7 and 8 and Print19 on 19, reading the state's folder.
    void registered()
    {
        TempProgram p;
        registerEnvelopeRenderers(p.state);
        for (int kind : {7, 8, 19}) {
            Envelope e(kind, sampleMembers(1));
            e.rec.target.reset();
            e.rec.run.settings = e.settings;
            const Renderer renderer = rendererFor(kind);
            QVERIFY(renderer);
            renderer(e.rec.page);
            QCOMPARE(e.placesOf(line0(1)).size(), 1);
            QCOMPARE(e.texts(QStringLiteral("보내는 동문회")).size(), kind == 19 ? 0 : 1);
        }
    }
};

QTEST_MAIN(TestEnvelopeRenderers)
#include "tst_envelope_renderers.moc"
