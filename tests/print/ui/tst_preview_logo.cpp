// The preview's logo box: shown with the built-in picture on the first click, a picture chosen through the file
// dialog copied and kept per kind, refused pictures told, the box dragged and scaled with the zoom, its place and
// shown flag stored on closing, and handed to the renderers.
#include "print/ui/frm_bom_prn.h"
#include "print/logo.h"
#include "print/preview_settings.h"
#include "print/ui/preview_logo.h"
#include "print/ui/print_job_window.h"
#include "support/dialog_answers.h"
#include "support/picture_bytes.h"
#include "support/temp_program.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

using namespace print;

namespace {

constexpr int kEnvelopeKind = 7;

std::optional<LogoBox> g_paperLogo;   // the logo the renderer was handed on paper

void envelopeRenderer(PageContext &page)
{
    if (!page.preview)
        g_paperLogo = page.logo;
}

QByteArray png(QSize size) { return pictureBytes("PNG", size, Qt::darkGreen); }

// The start of a placeable Windows metafile.
const QByteArray kWmf = QByteArray::fromHex("d7cdc69a0000000000000000") + QByteArray(40, '\0');

struct Preview {
    TempProgram &p;
    PrintRun run;
    std::unique_ptr<FrmBomPrn> window;
    QStringList asked;       // the start folders the dialog was opened in
    QString answer;          // what the dialog returns

    Preview(TempProgram &program, int kind) : p(program)
    {
        run.kind = kind;
        window = std::make_unique<FrmBomPrn>(
            p.state, run, nullptr,
            std::make_unique<RowsInMemory>(QStringList{QStringLiteral("성명")},
                                           QList<QVariantList>{{QStringLiteral("회원1")}}));
        window->logo->askFile = [this](const QString &start) {
            asked << start;
            return answer;
        };
    }
    PreviewLogo &logo() const { return *window->logo; }
    bool shown() const { return logo().xPicLogo->isVisibleTo(window->PicWorker); }
    double pxPerMm() const { return window->pageImage().width() / window->shownCanvas().width; }
    // A place (twips from the page's origin) on the canvas, in pixels: the page counts from the chosen printer's
    // origin, as it prints.
    QPoint onCanvas(QPointF twips) const
    {
        const QPointF origin = runOrigin(p.state, window->xCboPrinter->currentText());
        return QPoint(qRound(origin.x() * pxPerMm() + twips.x() / 56.7 * pxPerMm()),
                      qRound(origin.y() * pxPerMm() + twips.y() / 56.7 * pxPerMm()));
    }
    void show()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Drags the box by `by` pixels of the canvas with the left button.
    void drag(QPoint by) const
    {
        QLabel *box = logo().xPicLogo;
        auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons held) {
            QMouseEvent e(type, local, box->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(box, &e);
        };
        send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(5, 5) + by, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
    }
    void close() const { window->reject(); }
};

} // namespace

