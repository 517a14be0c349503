// Every dialog the program opens has the default button its main action implies, or none where an Enter in a box
// must not start its work: each dialog is built on a small program folder and shown, and the button Enter in a
// box would press is compared with the one its main action names. Enter on a focused button presses that button,
// and the boxes whose Enter has its own meaning keep it. A window with no button (the photo) closes on Enter.
#include "support/dialog_answers.h"
#include "support/fake_secret_store.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include "books/ui/frm_mon.h"
#include "common/ui/button_keys.h"
#include "books/ui/frm_plan.h"
#include "common/ui/frm_small_find.h"
#include "data/ui/frm_add_ok.h"
#include "dues/ui/frm_find_mon.h"
#include "dues/ui/frm_print_jun.h"
#include "print/print_run.h"
#include "print/renderer.h"
#include "print/ui/address_settings_dialogs.h"
#include "print/ui/frm_bom_prn.h"
#include "print/ui/frm_continuous_sheet.h"
#include "print/ui/frm_envelope.h"
#include "giro/giro_layout.h"
#include "giro/ui/frm_ravo.h"
#include "platform/spreadsheet_reader.h"
#include "members/field_captions.h"
#include "roster/ui/photos_box.h"
#include "sms/ui/frm_sms_end.h"
#include "transfer/ui/frm_get_excel.h"
#include "print/ui/frm_pdiary.h"
#include "print/ui/frm_post.h"
#include "print/ui/frm_print.h"
#include "print/ui/frm_prn_opt.h"
#include "addresses/ui/frm_change_zip.h"
#include "print/ui/frm_plabel_a4.h"
#include "print/ui/frm_tak.h"
#include "print/ui/printer_offset_window.h"
#include "roster/ui/dialler_window.h"
#include "roster/ui/frm_change_lbl.h"
#include "sms/sms_session.h"
#include "sms/ui/frm_web.h"
#include "transfer/ui/frm_hang_set.h"
#include "roster/ui/frm_change.h"
#include "roster/ui/frm_double.h"
#include "roster/ui/frm_double_input.h"
#include "roster/ui/frm_find_complex.h"
#include "roster/ui/frm_select_tm.h"
#include "roster/ui/search_dialogs.h"
#include "shell/ui/about_form.h"
#include "shell/ui/jido_form.h"
#include "shell/ui/user_form.h"
#include "shell/ui/web_remote_form.h"
#include "sms/sms_settings.h"
#include "sms/ui/aligo_key_dialog.h"
#include "sms/ui/frm_sms.h"

#include <QApplication>
#include <QDialog>
#include <QComboBox>
#include <QImage>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Builds dialogs on a temporary program folder, shows them and checks which button Enter presses.
// Program owns what the constructors are handed: the state, the print run, the secret store and
// the SMS session. Table rows carry a Make, which builds the dialog only when the test calls it
// with a fresh Program, and for the box tests a Pick, which finds the widget to type in. The tests
// share one sequence: make the dialog, showActive, then read the default button or send a key.
// Program must outlive its dialog, so the tests declare it first.
struct Program {
    TempProgram p;
    DialogAnswers answers;
    FakeSecretStore secrets;
    print::PrintRun run;
    QDate lastSaved;
    sms::SmsSession session;
    Program() { fixture::startWithMemberFile(p.state); }
};

using Make = std::function<QDialog *(Program &)>;

// Fills just three fields, enough for the windows that are given a member's record; the rest keep
// their initial values.
members::RecordValues aMember()
{
    members::RecordValues m;
    m.txtData[1] = QStringLiteral("홍길동");
    m.txtData[3] = QStringLiteral("서울 종로구");
    m.txtData[5] = QStringLiteral("03000");
    return m;
}

