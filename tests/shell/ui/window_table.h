#pragma once
// The windows a user opens, each built on a temporary program folder as a test or a look at it needs: the window
// tests walk them, show_windows opens one of them to be looked at.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"
#include "addresses/ui/frm_zip_edit.h"
#include "addresses/zip_file.h"
#include "books/ui/frm_mon.h"
#include "common/ui/frm_small_find.h"
#include "data/ui/frm_add_ok.h"
#include "data/member_schema.h"
#include "books/ui/frm_plan.h"
#include "books/ui/frm_tcust.h"
#include "dues/ui/frm_find_mon.h"
#include "giro/ui/frm_ravo.h"
#include "giro/giro_layout.h"
#include "print/ui/address_settings_dialogs.h"
#include "print/ui/frm_envelope.h"
#include "print/ui/frm_pdiary.h"
#include "print/ui/frm_post.h"
#include "print/ui/frm_plabel_a4.h"
#include "print/ui/frm_print.h"
#include "print/ui/frm_prn_opt.h"
#include "print/ui/frm_tak.h"
#include "members/field_captions.h"
#include "roster/ui/frm_double_input.h"
#include "screen/ui/frm_top.h"
#include "roster/ui/search_dialogs.h"
#include "shell/ui/about_form.h"
#include "shell/ui/jido_form.h"
#include "shell/ui/login_form.h"
#include "shell/ui/main_form.h"
#include "shell/ui/user_form.h"
#include "sms/ui/frm_sms.h"
#include "support/fake_secret_store.h"

#include <QDate>
#include <QList>
#include <QSize>
#include <functional>
#include <memory>
#include <utility>

namespace windowtable {

// What a window manager adds round a window: a title bar and thin borders.
constexpr int kTitleBar = 30;
constexpr int kBorder = 4;
inline const QSize kScreen(1366, 768);

inline void members(TempProgram &p, int count)
{
    auto d = rosterfixture::createMemberFile(p);
    for (int i = 1; i <= count; ++i)
        rosterfixture::addMember(*d, i, {{1, QStringLiteral("회원%1").arg(i)}});
}

inline members::RecordView member()
{
    members::RecordView m;
    m.txtData[1] = QStringLiteral("홍길동");
    m.txtData[3] = QStringLiteral("서울 종로구");
    m.txtData[5] = QStringLiteral("03000");
    return m;
}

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
    print::PrintRun run;
    QDate lastSaved;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<MainForm> frame;
};

using Build = std::function<QWidget *(Program &)>;

inline void memberFile(Program &p)
{
    p.g.p.state.gdbMember = data::createMemberFile(p.g.p.home() + QStringLiteral("Member.mdb"));
}

// The member screen in the frame, maximised on the screen (its client area less a title bar).
inline QWidget *memberScreen(Program &p)
{
    members(p.g.p, 3);
    // An association the rules give the certificate button (납입증명서인쇄) to.
    p.g.p.state.gsUser[0] = QStringLiteral("서울 Corvella 동문회");
    p.frame = std::make_unique<MainForm>(p.g.p.state);
    auto *top = new frmTop(p.g.p.state, p.frame.get());
    if (!top->Form_Load())
        return nullptr;
    p.frame->setMemberScreen(top);
    p.frame->setWindowState(Qt::WindowNoState);
    p.frame->resize(kScreen - QSize(2 * kBorder, kTitleBar + kBorder));
    return p.frame.release();
}

template <class W, class... A> Build plain(A... args)
{
    return [=](Program &p) -> QWidget * { return new W(p.g.p.state, args...); };
}

inline Build printWindow(int kind, const std::function<QWidget *(Program &)> &make)
{
    return [=](Program &p) {
        p.run = runOf(kind);
        return make(p);
    };
}

inline Build envelope(int kind)
{
    return printWindow(kind, [](Program &p) { return new print::FrmEnvelope(p.g.p.state, p.run, member(), 3); });
}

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
             w->setRecipients({{QStringLiteral("홍길동     010-1234-5678"), QStringLiteral("김철수     01098765432"),
                                QStringLiteral("이영희     010-5555-6666")},
                               {1, 2, 3}});
             return w;
         }},
        {"zip editor", [](Program &p) {
             p.g.p.state.gdbZip = db::Database::create(p.g.p.home() + addresses::kZipFileName, addresses::kZipKind,
                                                       {addresses::addrTable(), addresses::jbCodeTable()});
             return new frmZipEdit(p.g.p.state);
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
    };
    return table;
}

} // namespace windowtable