class TestPreviewLogo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerRenderer(kEnvelopeKind, envelopeRenderer); }

    // A fresh preview: hidden; the first click shows the built-in picture at the corner, the second opens the dialog.
    void firstClickShowsTheBuiltInPicture()
    {
        TempProgram p;
        Preview t(p, kEnvelopeKind);
        t.show();
        QVERIFY(!t.shown());
        QVERIFY(!t.logo().xCmdPicRemove->isVisibleTo(t.window.get()));
        QVERIFY(t.logo().xCmdPicFind->isVisibleTo(t.window.get()));
        QCOMPARE(t.logo().xCmdPicFind->toolTip(), QStringLiteral("클릭하면 그림을 선택할 수 있습니다"));
        QCOMPARE(t.logo().xPicLogo->toolTip(), QStringLiteral("마우스로 위치조정이 가능합니다."));

        t.window->cboFontName->setFocus();
        t.logo().xCmdPicFind->click();
        QVERIFY(t.shown());
        QVERIFY(t.logo().xCmdPicRemove->isVisibleTo(t.window.get()));
        QVERIFY(t.asked.isEmpty());
        QVERIFY(t.window->CmdPrint->hasFocus());
        const LogoBox box = t.logo().box();
        QCOMPARE(box.image.size(), QSize(203, 76));
        QCOMPARE(box.place, (LogoPlace{0, 0, true}));
        QCOMPARE(box.widthTwips, 203 * 15.0);
        QCOMPARE(box.heightTwips, 76 * 15.0);
        const QRect at = t.logo().xPicLogo->geometry();
        QCOMPARE(at.topLeft(), t.onCanvas({0, 0}));
        QCOMPARE(at.width(), qRound(203 * 15 / 56.7 * t.pxPerMm()));

        t.logo().xCmdPicFind->click();
        QCOMPARE(t.asked, QStringList{QDir::homePath()});
    }

    // Chosen in a kind-19 preview: copied as kind 7's picture, dragged, stored on closing with its place, found
    // again by the next kind-7 preview; the dialog then starts at the file chosen last.
    void chosenPictureIsKeptWithItsPlace()
    {
        TempProgram p;
        const QString chosen = p.writeFile(QStringLiteral("그림/엠블럼.png"), png({40, 20}));
        LogoPlace stored;
        {
            Preview t(p, 19);
            t.show();
            t.logo().xCmdPicFind->click();
            t.answer = chosen;
            t.logo().xCmdPicFind->click();
            QCOMPARE(t.logo().box().image.size(), QSize(40, 20));
            QCOMPARE(t.logo().box().widthTwips, 600.0);
            QCOMPARE(p.readFile(QStringLiteral("사진/Logo7")), png({40, 20}));
            QVERIFY(t.window->CmdPrint->hasFocus());

            t.drag({30, 20});
            QCOMPARE(t.logo().xPicLogo->pos(), t.onCanvas({0, 0}) + QPoint(30, 20));
            stored = {double(qRound(30 / t.pxPerMm() * 56.7)), double(qRound(20 / t.pxPerMm() * 56.7)), true};
            QCOMPARE(t.logo().place(), stored);
            t.close();
        }
        QCOMPARE(loadPreviewSettings(p.home(), 7, 0, p.state.gsTitle).logo, stored);
        QVERIFY(!QFileInfo::exists(p.home() + QStringLiteral("사진/LogoPic19.brv")));

        Preview again(p, kEnvelopeKind);
        QVERIFY(again.shown());
        QCOMPARE(again.logo().place(), stored);
        QCOMPARE(again.logo().box().image.size(), QSize(40, 20));
        QCOMPARE(again.logo().xPicLogo->pos(),
                 again.onCanvas({stored.left, stored.top}));
        again.logo().xCmdPicFind->click();
        QCOMPARE(again.asked, QStringList{chosen});
    }

    // A cancelled dialog changes nothing, not even the focus; a refused picture is told and changes nothing.
    void cancelledOrRefused()
    {
        TempProgram p;
        DialogAnswers answers;
        Preview t(p, 8);
        t.show();
        t.logo().xCmdPicFind->click();
        t.window->cboFontName->setFocus();
        t.logo().xCmdPicFind->click();
        QCOMPARE(t.asked.size(), 1);
        QVERIFY(t.window->cboFontName->hasFocus());
        QVERIFY(answers.prompts.isEmpty());

        t.answer = p.writeFile(QStringLiteral("그림/logo.wmf"), kWmf);
        t.logo().xCmdPicFind->click();
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY2(answers.prompts.first().contains(QStringLiteral("WMF")), qPrintable(answers.prompts.first()));
        QCOMPARE(t.logo().box().image.size(), QSize(203, 76));
        QVERIFY(!QFileInfo::exists(logoCopyPath(p.home(), 8)));
        QVERIFY(!QFileInfo::exists(logoChoicePath(p.home())));
    }

    void doubleClickOpensTheDialog()
    {
        TempProgram p;
        Preview t(p, 9);
        t.show();
        t.logo().xCmdPicFind->click();
        QTest::mouseDClick(t.logo().xPicLogo, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(t.asked.size(), 1);
        QCOMPARE(t.logo().place().left, 0.0);   // a double click is no drag
    }

    // Removing hides the box; the copy stays and the next preview loads it, hidden.
    void removedStaysOnDiskHidden()
    {
        TempProgram p;
        {
            Preview t(p, 10);
            t.show();
            t.logo().xCmdPicFind->click();
            t.answer = p.writeFile(QStringLiteral("그림/a.png"), png({12, 8}));
            t.logo().xCmdPicFind->click();
            t.window->cboFontName->setFocus();
            t.logo().xCmdPicRemove->click();
            QVERIFY(!t.shown());
            QVERIFY(!t.logo().xCmdPicRemove->isVisibleTo(t.window.get()));
            QVERIFY(t.window->CmdPrint->hasFocus());
            t.close();
        }
        QVERIFY(QFileInfo::exists(logoCopyPath(p.home(), 10)));
        QCOMPARE(loadPreviewSettings(p.home(), 10, 0, p.state.gsTitle).logo.shown, false);
        Preview again(p, 10);
        QVERIFY(!again.shown());
        QCOMPARE(again.logo().box().image.size(), QSize(12, 8));
        again.logo().xCmdPicFind->click();
        QVERIFY(again.shown());
        QVERIFY(again.asked.isEmpty());
    }

    // The box keeps its place in twips at every zoom; its pixels follow the zoom.
    void zoomScalesTheBox()
    {
        TempProgram p;
        Preview t(p, kEnvelopeKind);
        t.logo().xCmdPicFind->click();
        t.drag({40, 10});
        const LogoPlace place = t.logo().place();
        const double at100 = t.pxPerMm();
        QComboBox *zoom = t.window->cboZoom;
        zoom->setCurrentIndex(zoom->findData(200));
        const double at200 = t.pxPerMm();
        QVERIFY(qAbs(at200 - 2 * at100) < 0.01);
        QCOMPARE(t.logo().place(), place);
        QCOMPARE(t.logo().xPicLogo->pos(), t.onCanvas({place.left, place.top}));
        QCOMPARE(t.logo().xPicLogo->width(), qRound(203 * 15 / 56.7 * at200));
    }

    // The renderers get the box's picture, place, size and shown flag.
    void handedToTheRenderers()
    {
        TempProgram p;
        Preview t(p, kEnvelopeKind);
        t.logo().xCmdPicFind->click();
        t.drag({15, 25});
        t.window->xCboPrinter->setCurrentText(kPdfPrinter);
        t.window->askPdfPath = [&] { return p.home() + QStringLiteral("봉투.pdf"); };
        g_paperLogo.reset();
        t.window->CmdPrint->click();
        QVERIFY(g_paperLogo);
        QCOMPARE(g_paperLogo->place, t.logo().place());
        QVERIFY(g_paperLogo->place.left > 0);
        QCOMPARE(g_paperLogo->image.size(), QSize(203, 76));
        QCOMPARE(g_paperLogo->heightTwips, 76 * 15.0);
    }

    // A kind without a logo of its own starts hidden and stores no place.
    void otherKindsStoreNoPlace()
    {
        TempProgram p;
        {
            Preview t(p, 0);
            QVERIFY(!t.shown());
            t.logo().xCmdPicFind->click();
            QVERIFY(t.shown());
            t.close();
        }
        QVERIFY(!QFileInfo::exists(p.home() + QStringLiteral("사진/LogoPic0.brv")));
    }
};

QTEST_MAIN(TestPreviewLogo)
#include "tst_preview_logo.moc"
