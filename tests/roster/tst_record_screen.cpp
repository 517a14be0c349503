// The record display over the member list of a small member file: moving through it, the selection's rules and
// commands, and the flags written for the user's changes only.
#include "roster/record_screen.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "members/member_list.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtTest>

using namespace roster;
using namespace members;

namespace {

struct Screen {
    TempProgram tp;
    std::shared_ptr<db::Database> file;
    MemberListModel list;
    std::unique_ptr<RecordScreen> screen;
    QString path;

    // Five members in name order 가..마 with these 입력일시 values and e-mail addresses.
    Screen()
    {
        path = tp.home() + "Member.mdb";
        file = data::createMemberFile(path);
        const QVariantList print{"0", "1", QVariant(), "", "0"};
        const QStringList names{"가", "나", "다", "라", "마"};
        const QStringList mails{"a@x.kr", "", "no address", "d@x.kr", "e@x.kr"};
        for (int i = 0; i < 5; ++i) {
            const qint64 key = fixture::addMember(*file, {{"성명", names[i]}, {"입력일시", print[i]},
                                                          {"이메일", mails[i]}, {"전화2", QVariant()}});
            fixture::addDues(*file, key, 2024, i, 1000 * (i + 1), 0, "");
        }
        list.refresh(file, ListFilter{}, "Order By 성명");
        tp.state.gsDbName = "Member.mdb";
        screen = std::make_unique<RecordScreen>(tp.state, list);
        screen->workYear = 2024;
    }
    QByteArray digest()
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
};

} // namespace

class TestRecordScreen : public QObject {
    Q_OBJECT
private slots:
    void movingThroughTheList()
    {
        Screen s;
        const QByteArray before = s.digest();
        ShownRecord r = s.screen->reposition(0);
        QCOMPARE(int(r.action), int(DisplayAction::Full));
        QCOMPARE(r.view.txtData[1], QString("가"));
        QCOMPARE(r.view.txtData[11], QString());   // Null shown empty
        QCOMPARE(r.dues.months[0].amount, QString("1,000"));
        QCOMPARE(r.dues.misu, QString("미수금 1,000 원"));
        QVERIFY(!r.photo.hasPhoto);
        QCOMPARE(r.lblCount, QString("현위치/총인원 : 1/5"));
        QCOMPARE(r.lblSelCount, QString("선 택 : 1"));

        r = s.screen->reposition(2);   // a single selected row follows
        QCOMPARE(r.view.txtData[1], QString("다"));
        QCOMPARE(r.dues.months[2].amount, QString("3,000"));
        QCOMPARE(s.screen->selection().items(), QVector<int>({2}));
        QCOMPARE(r.lblCount, QString("현위치/총인원 : 3/5"));

        s.screen->selection().add(4);
        s.screen->selection().add(0);
        r = s.screen->reposition(3);   // a block stays
        QCOMPARE(s.screen->selection().items(), QVector<int>({2, 4, 0}));
        QCOMPARE(r.lblSelCount, QString("선 택 : 3"));

        for (int row = 0; row < 5; ++row)
            s.screen->reposition(row);
        s.file->close();
        QCOMPARE(s.digest(), before);   // showing members wrote nothing
    }

    void busyAndEmpty()
    {
        Screen s;
        s.tp.state.gbBusy = true;
        ShownRecord r = s.screen->reposition(4);
        QCOMPARE(int(r.action), int(DisplayAction::CountersOnly));
        QVERIFY(r.view.txtData[1].isEmpty());
        QCOMPARE(r.lblCount, QString("현위치/총인원 : 5/5"));
        s.tp.state.gbBusy = false;

        s.list.refresh(s.file, [] {
            ListFilter f;
            f.where[0] = " where 성명 = ?";
            f.params[0] = {"없는 이름"};
            return f;
        }(), "Order By 성명");
        r = s.screen->reposition(-1);
        QCOMPARE(int(r.action), int(DisplayAction::Clear));
        QCOMPARE(r.lblCount, QString("현위치/총인원 : 0/0"));
        QCOMPARE(r.lblSelCount, QString("선 택 : 0"));
        s.screen->addNewVisible = false;
        QCOMPARE(int(s.screen->reposition(-1).action), int(DisplayAction::Nothing));
    }

    void selectAllAndRange()
    {
        Screen s;
        // 다 has a Null 입력일시: read as "", it is selected as it is printed; only 나 ("1") is left out.
        QCOMPARE(s.screen->selectAll(false), 0);
        QCOMPARE(s.screen->selection().items(), QVector<int>({0, 2, 3, 4}));
        QCOMPARE(s.screen->selectAll(true), 0);
        QCOMPARE(s.screen->selection().count(), 5);
        QCOMPARE(s.screen->selectRange("2", "4", false), 2);
        QCOMPARE(s.screen->selection().items(), QVector<int>({2, 3}));
        QCOMPARE(s.screen->selectRange("", "", false), -1);   // cancelled: unchanged
        QCOMPARE(s.screen->selection().items(), QVector<int>({2, 3}));
    }

