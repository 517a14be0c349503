/*
 * Keeps a table that pairs a window's name with a function that builds that window. A caller
 * passes a Program to a builder, which first puts the files, settings or service records the
 * window needs into it and then returns the new window as a raw pointer for the caller to own. The
 * helpers above the table either prepare data or wrap a builder, so that an entry can stay a line
 * or two long. The Program has to outlive the window, because windows are given objects and
 * callbacks that reach back into it.
 */
#pragma once
// The windows a user opens, each built on a temporary program folder as a test or a look at it needs: the window
// tests walk them, show_windows opens one of them to be looked at.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"
#include "../../sms/results_fixture.h"
#include "addresses/ui/frm_change_ddd.h"
#include "addresses/ui/frm_change_zip.h"
#include "addresses/ui/frm_zip_edit.h"
#include "addresses/zip_file.h"
#include "books/ui/frm_mon.h"
#include "common/ui/text_viewer.h"
#include "common/ui/frm_small_find.h"
#include "data/ui/frm_add_ok.h"
#include "data/member_schema.h"
#include "books/ui/frm_plan.h"
#include "books/ui/frm_tcust.h"
#include "dues/ui/frm_find_mon.h"
#include "dues/ui/frm_print_jun.h"
#include "giro/ui/frm_ravo.h"
#include "giro/giro_layout.h"
#include "platform/import_source.h"
#include "print/address_book_renderers.h"
#include "print/ui/address_settings_dialogs.h"
#include "print/ui/frm_bom_prn.h"
#include "print/ui/frm_envelope.h"
#include "print/ui/frm_continuous_sheet.h"
#include "print/ui/printer_offset_window.h"
#include "roster/ui/dialler_window.h"
#include "roster/ui/frm_double.h"
#include "roster/ui/frm_find_complex.h"
#include "roster/ui/frm_select_tm.h"
#include "roster/ui/photos_box.h"
#include "shell/ui/browser_wait.h"
#include "shell/ui/msg_form.h"
#include "shell/ui/web_remote_form.h"
#include "sms/ui/frm_web.h"
#include "print/ui/frm_pdiary.h"
#include "print/ui/frm_post.h"
#include "print/ui/frm_plabel_a4.h"
#include "print/ui/frm_print.h"
#include "print/ui/frm_prn_opt.h"
#include "print/ui/frm_tak.h"
#include "roster/duplicates.h"
#include "members/field_captions.h"
#include "roster/field_replace.h"
#include "roster/ui/frm_change.h"
#include "roster/ui/frm_change_lbl.h"
#include "roster/ui/frm_double_input.h"
#include "screen/ui/frm_top.h"
#include "roster/ui/search_dialogs.h"
#include "shell/ui/about_form.h"
#include "shell/ui/jido_form.h"
#include "shell/ui/login_form.h"
#include "shell/ui/main_form.h"
#include "shell/ui/user_form.h"
#include "sms/sms_session.h"
#include "sms/ui/aligo_key_dialog.h"
#include "sms/ui/frm_sms.h"
#include "sms/results_model.h"
#include "sms/ui/frm_sms_end.h"
#include "support/member_fixture.h"
#include "support/member_generator.h"
#include "support/fake_secret_store.h"
#include "transfer/ui/frm_get_dbf.h"
#include "transfer/ui/frm_get_excel.h"
#include "transfer/ui/frm_hang_set.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QSize>
#include <array>
#include <functional>
#include <memory>
#include <utility>

