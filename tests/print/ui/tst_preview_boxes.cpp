// The preview's other boxes and keys: "장수내려인쇄" for a giro print of one member on a sheet of several slips,
// the hidden Text1 and the giro margins handed to the renderers, the A4 labels' size lock, the prepared giro
// slips and their count, the window's arrow keys and the page buttons' keys; and kind 6's preview of every sheet.
#include "print/ui/frm_bom_prn.h"
#include "print/diary_options.h"
#include "print/label_a4.h"
#include "print/personal_list.h"
#include "print/preview_settings.h"
#include "print/ui/preview_boxes.h"
#include "support/dialog_answers.h"
#include "support/temp_program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace print;

namespace {

std::optional<PageContext> g_page;   // what the giro renderer was last handed

void giroRenderer(PageContext &page) { g_page = page; }

std::unique_ptr<PrintRows> sampleRows(int n)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= n; ++i)
        rows << QVariantList{QStringLiteral("회원%1").arg(i)};
    return std::make_unique<RowsInMemory>(QStringList{QStringLiteral("성명")}, rows);
}

struct Preview {
    TempProgram &p;
    PrintRun run;
    std::unique_ptr<FrmBomPrn> window;

    Preview(TempProgram &program, int kind, int rows, std::any settings = {}) : p(program)
    {
        run.kind = kind;
        run.settings = std::move(settings);
        open(sampleRows(rows));
    }
    void open(std::unique_ptr<PrintRows> rows)
    {
        g_page.reset();
        window = std::make_unique<FrmBomPrn>(p.state, run, nullptr, std::move(rows));
    }
    PreviewBoxes &boxes() const { return *window->boxes; }
    bool standing(QWidget *w) const { return w->isVisibleTo(window.get()); }
    void show() const
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
};

// The giro window's setup with a slip list of `slips` members.
GiroSetup giro(int sheetKind, int slips = 1)
{
    GiroSetup g;
    g.sheetKind = sheetKind;
    for (int i = 1; i <= slips; ++i)
        g.slipKeys << i;
    return g;
}

// Files anywhere below the folder whose names hold the text.
QStringList filesNamed(const QString &folder, const QString &part)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).fileName().contains(part))
            found << path;
    }
    return found;
}

// The personal list's print table: the 34 screen fields by position, then the two memos.
QStringList personalFields()
{
    QStringList names;
    for (int i = 0; i < 34; ++i)
        names << QStringLiteral("f%1").arg(i);
    return names << QStringLiteral("메모1") << QStringLiteral("메모2");
}

QVariantList personalRow(const QString &name, int memo1Lines, const QString &memo2 = {})
{
    QVariantList row;
    for (int i = 0; i < 34; ++i)
        row << (i == 1 ? QVariant(name) : QVariant());
    QStringList lines;
    for (int i = 1; i <= memo1Lines; ++i)
        lines << QStringLiteral("줄%1").arg(i);
    return row << lines.join(QChar(13)) << memo2;
}