    void oneSelectionForGridAndDisplay()
    {
        // What the grid selects is what the display's commands walk, and the other way round.
        Screen s;
        s.list.select(4);
        s.list.select(0);
        QCOMPARE(s.screen->selection().items(), QVector<int>({4, 0}));
        QCOMPARE(s.screen->reposition(2).lblSelCount, QString("선 택 : 2"));   // a block survives moving
        QCOMPARE(s.screen->selectRange("4", "2", false), 3);   // the range starts at its first position
        QCOMPARE(s.list.selectedRows(), QList<int>({3}));
        QVERIFY(!s.list.isSelected(4));
        s.list.deselect(3);
        QCOMPARE(s.screen->selection().count(), 0);
        QCOMPARE(s.screen->selectAll(false), 0);
        s.list.select(1);   // a member left out of printing, added by hand, joins the run in list order
        QCOMPARE(s.list.selectedRows(), QList<int>({0, 1, 2, 3, 4}));
        s.list.refresh(s.file, ListFilter{}, "Order By 성명 Desc");
        QVERIFY(s.screen->selection().isEmpty());   // a new list, a new selection
    }

    void mailToTheSelection()
    {
        Screen s;
        DialogAnswers answers;
        QList<QUrl> opened;
        const auto open = [&](const QUrl &u) {
            opened << u;
            return true;
        };
        s.screen->selection().add(4);
        s.screen->selection().add(1);
        s.screen->selection().add(0);
        QVERIFY(s.screen->mail(open));
        QCOMPARE(opened.value(0).toString(QUrl::FullyEncoded), QString("mailto:e@x.kr,a@x.kr"));
        s.screen->selection().clear();
        s.screen->selection().add(2);
        QVERIFY(!s.screen->mail(open));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(answers.prompts.size(), 1);
    }

    void flagsForUserChangesOnly()
    {
        Screen s;
        const FlagContext active{true, false, s.list.count(), false};
        {
            RecordFlags::DisplayScope shown(s.screen->flags());
            QVERIFY(!s.screen->flagChanged(FlagControl::xChkPrint, true, 0, active));
        }
        QCOMPARE(s.list.text(0, RecordFieldIndex::standard().입력일시), QString("0"));
        QVERIFY(s.screen->flagChanged(FlagControl::xChkPrint, true, 0, active));
        QCOMPARE(s.list.text(0, RecordFieldIndex::standard().입력일시), QString("1"));
        QCOMPARE(s.screen->reposition(0).view.xChkPrint, true);
        QVERIFY(!s.screen->flagChanged(FlagControl::ChkAdd, true, 0, {true, false, 5, true}));   // new member
    }

    // With what the screen read of the member: another copy's change of the flag's field, or its deletion of the
    // member, is refused with the member's name and the field's caption, and nothing is written.
    void flagRefusalNamesTheMember()
    {
        Screen s;
        const FlagContext active{true, false, s.list.count(), false};
        LoadedMember loaded;
        loaded.codeman = s.list.keyAt(0);
        loaded.row = s.list.record(0);
        loaded.form.txtData[data::member::Name] = QStringLiteral("가");
        auto other = db::Database::open(s.path);
        other->execute(QStringLiteral("update [회원명부] set 입력일시 = '1' where codeman = ?"), {loaded.codeman});
        FlagChange c = s.screen->flagChanged(FlagControl::xChkPrint, false, 0, active, {}, &loaded);
        QVERIFY(!c);
        QCOMPARE(c.refusal, QStringLiteral("다른 사용자가 가 회원의 제외를 먼저 고쳤습니다. 저장하지 않았습니다. "
                                           "지금 저장된 내용을 다시 보여 드립니다."));
        QCOMPARE(s.list.text(0, RecordFieldIndex::standard().입력일시), QString("1"));

        other->execute(QStringLiteral("delete from [회원명부] where codeman = ?"), {loaded.codeman});
        c = s.screen->flagChanged(FlagControl::ChkAdd, true, 0, active, {}, &loaded);
        QVERIFY(!c);
        QCOMPARE(c.refusal, QStringLiteral("다른 사용자가 가 회원을 삭제했습니다. 저장하지 않았습니다."));
        QCOMPARE(other->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(), 4);
    }
};

QTEST_GUILESS_MAIN(TestRecordScreen)
#include "tst_record_screen.moc"