// A sheet of two columns and three rows to map.
sheet::Sheet aSheet()
{
    sheet::Sheet s;
    // Each cell holds its own address, from "A1" at row 0, column 0 to "B3" at row 2, column 1, so
    // a value shows where it came from.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            s.set(r, c, QStringLiteral("%1%2").arg(QChar(u'A' + c)).arg(r + 1));
    // The extent is set by hand and has to agree with the bounds of the two loops above.
    s.rows = 3;
    s.columns = 2;
    return s;
}

// A small photo in the program folder.
QString aPhoto(TempProgram &p)
{
    const QString path = p.home() + QStringLiteral("사진.png");
    QImage image(40, 30, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before saving. The format is taken
    // from the .png ending.
    image.fill(Qt::gray);
    image.save(path);
    return path;
}

// The button that is the dialog's default once it is on view (the one Enter in a box presses), by object name
// or caption; empty when there is none.
QString defaultOf(QDialog &d)
{
    // The search covers nested containers too. A button on a hidden part does not count, and
    // isVisible() is false for all of them until the dialog is shown, so showActive has to come
    // first. Buttons without an object name are reported by caption, which is why the expected
    // values mix the two.
    for (QPushButton *b : d.findChildren<QPushButton *>())
        if (b->isDefault() && b->isVisible())
            return b->objectName().isEmpty() ? b->text() : b->objectName();
    return QString();
}

// Shows the dialog as the program does, active, so that its default button is settled.
void showActive(QDialog &d)
{
    // The order matters: a widget gets the keyboard focus only in the active window, and
    // processEvents lets the show and activation events arrive before a test looks at the default
    // button or sets the focus.
    d.show();
    QApplication::setActiveWindow(&d);
    QCoreApplication::processEvents();
}

using Pick = std::function<QWidget *(QDialog &)>;

// Returns a builder, not a window. The kind is captured by value because the builder runs long
// after this function has returned.
Make envelopeWindow(int kind)
{
    return [kind](Program &g) {
        // The kind has to be in the run before the window is constructed, since the constructor is
        // handed that run.
        g.run.kind = kind;
        return new print::FrmEnvelope(g.p.state, g.run, aMember(), 3);
    };
}

// Works like envelopeWindow with a fixed kind, and opens the layout store in the folder of the
// Program it is given, so each row has its own.
Make giroWindow()
{
    return [](Program &g) {
        g.run.kind = 15;
        return new giro::FrmRavo(g.p.state, g.run, giro::openGiroLayoutStore(g.p.home(), 0), members::defaultCaptions());
    };
}
} // namespace

// Test table columns hold their values through Qt's meta-type system, so Make and Pick must be
// declared to it before addColumn and QFETCH use them. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(Pick)