// Dark pixels of the image between two heights in millimetres.
int inkBetween(const QImage &image, double pxPerMm, double fromMm, double toMm)
{
    int ink = 0;
    for (int y = qRound(fromMm * pxPerMm); y < qMin(image.height(), qRound(toMm * pxPerMm)); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

} // namespace

class TestPreviewBoxes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerRenderer(15, giroRenderer);
        registerPersonalListRenderer();
    }

    // Shown for kind 15 only, with one slip on a sheet of several slips (one member due, however many the print
    // table holds); the renderer gets its text then.
    void slipsDownBox_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("sheetKind");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("slips");
        QTest::addColumn<bool>("shown");
        QTest::newRow("낱장3단, one member") << 15 << 1 << 1 << 1 << true;
        QTest::newRow("A4 가로2단, one member") << 15 << 3 << 1 << 1 << true;
        QTest::newRow("낱장2단, one member") << 15 << 6 << 1 << 1 << true;
        QTest::newRow("연속용지orA4") << 15 << 0 << 1 << 1 << false;
        QTest::newRow("낱장1단") << 15 << 2 << 1 << 1 << false;
        QTest::newRow("two members") << 15 << 1 << 2 << 2 << false;
        QTest::newRow("one of three members due") << 15 << 1 << 3 << 1 << true;
        QTest::newRow("two of one member's table due") << 15 << 1 << 1 << 2 << false;
        QTest::newRow("another kind") << 0 << 1 << 1 << 1 << false;
    }
    void slipsDownBox()
    {
        QFETCH(int, kind);
        QFETCH(int, sheetKind);
        QFETCH(int, rows);
        QFETCH(int, slips);
        QFETCH(bool, shown);
        TempProgram p;
        Preview t(p, kind, rows, giro(sheetKind, slips));
        QCOMPARE(t.standing(t.boxes().xTxt2Dan), shown);
        QCOMPARE(t.standing(t.boxes().gLbl2Dan), shown);
        QCOMPARE(t.boxes().gLbl2Dan->text(), QStringLiteral("장수내려인쇄"));
        QCOMPARE(t.boxes().xTxt2Dan->text(), QStringLiteral("0"));
        if (kind != 15)
            return;
        QVERIFY(g_page);
        QCOMPARE(g_page->giro.slipsDown, shown ? std::optional<QString>(QStringLiteral("0")) : std::nullopt);
        t.boxes().xTxt2Dan->setText(QStringLiteral("2"));
        t.window->DrawScreen();
        QCOMPARE(g_page->giro.slipsDown, shown ? std::optional<QString>(QStringLiteral("2")) : std::nullopt);
    }

    // Text1 comes from 옵션/GP2800.brv, the margins from the giro style's file; both reach the renderer, and Text1
    // is stored on closing.
    void giroValuesReachTheRenderer()
    {
        TempProgram p;
        p.writeFile(QStringLiteral("옵션/GP2800.brv"), "3.5\r\n");
        p.writeFile(QStringLiteral("옵션/Margine2.brv"), "12.5\r\n-4\r\n");
        PrintRun probe;
        GiroSetup g = giro(0, 3);
        {
            Preview t(p, 15, 3, g);
            t.run.options.giroStyle = 2;
            t.open(sampleRows(3));
            QVERIFY(!t.standing(t.boxes().Text1));
            QCOMPARE(t.boxes().Text1->text(), QStringLiteral("3.5"));
            QVERIFY(g_page);
            QCOMPARE(g_page->giro.text1, QStringLiteral("3.5"));
            QCOMPARE(g_page->giro.left, QStringLiteral("12.5"));
            QCOMPARE(g_page->giro.top, QStringLiteral("-4"));
            QCOMPARE(g_page->preparedSlips, nullptr);
            t.boxes().Text1->setText(QStringLiteral("7"));
            t.window->reject();
        }
        QCOMPARE(loadPreviewSettings(p.home(), 15, 2, p.state.gsTitle).text1, QStringLiteral("7"));
    }

    // The prepared slips the giro run hands over are the records: their count makes the pages, and the renderer
    // reads them.
    void preparedSlipsMakeThePages()
    {
        TempProgram p;
        GiroSetup g = giro(3, 2);   // two slips a page; two members due
        g.preparedSlips = true;
        for (int i = 1; i <= 5; ++i) {
            PreparedSlip slip;
            slip.codeman = i;
            slip.texts = QStringList{QStringLiteral("회원%1").arg(i), QString::number(i * 1000)};
            g.prepared.slips << slip;
        }
        Preview t(p, 15, 1, g);
        QCOMPARE(t.window->paging().perPage, 2);
        QCOMPARE(t.window->mlPageCount, 3);
        QVERIFY(g_page && g_page->preparedSlips);
        QCOMPARE(g_page->preparedSlips->count(), 5);
        QCOMPARE(g_page->preparedSlips->slips.at(4).texts.at(1), QStringLiteral("5000"));
        QCOMPARE(g_page->preparedSlips->slips.at(4).codeman, 5);

        // The slips live in memory: no scratch file is made or read.
        QCOMPARE(filesNamed(p.config(), QStringLiteral("지로연속출력")), QStringList());
        QCOMPARE(filesNamed(p.home(), QStringLiteral("지로연속출력")), QStringList());

        // Without the tick the live run pages by its slip list, whatever the print table holds.
        g.preparedSlips = false;
        g.slipKeys = {4, 9, 2};
        Preview live(p, 15, 7, g);
        QCOMPARE(live.window->mlPageCount, 2);
        QVERIFY(g_page);
        QCOMPARE(g_page->preparedSlips, nullptr);
    }

    // Kind 13: "크기고정" stands; unticked, boxes 0 to 3 follow the label window's line sizes; ticked, the stored
    // sizes stay; the tick is stored by kind-13 previews only.
    void labelSizeLock()
    {
        TempProgram p;
        LabelA4Settings labels;
        labels.layout = 7;
        const std::array<double, 4> lines = labelSizeBoxSizes(7);
        {
            Preview t(p, 13, 3, labels);
            QVERIFY(t.standing(t.boxes().xChkLock));
            QCOMPARE(t.boxes().xChkLock->text(), QStringLiteral("크기고정"));
            QVERIFY(!t.boxes().xChkLock->isChecked());
            for (int i = 0; i < 4; ++i)
                QCOMPARE(t.window->cboFontSize[i]->currentText(), QString::number(lines[size_t(i)]));
            t.window->cboFontSize[0]->setCurrentText(QStringLiteral("21"));
            t.boxes().xChkLock->setChecked(true);
            t.window->reject();
        }
        QCOMPARE(p.optionLines(QStringLiteral("폰트고정.brv")).value(0).trimmed(), QStringLiteral("1"));
        {
            Preview locked(p, 13, 3, labels);
            QVERIFY(locked.boxes().xChkLock->isChecked());
            QCOMPARE(locked.window->cboFontSize[0]->currentText(), QStringLiteral("21"));
        }
        Preview other(p, 0, 3);
        QVERIFY(!other.standing(other.boxes().xChkLock));
        other.window->reject();
        QCOMPARE(p.optionLines(QStringLiteral("폰트고정.brv")).value(0).trimmed(), QStringLiteral("1"));
    }

    // The window sees the arrow keys first: Left and Right go to the horizontal bar, Up and Down to the vertical
    // one; in a text box Left and Right move the cursor.
    void arrowKeysGoToTheBars_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("left on a button") << int(Qt::Key_Left) << "button" << "h";
        QTest::newRow("right on the printer box") << int(Qt::Key_Right) << "printer" << "h";
        QTest::newRow("up on a button") << int(Qt::Key_Up) << "button" << "v";
        QTest::newRow("down in the page box") << int(Qt::Key_Down) << "page" << "v";
        QTest::newRow("left in the page box") << int(Qt::Key_Left) << "page" << "page";
        QTest::newRow("left in a size box") << int(Qt::Key_Left) << "size" << "size";
    }
    void arrowKeysGoToTheBars()
    {
        QFETCH(int, key);
        QFETCH(QString, from);
        QFETCH(QString, to);
        TempProgram p;
        Preview t(p, 0, 100);
        t.show();
        FrmBomPrn &w = *t.window;
        const QHash<QString, QWidget *> widgets{{QStringLiteral("button"), w.cmdexit},
                                                {QStringLiteral("printer"), w.xCboPrinter},
                                                {QStringLiteral("page"), w.txtPage},
                                                {QStringLiteral("size"), w.cboFontSize[0]},
                                                {QStringLiteral("h"), w.HScroll1},
                                                {QStringLiteral("v"), w.VScroll1}};
        w.txtPage->setText(QStringLiteral("12"));
        w.txtPage->setCursorPosition(2);
        const int vertical = w.VScroll1->value();
        const int horizontal = w.HScroll1->value();
        QWidget *start = widgets.value(from);
        start->setFocus();
        QVERIFY(start->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(widgets.value(to)->hasFocus());
        // Moving to a bar does not scroll it yet.
        QCOMPARE(w.VScroll1->value(), vertical);
        QCOMPARE(w.HScroll1->value(), horizontal);
        if (from == QStringLiteral("page") && to == from)
            QCOMPARE(w.txtPage->cursorPosition(), 1);
    }

    // On a bar, its own arrows scroll it.
    void barsScrollWithTheirArrows()
    {
        TempProgram p;
        Preview t(p, 0, 100);
        t.show();
        t.window->VScroll1->setFocus();
        QTest::keyClick(t.window->VScroll1, Qt::Key_Down);
        QCOMPARE(t.window->VScroll1->value(), 1);
        QVERIFY(t.window->VScroll1->hasFocus());
        t.window->HScroll1->setFocus();
        QTest::keyClick(t.window->HScroll1, Qt::Key_Right);
        QVERIFY(t.window->HScroll1->hasFocus());
    }

    // The page buttons' keys: Alt with H, B, N and E (a button so pressed clicks after its press is shown).
    void pageKeys()
    {
        TempProgram p;
        Preview t(p, 0, 100);
        t.show();
        FrmBomPrn &w = *t.window;
        QVERIFY(w.mlPageCount >= 3);
        auto press = [&](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); };
        press(Qt::Key_N);
        QTRY_COMPARE(w.mlCurPage, 2);
        press(Qt::Key_E);
        QTRY_COMPARE(w.mlCurPage, w.mlPageCount);
        press(Qt::Key_B);
        QTRY_COMPARE(w.mlCurPage, w.mlPageCount - 1);
        press(Qt::Key_H);
        QTRY_COMPARE(w.mlCurPage, 1);
        QCOMPARE(w.txtPage->text(), QStringLiteral("1"));
    }

    // Kind 6: a member whose memos pass one sheet shows every sheet, memo 2 included, below the first on a
    // taller canvas; a member of one sheet shows one.
    void personalListShowsEverySheet()
    {
        TempProgram p;
        PersonalSheetSettings memos;
        memos.memoPage = true;
        Preview t(p, 6, 0, memos);
        const QList<QVariantList> rows{personalRow(QStringLiteral("긴메모"), 50, QStringLiteral("둘째메모")),
                                       personalRow(QStringLiteral("짧은메모"), 2)};
        t.open(std::make_unique<RowsInMemory>(personalFields(), rows));
        QCOMPARE(t.window->mlPageCount, 2);
        QCOMPARE(t.window->shownCanvas().height, 2 * 297.0);
        QCOMPARE(t.window->canvasSize().height, 297.0);
        QCOMPARE(t.window->VScroll1->maximum(), 59);
        const double pxPerMm = t.window->pageImage().width() / 210.0;
        QVERIFY(qAbs(t.window->pageImage().height() - 594 * pxPerMm) <= 1);
        // The second sheet carries the memo lines past 60 and memo 2, from its y 30.
        QVERIFY(inkBetween(t.window->pageImage(), pxPerMm, 297 + 28, 297 + 40) > 0);

        t.window->cmdPage[2]->click();
        QCOMPARE(t.window->shownCanvas().height, 297.0);
        QCOMPARE(t.window->VScroll1->maximum(), 30);
        QVERIFY(qAbs(t.window->pageImage().height() - 297 * pxPerMm) <= 1);
    }
};

QTEST_MAIN(TestPreviewBoxes)
#include "tst_preview_boxes.moc"