namespace windowtable {

// What a window manager adds round a window: a title bar and thin borders.
constexpr int kTitleBar = 30;
// Counted on the left, the right and the bottom; the top edge has the title bar alone.
constexpr int kBorder = 4;
inline const QSize kScreen(1366, 768);

// Adds members with keys 1 to count, named 회원1, 회원2 and so on. The handle ends with this function
// and is not put in state.gdbMember, unlike in the "duplicates" entry. The function may share its
// name with the namespace members because a name before :: is looked up among namespaces and
// types, not functions.
inline void members(TempProgram &p, int count)
{
    auto d = rosterfixture::createMemberFile(p);
    for (int i = 1; i <= count; ++i)
        rosterfixture::addMember(*d, i, {{1, QStringLiteral("회원%1").arg(i)}});
}

// The one member that the envelope and continuous sheet windows are given. Slot 1 holds a name,
// slot 3 an address and slot 5 a postal code; the other slots keep their defaults.
inline members::RecordValues member()
{
    members::RecordValues m;
    m.txtData[1] = QStringLiteral("홍길동");
    m.txtData[3] = QStringLiteral("서울 종로구");
    m.txtData[5] = QStringLiteral("03000");
    return m;
}

// The work year is fixed, so what a window shows for it does not move with the calendar. Fields
// not set here keep the defaults of PrintRun.
inline print::PrintRun runOf(int kind)
{
    print::PrintRun r;
    r.kind = kind;
    r.workYear = 2024;
    return r;
}

// One window being looked at, with what it is built on.
struct Program {
    ScreenProgram g;
    FakeSecretStore keyring;
    // Kept here and not in a builder, whose locals end before the window does. It holds one run at
    // a time, so each print builder overwrites the one before.
    print::PrintRun run;
    // A null date until something sets it; the cash book window is built with it.
    QDate lastSaved;
    // sendResults fills this in as a signed-in session, while the message credit window is given
    // it untouched.
    sms::SmsSession session;
    std::unique_ptr<importsrc::Source> source;   // what an import window reads from
    std::array<QString, 34> boxes;               // the main screen's field boxes, for the windows that write them
    // Members are destroyed in reverse order, so a window held here goes before the session,
    // source, boxes and state declared above it. Keep it below them.
    std::unique_ptr<QWidget> window;
    // Holds the frame while memberScreen builds it; a successful build releases it to the caller
    // and leaves this null.
    std::unique_ptr<MainForm> frame;
};

using Build = std::function<QWidget *(Program &)>;

// Creates the zip database with its two tables and adds no rows. Builders call it before they
// construct a window that works on state.gdbZip.
inline void zipFile(Program &p)
{
    p.g.p.state.gdbZip = db::Database::create(p.g.p.home() + addresses::kZipFileName, addresses::kZipKind,
                                              {addresses::addrTable(), addresses::jbCodeTable()});
}

// Creates a member file without adding members and leaves it open in state.gdbMember, whereas
// members() adds records and does not set that handle.
inline void memberFile(Program &p)
{
    p.g.p.state.gdbMember = data::createMemberFile(p.g.p.home() + QStringLiteral("Member.mdb"));
}

// A maximised window as a window manager shows it: its client area is the screen less a title bar and borders.
inline QWidget *maximised(QWidget *w)
{
    // The maximised state is cleared first, so that the explicit size below is the one that
    // counts.
    w->setWindowState(Qt::WindowNoState);
    // The width is 1366 - 2 * 4 = 1358 and the height 768 - (30 + 4) = 734.
    w->resize(kScreen - QSize(2 * kBorder, kTitleBar + kBorder));
    return w;
}

// The member screen in the frame, maximised on the screen.
inline QWidget *memberScreen(Program &p)
{
    // The member file and the user's name are in place before the frame is made and the form
    // loads.
    members(p.g.p, 3);
    // An association the rules give the certificate button (납입증명서인쇄) to.
    p.g.p.state.gsUser[0] = QStringLiteral("서울 Corvella 동문회");
    // The frame stays owned by the Program until the form has loaded, so the early return below
    // does not leak it.
    p.frame = std::make_unique<MainForm>(p.g.p.state);
    auto *top = new frmTop(p.g.p.state, p.frame.get());
    // A form that fails to load makes this builder return null, which the caller has to check for.
    if (!top->Form_Load())
        return nullptr;
    // The screen is put into the frame only after it has loaded.
    p.frame->setMemberScreen(top);
    // release() passes ownership to the caller. The window returned is the frame, not the member
    // screen inside it.
    return maximised(p.frame.release());
}

// Makes a builder for a window whose constructor takes the state and, after it, the given
// arguments. plain<frmUser>() yields a builder that runs new frmUser(p.g.p.state). The arguments
// are copied into the builder, so they may be temporaries.
template <class W, class... A> Build plain(A... args)
{
    return [=](Program &p) -> QWidget * { return new W(p.g.p.state, args...); };
}

// Wraps a print window's builder so that p.run has the right kind before make reads it. Without
// that step the window would be constructed with whatever run the Program last held.
inline Build printWindow(int kind, const std::function<QWidget *(Program &)> &make)
{
    // Capturing by value copies the function object itself although make is a reference, so the
    // builder stays valid after the temporary lambda passed in is gone.
    return [=](Program &p) {
        p.run = runOf(kind);
        return make(p);
    };
}

// The envelope entries share one window class and one member and differ in the run's kind alone.
inline Build envelope(int kind)
{
    return printWindow(kind, [](Program &p) { return new print::FrmEnvelope(p.g.p.state, p.run, member(), 3); });
}

// A sheet or an outside table as a user imports it: a heading row (a table's column names), then rows with a
// name in the first column.
inline QStringList importRow(int row, int columns)
{
    // importRow(2, 3) gives 회원2, 2행 2열, 2행 3열. The name fills column 0, so the loop starts at 1,
    // and the texts count columns from 1, hence c + 1.
    QStringList texts{QStringLiteral("회원%1").arg(row)};
    for (int c = 1; c < columns; ++c)
        texts << QStringLiteral("%1행 %2열").arg(row).arg(c + 1);
    return texts;
}

inline QWidget *sheetImport(Program &p)
{
    // Row 0 carries the headings 항목1 to 항목40, and rows 1 to 149 carry the records. Record numbers
    // therefore equal sheet row numbers, and 회원1 stands right below the headings.
    sheet::Sheet s;
    for (int c = 0; c < 40; ++c)
        s.set(0, c, QStringLiteral("항목%1").arg(c + 1));
    for (int r = 1; r < 150; ++r) {
        const QStringList texts = importRow(r, 40);
        for (int c = 0; c < texts.size(); ++c)
            s.set(r, c, texts[c]);
    }
    return new frmGetExcel(p.g.p.state, members::defaultCaptions(), {QStringLiteral("1기"), QStringLiteral("2기")}, s);
}

inline QWidget *tableImport(Program &p)
{
    // Unlike a sheet, a table keeps its column names apart from its rows, so all 40 rows are
    // records. The columns are 성명, then 필드2 to 필드12, and importRow is asked for the same 12 so
    // that each row matches them.
    importsrc::MemoryTable t{QStringLiteral("회원"), {}, {}};
    for (int c = 0; c < 12; ++c)
        t.columns << importsrc::Column{c == 0 ? QStringLiteral("성명") : QStringLiteral("필드%1").arg(c + 1)};
    for (int r = 1; r <= 40; ++r)
        t.rows << importsrc::textRow(importRow(r, 12));
    // The source is stored in the Program because the window is handed the object itself by
    // dereference, and a local would be gone once this function returns. The table name passed to
    // the window has to be the one given to the MemoryTable above.
    p.source = importsrc::memorySource({t});
    return new frmGetDbf(p.g.p.state, members::defaultCaptions(), *p.source, QStringLiteral("회원"));
}

// The export window in its two modes: "Sun" arranges the list's columns, anything else exports.
inline Build exportWindow(const QString &tag)
{
    // The tag is copied into the builder, so the temporary string passed in the table may end.
    return [=](Program &p) -> QWidget * {
        transfer::ExportSetup s;
        s.tag = tag;
        s.captions = data::defaultCaptions();
        // The sort choices are the first 34 captions plus one for the serial number order, 35 in
        // all when there are at least 34 captions. The captions must be set before this line.
        s.sortEntries = s.captions.mid(0, 34) << QStringLiteral("일련번호순");
        s.fieldNames = data::memberTable().fieldNames();
        return new transfer::xFrmHangSet(p.g.p.state, s);
    };
}

// The payment certificates of two members paid up for the year.
inline QWidget *certificates(Program &p)
{
    // This comes first because the members and dues below are written through state.gdbMember.
    fixture::startWithMemberFile(p.g.p.state);
    // A fixed working date keeps the certificates independent of the day they are looked at.
    p.g.p.state.workingDateSource = [] { return QDate(2024, 2, 29); };
    dues::CertificateRequest r;
    for (const QString &name : {QStringLiteral("홍길동"), QStringLiteral("김철수")}) {
        // The key returned ties the dues to the member and also selects the member for the
        // request.
        const qint64 key = fixture::addMember(*p.g.p.state.gdbMember, {{QStringLiteral("성명"), name}});
        fixture::addDues(*p.g.p.state.gdbMember, key, 2023, 0, 10000, 1, QStringLiteral("2023.01.10"));
        r.selectedKeys << key;
    }
    // The span is given by the first days of its months, January to December 2023, the year the
    // dues above are entered for.
    r.fromMonth = QDate(2023, 1, 1);
    r.toMonth = QDate(2023, 12, 1);
    // These callbacks take the place of the main screen: showing a member and setting the tag do
    // nothing, and the tag reads frmTop whatever was set.
    r.showMember = [](qint64) {};
    r.frameTag = [] { return QStringLiteral("frmTop"); };
    r.setFrameTag = [](const QString &) {};
    return new dues::FrmPrintJun(p.g.p.state, std::move(r));
}

// The send results of the signed-in messaging account: a message sent and one reserved.
inline QWidget *sendResults(Program &p)
{
    // The messages are filed under kAccount by default, so the account added here, the records and
    // the session below all have to name the same one.
    resultsfixture::addAccount(p.g.service);
    resultsfixture::addSent(p.g.service, {101, 0, "2026-03-02 09:00:00", "2026-03-02 09:00:02", "4100", "홍길동",
                                          "01011110001", "정기총회 안내"});
    // The empty send time and result code are what make this the reserved message.
    resultsfixture::addSent(p.g.service, {201, 5, "2026-03-06 08:00:00", "", "", "김철수(예)", "01022220001",
                                          "회비 납부 안내"});
    // The session is filled in directly, without a login request. Its account and password match
    // those addAccount stored, and the balance equals that function's default.
    p.session.accountId = resultsfixture::kAccount;
    p.session.password = resultsfixture::kPassword;
    p.session.signedIn = true;
    p.session.balance = 10000;
    // It opens maximised.
    return maximised(new frmSMSEnd(p.g.p.state, p.session, QDate(2026, 3, 31), QDate(2026, 3, 1)));
}

// A window that fills itself once it is shown (the send results fetch their rows then) is walked when it has.
inline bool filled(QWidget *w)
{
    // The cast gives null for every other window, which then counts as filled at once. A results
    // window whose list stays empty goes on answering false, so a caller that waits on this needs
    // a limit of its own.
    if (auto *results = qobject_cast<frmSMSEnd *>(w))
        return results->model()->rowCount() > 0;
    return true;
}

// The print preview of the address book over a print table of 40 members.
inline QWidget *printPreview(Program &p)
{
    // The renderers are registered and the print table is filled before the window is constructed.
    // The "empty print preview" entry opens the same window with the same kind but does neither
    // step.
    print::registerAddressBookRenderers();
    fixture::printGeneratedTable(p.g.p.state, {.members = 40});
    p.run = runOf(0);
    return new print::FrmBomPrn(p.g.p.state, p.run);
}

// A member's photo as the photo window shows it.
inline QWidget *photo(Program &p)
{
    const QString path = p.g.p.home() + QStringLiteral("사진.png");
    QImage picture(300, 400, QImage::Format_RGB32);
    // A QImage made from a size starts with undefined pixels, so it is filled before it is saved.
    picture.fill(QColor(200, 210, 230));
    picture.save(path);
    return new FrmPicture(path, QStringLiteral("홍길동"));
}

// Takes the place of opening a browser: it reports success and opens nothing.
inline bool opened(const QUrl &) { return true; }

// The table is built on the first call and shared by later ones. Building it constructs no
// windows; that happens when an entry's function is called, and calling it again makes another
// window.
inline const QList<std::pair<const char *, Build>> &windows()
{
    static const QList<std::pair<const char *, Build>> table{
        {"sign-in", [](Program &p) { return new xFrmLoginAPI(p.g.p.state, p.keyring); }},
        {"member screen", memberScreen},
        {"user settings", plain<frmUser>()},
        {"about", [](Program &p) { return new frmAboutBrv(p.g.p.state); }},
        {"way to the office", [](Program &p) { return new frmJido(p.g.p.state); }},
        {"new member file", [](Program &p) {
             return new frmAddOk(p.g.p.state, QStringLiteral("새파일.mdb"), QStringLiteral("Member.mdb"));
         }},
        {"quick find", [](Program &) { return new frmSmallFind({QStringLiteral("성명")}); }},
        {"text messages", [](Program &p) {
             auto *w = new frmSms(p.g.p.state, p.keyring);
             // Two lists in step: the first text belongs to key 1, the second to key 2. The
             // numbers come both with and without hyphens.
             w->setRecipients({{QStringLiteral("홍길동     010-1234-5678"), QStringLiteral("김철수     01098765432"),
                                QStringLiteral("이영희     010-5555-6666")},
                               {1, 2, 3}});
             return w;
         }},
        {"zip editor", [](Program &p) {
             zipFile(p);
             return new frmZipEdit(p.g.p.state);
         }},
        {"area code change", [](Program &p) {
             // The callbacks supply an empty list of keys and a step that does nothing, so the
             // window runs without a member screen.
             zipFile(p);
             return new frmChangeDDD(p.g.p.state, [] { return QList<qint64>(); }, [] {});
         }},
        {"cash book", [](Program &p) {
             memberFile(p);
             return new frmMon(p.g.p.state, p.lastSaved);
         }},
        {"schedule", plain<frmPlan>()},
        {"code lists", [](Program &p) {
             memberFile(p);
             return new frmTCust(p.g.p.state);
         }},
        {"month choice", [](Program &p) { return new frmFindMon(p.g.p.state, QString(), true, QDate(2024, 3, 1)); }},
        {"number range", plain<frmFindNo8>()},
        {"date range", [](Program &p) { return new frmFindDate(p.g.p.state, true); }},
        {"print place", plain<frmFindPos>()},
        {"double entry", plain<frmDoubleInput>()},
        {"print chooser", [](Program &p) { return new print::frmPrint(p.g.p.state, {}); }},
        {"item list options", printWindow(1, [](Program &p) { return new frmPrnOpt(p.g.p.state, p.run); })},
        {"diary options", printWindow(4, [](Program &p) { return new print::FrmPDiary(p.g.p.state, p.run); })},
        {"personal sheet options",
         printWindow(5, [](Program &p) { return new print::FrmCustPrint(p.g.p.state, p.run); })},
        {"address book options", printWindow(3, [](Program &p) {
             return new print::FrmTak(p.g.p.state, p.run, members::defaultCaptions());
         })},
        {"A4 labels", printWindow(13, [](Program &p) {
             return new print::frmPLabelA4(p.g.p.state, p.run, members::defaultCaptions());
         })},
        {"postage mark", [](Program &) { return new print::frmPost(print::MarkValues{}); }},
        {"address title settings",
         [](Program &p) { return new print::frmEnv20(p.g.p.state, QStringLiteral("주소 인쇄 설정")); }},
        {"address print settings", [](Program &p) { return new print::frmEnv49(p.g.p.state, members::defaultCaptions()); }},
        {"small envelope", envelope(7)},
        {"card and postcard", envelope(9)},
        {"large envelope", envelope(10)},
        {"newspaper wrapper", envelope(12)},
        {"medium envelope", envelope(18)},
        {"giro", printWindow(15, [](Program &p) {
             p.g.p.state.gsUser[0] = QStringLiteral("한빛동문회");
             return new giro::FrmRavo(p.g.p.state, p.run, giro::openGiroLayoutStore(p.g.p.home(), 0),
                                      members::defaultCaptions());
         })},
        {"sheet import", sheetImport},
        {"table import", tableImport},
        {"export", exportWindow(QStringLiteral("Excel"))},
        {"list column order", exportWindow(QStringLiteral("Sun"))},
        {"payment certificates", certificates},
        {"replace", [](Program &p) {
             return new frmChange(p.g.p.state, roster::replaceItems(members::defaultCaptions(),
                                                                    data::memberTable().fieldNames()),
                                  {}, [] {});
         }},
        {"caption names", [](Program &) {
             // New captions are accepted and dropped, so nothing outside the window changes.
             return new frmChangeLbl(members::defaultCaptions(), [](const members::Captions &) {});
         }},
        {"zip change", [](Program &p) {
             // Slot 3 is filled beforehand, so the window finds an address when it reads the box.
             p.boxes[3] = QStringLiteral("서울특별시 강남구 시험로 10");
             // The callbacks hold a reference to the Program and index its boxes unchecked, so an
             // index must lie in 0 to 33 and the Program must still exist whenever the window
             // calls them.
             return new frmChangeZip(p.g.p.state, QStringLiteral("0"), frmChangeZip::Screen{
                 [&p](int i) { return p.boxes[size_t(i)]; },
                 [&p](int i, const QString &t) { p.boxes[size_t(i)] = t; }});
         }},
        {"send results", sendResults},
        {"aligo key", [](Program &) {
             auto *w = new sms::xFrmAligo(SmsSettings(), [](const QUrl &) { return true; });
             w->prepare(QStringLiteral("myid"), QStringLiteral("abcd********************"));
             return w;
         }},
        {"print preview", printPreview},
        {"empty print preview", printWindow(0, [](Program &p) { return new print::FrmBomPrn(p.g.p.state, p.run); })},
        {"duplicates", [](Program &p) {
             // Two members of one name, listed side by side.
             p.g.p.state.gdbMember = rosterfixture::createMemberFile(p.g.p);
             // Members 1 and 2 are both 김철수 and member 3 is 이영희. The address is the same for all
             // three, so only a search on field 1 tells the third apart.
             for (int i = 1; i <= 3; ++i)
                 rosterfixture::addMember(*p.g.p.state.gdbMember, i,
                                          {{1, i == 3 ? QStringLiteral("이영희") : QStringLiteral("김철수")},
                                           {3, QStringLiteral("서울 종로구")}});
             // The search has to run first and on the same field number as the window. Its outcome
             // reaches the window through the state, as nothing is returned to it here.
             roster::searchDuplicates(p.g.p.state, 1);
             return new frmDouble(p.g.p.state, 1);
         }},
        {"complex search", [](Program &p) {
             return new frmFindComplex(p.g.p.state, members::defaultCaptions(), data::memberTable().fieldNames());
         }},
        {"record range", [](Program &p) { return new frmSelectTm(p.g.p.home(), 120); }},
        {"schedule find", [](Program &) { return new frmPlanFind(QStringLiteral("내용"), 1, true); }},
        {"member photo", photo},
        {"dialler", [](Program &p) {
             // The window gets the real function for opening a port but an empty list of port
             // names, so what it offers does not depend on the machine.
             return new FrmDialler(p.g.p.home(), QStringLiteral("02-123-4567"), QStringLiteral("홍길동"),
                                   QStringLiteral("02"), &dialler::openSerialPort, [] { return QStringList(); });
         }},
        {"remote support", [](Program &) { return new frmWebRemote(QStringLiteral("https://127.0.0.1/"), opened); }},
        {"social sign-in wait", [](Program &) {
             auto *w = new SocialWaitBox(nullptr, [] {});
             w->showFor(QUrl(QStringLiteral("https://127.0.0.1/oauth/start?state=abc")), false);
             return w;
         }},
        {"busy", [](Program &) {
             auto *w = new frmMsg;
             w->DisplayWithDoEvents(QStringLiteral("자료를 점검하고 있습니다..."));
             return w;
         }},
        {"message credit", [](Program &p) {
             return new sms::frmWeb(QStringLiteral("https://127.0.0.1/"), p.session, SmsSettings(), opened);
         }},
        {"printer offset", [](Program &p) {
             // QMarginsF takes left, top, right and bottom, so 12.5 is the bottom margin.
             return new print::PrinterOffsetWindow(p.g.p.config(), QStringLiteral("LQ-2550"), QMarginsF(3, 4, 3, 12.5));
         }},
        {"continuous postcards", printWindow(11, [](Program &p) {
             // The postcards and the labels share this window class; the sheet description and the
             // run's kind, 11 or 14, set them apart.
             return new print::FrmContinuousSheet(p.g.p.state, p.run, print::postcardSheet(), member());
         })},
        {"continuous labels", printWindow(14, [](Program &p) {
             return new print::FrmContinuousSheet(p.g.p.state, p.run, print::labelSheet(), member());
         })},
        {"text report", [](Program &) {
             return new TextViewer(QStringLiteral("결과"), QStringLiteral("전체 120건 중 118건을 옮겼습니다.\n"
                                                                      "주소가 없는 2건은 옮기지 않았습니다."));
         }},
    };
    return table;
}

} // namespace windowtable