class TestDialogDefaults : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other tests, so the Enter handling for buttons is in place
    // for each dialog built below.
    void initTestCase() { ButtonEnterKey::install(); }

    void defaultButton_data()
    {
        QTest::addColumn<Make>("make");
        // An object name, or the exact caption with its inner blanks and & sign when the button
        // has no name. Empty means that no visible button may be the default.
        QTest::addColumn<QString>("expected");
        using namespace print;
        // The lambda is wrapped in Make because the type streamed into a row must be exactly the
        // column's type; a bare lambda has a type of its own.
        QTest::newRow("frmSms") << Make([](Program &g) { return new frmSms(g.p.state, g.secrets); }) << "";
        QTest::newRow("xFrmAligo") << Make([](Program &) { return new sms::xFrmAligo(SmsSettings{}, {}); }) << "cmdOk";
        QTest::newRow("frmDoubleInput") << Make([](Program &g) { return new frmDoubleInput(g.p.state); }) << "cmdGet_1";
        QTest::newRow("frmDouble") << Make([](Program &g) { return new frmDouble(g.p.state, 1); }) << "cmdGet_1";
        QTest::newRow("frmChange") << Make([](Program &g) { return new frmChange(g.p.state, {}, {}, {}); }) << "Command1_1";
        QTest::newRow("frmFindComplex") << Make([](Program &g) { return new frmFindComplex(g.p.state, members::Captions{}, {}); }) << "Command1_0";
        QTest::newRow("frmSelectTm") << Make([](Program &g) { return new frmSelectTm(g.p.home(), 10); }) << "Command1_0";
        QTest::newRow("frmFindNo8") << Make([](Program &g) { return new frmFindNo8(g.p.state); }) << "Command1_0";
        QTest::newRow("frmFindDate") << Make([](Program &g) { return new frmFindDate(g.p.state, true); }) << "Command1_0";
        QTest::newRow("frmFindPos") << Make([](Program &g) { return new frmFindPos(g.p.state); }) << "Command1_0";
        QTest::newRow("frmSmallFind") << Make([](Program &) { return new frmSmallFind(QuickFindSetup{}); }) << "Command1_0";
        QTest::newRow("frmUser") << Make([](Program &g) { return new frmUser(g.p.state); }) << "저장";
        QTest::newRow("frmAboutBrv") << Make([](Program &g) { return new frmAboutBrv(g.p.state); }) << "확인(&C)";
        QTest::newRow("frmWebRemote") << Make([](Program &) { return new frmWebRemote(QStringLiteral("http://127.0.0.1/"), {}); }) << "닫  기";
        QTest::newRow("frmJido") << Make([](Program &g) { return new frmJido(g.p.state); }) << "인  쇄";
        QTest::newRow("frmAddOk") << Make([](Program &g) { return new frmAddOk(g.p.state, QStringLiteral("새.mdb"), QStringLiteral("Member.mdb")); }) << "Command1_0";
        QTest::newRow("FrmPrintJun") << Make([](Program &g) { return new dues::FrmPrintJun(g.p.state, dues::CertificateRequest{}); }) << "CmdPrint";
        QTest::newRow("frmFindMon") << Make([](Program &g) { return new frmFindMon(g.p.state, QStringLiteral("1"), true, QDate(2024, 5, 1)); }) << "Command1_0";
        QTest::newRow("frmPrint") << Make([](Program &g) { return new frmPrint(g.p.state, g.run); }) << "Command1_0";
        QTest::newRow("FrmBomPrn") << Make([](Program &g) { return new FrmBomPrn(g.p.state, g.run, nullptr, std::make_unique<RowsInMemory>(QStringList{QStringLiteral("성명")}, QList<QVariantList>{{QStringLiteral("홍길동")}})); }) << "CmdPrint";
        QTest::newRow("FrmPDiary") << Make([](Program &g) { return new FrmPDiary(g.p.state, g.run); }) << "인  쇄";
        QTest::newRow("FrmCustPrint") << Make([](Program &g) { return new FrmCustPrint(g.p.state, g.run); }) << "인  쇄";
        QTest::newRow("frmPost") << Make([](Program &) { return new frmPost(MarkValues{}); }) << "Command1_0";
        QTest::newRow("frmPrnOpt") << Make([](Program &g) { return new frmPrnOpt(g.p.state, g.run); }) << "Command1_0";
        QTest::newRow("frmEnv49") << Make([](Program &g) { return new frmEnv49(g.p.state, members::Captions{}); }) << "Command1_0";
        QTest::newRow("frmEnv20") << Make([](Program &g) { return new frmEnv20(g.p.state, QStringLiteral("제목")); }) << "Command1_0";
        QTest::newRow("frmPlanFind") << Make([](Program &) { return new frmPlanFind(QStringLiteral("내용"), 1, true); }) << "Command1_0";
        QTest::newRow("frmChangeLbl") << Make([](Program &) { return new frmChangeLbl(members::Captions{}, {}); }) << "Command1_0";
        QTest::newRow("frmWeb") << Make([](Program &g) { return new sms::frmWeb(QStringLiteral("http://127.0.0.1/"), g.session, SmsSettings{}, {}); }) << "cmdOpen";
        QTest::newRow("FrmTak") << Make([](Program &g) { return new FrmTak(g.p.state, g.run, members::Captions{}); }) << "인  쇄";
        QTest::newRow("frmPLabelA4") << Make([](Program &g) { return new frmPLabelA4(g.p.state, g.run, members::Captions{}); }) << "Command1_1";
        QTest::newRow("xFrmHangSet") << Make([](Program &g) { return new transfer::xFrmHangSet(g.p.state, transfer::ExportSetup{}); }) << "xCmdExcel";
        QTest::newRow("frmChangeZip") << Make([](Program &g) { return new frmChangeZip(g.p.state, QStringLiteral("0"), frmChangeZip::Screen{}); }) << "";
        QTest::newRow("PrinterOffsetWindow") << Make([](Program &g) { return new PrinterOffsetWindow(g.p.config(), QStringLiteral("PDF 파일"), std::nullopt); }) << "확인";
        QTest::newRow("FrmDialler") << Make([](Program &g) { return new FrmDialler(g.p.home(), QStringLiteral("02-000-0000"), QStringLiteral("홍길동"), QStringLiteral("02")); }) << "cmdFindModem";
        // The same window as in the earlier xFrmHangSet row, but the tag "Sun" in the setup moves
        // the default from xCmdExcel to xCmdSaveH.
        QTest::newRow("xFrmHangSet, column order")
            << Make([](Program &g) {
                   transfer::ExportSetup setup;
                   setup.tag = QStringLiteral("Sun");
                   return new transfer::xFrmHangSet(g.p.state, setup);
               })
            << "xCmdSaveH";
        QTest::newRow("frmMon") << Make([](Program &g) { return new frmMon(g.p.state, g.lastSaved); }) << "cmdButton_0";
        QTest::newRow("FrmEnvelope") << envelopeWindow(7) << "Command1_1";
        // A second kind of the same window: the default button must not depend on whether the
        // run's kind is 7 or 12.
        QTest::newRow("FrmEnvelope, wrapper") << envelopeWindow(12) << "Command1_1";
        QTest::newRow("FrmRavo") << giroWindow() << "인  쇄";
        QTest::newRow("FrmContinuousSheet") << Make([](Program &g) {
            // Set inside the builder, as in envelopeWindow, because each row starts with a new
            // run.
            g.run.kind = 14;
            return new FrmContinuousSheet(g.p.state, g.run, labelSheet(), aMember());
        }) << "계  속";
        QTest::newRow("frmGetExcel") << Make([](Program &g) {
            return new frmGetExcel(g.p.state, members::defaultCaptions(), {}, aSheet());
        }) << "cmdGet_0";
        // This window has no button at all, so nothing can be the default; how it reacts to Enter
        // is tested in enterClosesThePhoto.
        QTest::newRow("FrmPicture") << Make([](Program &g) {
            return new FrmPicture(aPhoto(g.p), QStringLiteral("홍길동"));
        }) << "";
        QTest::newRow("frmSMSEnd") << Make([](Program &g) {
            return new frmSMSEnd(g.p.state, g.session, QDate(2026, 3, 31), QDate(2026, 3, 1));
        }) << "xCmdExit";
    }
    void defaultButton()
    {
        QFETCH(Make, make);
        QFETCH(QString, expected);
        Program g;
        // Declared after g, so the dialog is destroyed before the state, run and session it was
        // built on.
        std::unique_ptr<QDialog> d(make(g));
        d->show();
        QApplication::setActiveWindow(d.get());
        QCoreApplication::processEvents();
        showActive(*d);
        QCOMPARE(defaultOf(*d), expected);
        d->hide();
    }

    // Enter on a focused button presses that one, the default button or not.
    void enterOnAFocusedButton_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("button");
        using namespace print;
        // One builder serves two rows: Command1_0 is this window's default button and Command1_1
        // is not, so the pair shows that the focus decides and not the default.
        const Make chooser = [](Program &g) { return new frmPrint(g.p.state, g.run); };
        QTest::newRow("print chooser, 계속") << chooser << "Command1_0";
        QTest::newRow("print chooser, 닫기") << chooser << "Command1_1";
        // The default here is cmdGet_1, so Enter on cmdJuso must not fall through to it.
        QTest::newRow("duplicates, 주소전환")
            << Make([](Program &g) { return new frmDouble(g.p.state, 1); }) << "cmdJuso";
    }
    void enterOnAFocusedButton()
    {
        QFETCH(Make, make);
        QFETCH(QString, button);
        Program g;
        std::unique_ptr<QDialog> d(make(g));
        showActive(*d);
        QList<QPushButton *> all = d->findChildren<QPushButton *>();
        QPushButton *target = d->findChild<QPushButton *>(button);
        QVERIFY(target);
        int others = 0;
        for (QPushButton *b : all) {
            // Cuts the dialog's own handlers, so that a press does not print, store or close
            // anything. This has to come before the counter and the spy are attached, because it
            // removes all connections of the signal, theirs included.
            QObject::disconnect(b, &QPushButton::clicked, nullptr, nullptr);
            if (b != target)
                QObject::connect(b, &QPushButton::clicked, [&others] { ++others; });
        }
        QSignalSpy pressed(target, &QPushButton::clicked);
        target->setFocus();
        // keyClick delivers the key to the widget it is given, focused or not. Without this check
        // the test could pass while the focus was somewhere else.
        QVERIFY(target->hasFocus());
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
        // One press on the target is not enough: the key must not also reach the default button or
        // any other.
        QCOMPARE(others, 0);
        d->hide();
    }

    // Enter in a box presses the default button, except in the boxes whose Enter has a meaning of their own (the
    // preview's page and title boxes redraw; the mark window's boxes keep the window open).
    void enterInABox_data()
    {
        QTest::addColumn<Make>("make");
        // The box is picked from the finished dialog by a cast to its concrete class. The cast is
        // unchecked, so the Make and the Pick of a row have to name the same class.
        QTest::addColumn<Pick>("box");
        QTest::addColumn<bool>("presses");
        using namespace print;
        // The row source is created inside the lambda, once per dialog. A captured unique_ptr
        // would make the lambda impossible to copy, and std::function requires a copy.
        const Make preview = [](Program &g) {
            return new FrmBomPrn(g.p.state, g.run, nullptr,
                                 std::make_unique<RowsInMemory>(QStringList{QStringLiteral("성명")},
                                                                QList<QVariantList>{{QStringLiteral("홍길동")}}));
        };
        QTest::newRow("preview, page box") << preview << Pick([](QDialog &d) -> QWidget * {
            return static_cast<FrmBomPrn &>(d).txtPage;
        }) << false;
        QTest::newRow("preview, title box") << preview << Pick([](QDialog &d) -> QWidget * {
            return static_cast<FrmBomPrn &>(d).txtTitle;
        }) << false;
        // The same preview as in the two rows before, but this option gives Enter no meaning of
        // its own, so the key goes on to the default button.
        QTest::newRow("preview, whole-document option") << preview << Pick([](QDialog &d) -> QWidget * {
            return static_cast<FrmBomPrn &>(d).Option1[0];
        }) << true;
        QTest::newRow("mark window, its box") << Make([](Program &) { return new frmPost(MarkValues{}); })
                                              << Pick([](QDialog &d) -> QWidget * {
                                                     return static_cast<frmPost &>(d).Text1[0];
                                                 })
                                              << false;
        QTest::newRow("honorific window, its box")
            << Make([](Program &g) { return new frmEnv20(g.p.state, QStringLiteral("제목")); })
            << Pick([](QDialog &d) -> QWidget * { return static_cast<frmEnv20 &>(d).Text1; }) << true;
        QTest::newRow("envelope, sender box (moves on)") << envelopeWindow(7) << Pick([](QDialog &d) -> QWidget * {
            return static_cast<print::FrmEnvelope &>(d).txtSend[0];
        }) << false;
        // Compare the sender box above: within one window Enter moves on from one box and presses
        // the default button from another, so the behaviour belongs to the box and not to the
        // dialog.
        QTest::newRow("envelope, count box") << envelopeWindow(7) << Pick([](QDialog &d) -> QWidget * {
            return static_cast<print::FrmEnvelope &>(d).txtMan;
        }) << true;
        QTest::newRow("giro, item editor's top") << giroWindow() << Pick([](QDialog &d) -> QWidget * {
            return static_cast<giro::FrmRavo &>(d).txtTop;
        }) << false;
        QTest::newRow("sheet import, group box")
            << Make([](Program &g) { return new frmGetExcel(g.p.state, members::defaultCaptions(), {}, aSheet()); })
            << Pick([](QDialog &d) -> QWidget * { return static_cast<frmGetExcel &>(d).xCboGroup; }) << false;
        // The focused widget need not be a text box: Enter in the result list has to reach the
        // default button as well.
        QTest::newRow("send results, the list")
            << Make([](Program &g) {
                   return new frmSMSEnd(g.p.state, g.session, QDate(2026, 3, 31), QDate(2026, 3, 1));
               })
            << Pick([](QDialog &d) -> QWidget * { return static_cast<frmSMSEnd &>(d).xGrdSMS; }) << true;
        QTest::newRow("aligo key box")
            << Make([](Program &) { return new sms::xFrmAligo(SmsSettings{}, {}); })
            << Pick([](QDialog &d) -> QWidget * { return static_cast<sms::xFrmAligo &>(d).xTxtAligo; }) << true;
    }

    // The photo window has no button: Enter closes it, as a click on the picture does.
    void enterClosesThePhoto()
    {
        Program g;
        FrmPicture w(aPhoto(g.p), QStringLiteral("홍길동"));
        showActive(w);
        QVERIFY(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Return);
        QVERIFY(!w.isVisible());
        // Accepted shows that the key ended the dialog through accept; closing a QDialog in the
        // ordinary way leaves Rejected.
        QCOMPARE(w.result(), int(QDialog::Accepted));
        w.show();
        // The Enter key of the number pad has its own key code, Key_Enter, so it is tried
        // separately from Key_Return. The window can be shown again because closing it does not
        // destroy it.
        QTest::keyClick(&w, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!w.isVisible());
    }
    void enterInABox()
    {
        QFETCH(Make, make);
        QFETCH(Pick, box);
        QFETCH(bool, presses);
        Program g;
        std::unique_ptr<QDialog> d(make(g));
        showActive(*d);
        QPushButton *main = nullptr;
        // The button itself is needed here to attach the spy, where defaultOf returns just its
        // name.
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->isDefault())
                main = b;
        // A dialog without a default button fails at this point, so such a window cannot be a row
        // of this table; the photo has its own test for that reason.
        QVERIFY(main);
        // The button's own work (a print, a store) is not this test's: only the press is counted.
        QObject::disconnect(main, &QPushButton::clicked, nullptr, nullptr);
        // Attached after the disconnect, which would otherwise remove the spy's connection too and
        // leave the count at 0.
        QSignalSpy pressed(main, &QPushButton::clicked);
        QWidget *w = box(*d);
        QVERIFY(w);
        w->setFocus();
        QVERIFY(w->hasFocus());
        QTest::keyClick(w, Qt::Key_Return);
        // Rows with presses set to false require a count of exactly 0: the box must use up the
        // Enter and not pass it on to the default button.
        QCOMPARE(pressed.count(), presses ? 1 : 0);
        // With the default button's work disconnected nothing should close the dialog. If it has
        // gone, Enter reached the dialog by some other way than that button.
        QVERIFY(d->isVisible());
        d->hide();
    }
};

// Creates a full QApplication, which widgets require; the tests of the settings files manage
// without one.
QTEST_MAIN(TestDialogDefaults)
#include "tst_dialog_defaults.moc"
