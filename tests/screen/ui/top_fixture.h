#pragma once
// The main member screen's window tests: a member file of three members, the screen shown to its first
// activation, the names its list shows and the lines of a file the screen writes.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"
#include "platform/app_error.h"
#include "common/app_state.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "members/member_list.h"
#include "screen/screen_commands.h"
#include "members/message_recipients.h"
#include "roster/ui/field_box.h"
#include "roster/ui/frm_change_lbl.h"
#include "roster/ui/frm_select_tm.h"
#include "screen/ui/frm_top.h"
#include "screen/ui/screen_captions.h"
#include "screen/ui/link_commands.h"
#include "screen/ui/member_commands.h"
#include "roster/ui/member_panel.h"
#include "screen/ui/list_panel.h"
#include "screen/ui/screen_menus.h"
#include "print/ui/frm_print.h"
#include "print/ui/print_dispatch.h"
#include "shell/ui/main_form.h"
#include "support/db_faults.h"
#include "support/dialog_answers.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace screen;
using namespace members;

// A program folder whose default member file holds three members.
inline void threeMembers(TempProgram &p)
{
    auto d = rosterfixture::createMemberFile(p);
    rosterfixture::addMember(*d, 1001, {{1, QStringLiteral("나회원")}, {3, QStringLiteral("서울 다")},
                                        {10, QStringLiteral("02-2")}, {14, QStringLiteral("010-1111-2222")}});
    rosterfixture::addMember(*d, 1002, {{1, QStringLiteral("가회원")}, {3, QStringLiteral("서울 가")},
                                        {10, QStringLiteral("02-1")}, {14, QStringLiteral("02-333-4444")}});
    rosterfixture::addMember(*d, 1003, {{1, QStringLiteral("다회원")}, {3, QStringLiteral("서울 나")},
                                        {10, QStringLiteral("02-3")}, {14, QStringLiteral("01-9")}});
    d->execute(QStringLiteral("insert into Code_T (KuB, NaeY) values (3, ?)"), {QStringLiteral("형")});
    d->execute(QStringLiteral("insert into Code_T (KuB, NaeY) values (3, ?)"), {QStringLiteral("형")});
    d->execute(QStringLiteral("insert into Code_T (KuB, NaeY) values (10, ?)"), {QStringLiteral("10")});
    d->execute(QStringLiteral("insert into Code_T (KuB, NaeY) values (10, ?)"), {QStringLiteral("2")});
}

// Shows the screen and waits for its first activation.
inline void showActivated(frmTop &top)
{
    top.resize(top.minimumSize());
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    QTRY_VERIFY(top.screen().activated());
}

inline QStringList names(const frmTop &top)
{
    QStringList out;
    for (int r = 0; r < top.screen().list().count(); ++r)
        out << top.screen().list().text(r, data::member::Name);
    return out;
}

inline QStringList fileLines(const TempProgram &p, const QString &relative)
{
    return codec::fromAnsi(p.readFile(relative)).split(QStringLiteral("\r\n"));
}

inline QAction *optionItem(frmTop &top, FieldOption kind, int position)
{
    return top.parts().screenMenus->optionMenus[int(kind)][position];
}

// Runs `act` on the modal window that the next call opens, once it is shown.
template <class Window> inline void onModal(std::function<void(Window &)> act)
{
    QTimer::singleShot(0, [act] {
        auto *w = qobject_cast<Window *>(QApplication::activeModalWidget());
        QVERIFY(w);
        act(*w);
    });
}
