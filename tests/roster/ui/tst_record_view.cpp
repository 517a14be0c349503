// The record display bound to its widgets: moving through a small member list fills every box, the months and the
// arrears; flags are written for the user's changes only; photos are added and removed; browsing leaves the
// member file's bytes as they were, and the save's Null repair writes "".
#include "roster/ui/record_view.h"
#include "platform/app_error.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "members/member_list.h"
#include "members/record_codes.h"
#include "roster/ui/photos_box.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using members::MemberListModel;

namespace {

QString fieldName(int position) { return data::memberTable().field(position).name; }

// A distinct text for every screen field of the first member; 25 and 32 select the second option.
QString fullValue(int position)
{
    if (position == 1)
        return QStringLiteral("가나다");
    if (position == 25 || position == 32)
        return QStringLiteral("1");
    return QStringLiteral("값%1").arg(position);
}

struct Screen {
    TempProgram tp;
    DialogAnswers answers;
    QString path;
    std::shared_ptr<db::Database> file;
    MemberListModel list;
    QWidget host;
    RecordView::Boxes boxes;
    std::unique_ptr<RecordView> view;
    qint64 a = 0, b = 0, c = 0;   // in list order (by name)
    QList<int> wanted;            // rows the commands asked the grid to make current
    QList<QUrl> opened;

    // A: every field set, all flags at their second value, dues of two years. B: Nulls in 전화2 and 메모2, no
    // dues. C: unpaid dues of an earlier year only.
    explicit Screen(bool withMembers = true)
    {
        path = tp.home() + "Member.mdb";
        file = data::createMemberFile(path);
        tp.state.gsDbName = "Member.mdb";
        if (withMembers) {
            fixture::Fields fa;
            for (int i = 0; i < members::kScreenFields; ++i)
                fa << qMakePair(fieldName(i), QVariant(fullValue(i)));
            fa << qMakePair(QString("메모1"), QVariant("인물 메모")) << qMakePair(QString("메모2"), QVariant("기타"))
               << qMakePair(QString("입력일시"), QVariant("1")) << qMakePair(QString("분기구분"), QVariant("1"))
               << qMakePair(QString("납입유무"), QVariant("2")) << qMakePair(QString("가입년월일"), QVariant("2"))
               << qMakePair(QString("인쇄추가"), QVariant("1")) << qMakePair(QString("배달장소"), QVariant("1"));
            a = fixture::addMember(*file, fa);
            fixture::addDues(*file, a, 2024, 0, 12000, 1, "2024-01-05");
            fixture::addDues(*file, a, 2024, 3, 0, 1, "2024-04-01");
            fixture::addDues(*file, a, 2024, 5, 5000, 0, "");
            fixture::addDues(*file, a, 2023, 2, 3000, 0, "");
            fixture::addDues(*file, a, 2024, 12, 9999, 0, "");   // not a month: no arrears
            b = fixture::addMember(*file, {{"성명", "나"}, {"전화2", QVariant()}, {"메모2", QVariant()},
                                           {"입력일시", "0"}, {"이메일", "b@x.kr"}});
            c = fixture::addMember(*file, {{"성명", "다"}, {"입력일시", "0"}, {"이메일", "c@x.kr"}});
            fixture::addDues(*file, c, 2022, 7, 2000, 0, "");
        }
        list.refresh(file, members::ListFilter{}, "Order By 성명");
        for (int i = 0; i < members::kScreenFields; ++i)
            boxes.txtData[i] = new QLineEdit(&host);
        for (int k = 0; k < members::kCodeKinds; ++k) {
            boxes.codeBoxes[k] = new QComboBox(&host);
            boxes.codeBoxes[k]->setEditable(true);
        }
        boxes.lblDDD = new QLabel("02", &host);
        boxes.lblHelp = new QLabel(&host);
        view = std::make_unique<RecordView>(tp.state, list, boxes, &host);
        view->openUrl = [this](const QUrl &u) {
            opened << u;
            return true;
        };
        QObject::connect(view.get(), &RecordView::currentRowWanted, [this](int row) {
            wanted << row;
            view->showRow(row);
        });
        view->setWorkYear(2024);
    }
    QByteArray digest() const
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    QVariant stored(qint64 key, const QString &field) const
    {
        return file->scalar(QString("select %1 from [회원명부] where codeman = ?").arg(db::quoteId(field)), {key});
    }
    QString txt(int i) const { return boxes.txtData[i]->text(); }
    bool shown(QWidget *w) const { return w->isVisibleTo(view->photo); }
};

} // namespace

class TestRecordView : public QObject {
    Q_OBJECT
private slots:
    void browsingFillsEveryBoxAndWritesNothing()
    {
        Screen s;
        const QByteArray before = s.digest();
        RecordView &v = *s.view;

        v.showRow(0);
        for (int i = 0; i < members::kScreenFields; ++i) {
            QCOMPARE(s.txt(i), fullValue(i));
            if (i >= 1)
                QCOMPARE(s.boxes.txtData[i]->property("Tag").toString(), fullValue(i));
        }
        QVERIFY(!s.boxes.txtData[0]->property("Tag").isValid());   // the grade box's tag is never set
        for (const members::CodeBox &box : members::codeBoxes())
            QCOMPARE(s.boxes.codeBoxes[box.kind]->currentText(), fullValue(box.position));
        QVERIFY(s.boxes.lblDDD->text().isEmpty());
        QVERIFY(v.xOptSungB[1]->isChecked());
        QVERIFY(v.xOptSuS[1]->isChecked());
        QCOMPARE(v.RtxtData[0]->toPlainText(), QString("인물 메모"));
        QCOMPARE(v.RtxtData[1]->property("Tag").toString(), QString("기타"));
        QVERIFY(v.xChkPrint->isChecked());
        QVERIFY(v.ChkAdd->isChecked());
        QVERIFY(v.xOptYangEum[1]->isChecked());
        QVERIFY(v.OptKum[1]->isChecked());
        QVERIFY(v.xOptSunNap[1]->isChecked());
        QVERIFY(v.OptWhere[1]->isChecked());
        QCOMPARE(v.xtxtDon[0]->text(), QString("12,000"));
        QCOMPARE(v.xTxtDate[0]->text(), QString("2024-01-05"));
        QVERIFY(v.xCheckNap[0]->isChecked());
        QCOMPARE(v.xtxtDon[3]->text(), QString());   // paid with amount 0: empty, ticked
        QVERIFY(v.xCheckNap[3]->isChecked());
        QCOMPARE(v.xtxtDon[5]->text(), QString("5,000"));
        QVERIFY(!v.xCheckNap[5]->isChecked());
        QCOMPARE(v.xtxtDon[2]->text(), QString());   // 2023's row is not of the working year
        QCOMPARE(v.gLblMisu->text(), QString("미수금 8,000 원"));
        QCOMPARE(v.lblCount->text(), QString("현위치/총인원 : 1/3"));
        QCOMPARE(v.lblSelCount->text(), QString("선 택 : 1"));
        QVERIFY(!v.mbNapBusy);

        v.showRow(1);   // nothing of the member before stays
        QCOMPARE(s.txt(1), QString("나"));
        for (int i : {0, 2, 11, 17, 25, 33})
            QCOMPARE(s.txt(i), QString());   // 전화2 is Null: shown empty
        QCOMPARE(s.boxes.codeBoxes[members::codeBoxAt(17)->kind]->currentText(), QString());
        QVERIFY(v.xOptSungB[0]->isChecked());
        QCOMPARE(v.RtxtData[1]->toPlainText(), QString());
        QVERIFY(!v.xChkPrint->isChecked());
        QVERIFY(!v.ChkAdd->isChecked());
        QVERIFY(v.OptKum[0]->isChecked());
        QVERIFY(v.OptWhere[0]->isChecked());
        for (int m = 0; m < 12; ++m) {
            QCOMPARE(v.xtxtDon[m]->text(), QString());
            QCOMPARE(v.xTxtDate[m]->text(), QString());
            QVERIFY(!v.xCheckNap[m]->isChecked());
        }
        QCOMPARE(v.gLblMisu->text(), QString("미수금 없음"));
        QCOMPARE(v.lblCount->text(), QString("현위치/총인원 : 2/3"));
        QCOMPARE(v.lblSelCount->text(), QString("선 택 : 1"));   // the single selected row followed

        v.showRow(2);   // arrears of an earlier year, nothing in the working year
        QCOMPARE(v.gLblMisu->text(), QString("미수금 2,000 원"));
        QCOMPARE(v.xtxtDon[7]->text(), QString());

        v.showMember(s.a);
        v.setWorkYear(2023);
        QCOMPARE(v.xtxtDon[2]->text(), QString("3,000"));
        QCOMPARE(v.xtxtDon[0]->text(), QString());

        QVERIFY(s.stored(s.b, "전화2").isNull());   // still Null: showing repairs nothing
        QCOMPARE(s.digest(), before);
    }

    void dataRefreshMovesTheList()
    {
        Screen s;
        RecordView &v = *s.view;
        v.DataRefresh(0);
        QCOMPARE(v.lblCount->text(), QString("현위치/총인원 : 1/3"));
        QCOMPARE(s.txt(1), QString("가나다"));
        v.DataRefresh(1.6);
        QCOMPARE(v.currentRow(), 2);
        QCOMPARE(s.wanted, QList<int>({0, 2}));
        QVERIFY_THROWS_EXCEPTION(AppError, v.DataRefresh(3));
        QCOMPARE(v.currentRow(), 2);
        // With no grid that follows, the display shows the row itself.
        QObject::disconnect(&v, &RecordView::currentRowWanted, nullptr, nullptr);
        v.DataRefresh(0);
        QCOMPARE(v.currentRow(), 0);
        QCOMPARE(v.lblCount->text(), QString("현위치/총인원 : 1/3"));
    }

    void optionGroups_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("option");
        QTest::newRow("배달장소 empty: 회사") << "배달장소" << QVariant("") << "OptWhere_0";
        QTest::newRow("배달장소 0: 회사") << "배달장소" << QVariant("0") << "OptWhere_0";
        QTest::newRow("배달장소 Null: 회사") << "배달장소" << QVariant() << "OptWhere_0";
        QTest::newRow("배달장소 1: 자택") << "배달장소" << QVariant("1") << "OptWhere_1";
        QTest::newRow("분기구분 empty: 양") << "분기구분" << QVariant("") << "xOptYangEum_0";
        QTest::newRow("납입유무 1: 일반") << "납입유무" << QVariant("1") << "OptKum_0";
        QTest::newRow("납입유무 empty: 일반") << "납입유무" << QVariant("") << "OptKum_0";
        QTest::newRow("가입년월일 1: 선납") << "가입년월일" << QVariant("1") << "xOptSunNap_0";
        QTest::newRow("성별 3: 남") << fieldName(25) << QVariant("3") << "xOptSungB_0";
        QTest::newRow("수신성명 empty: 성명") << fieldName(32) << QVariant("") << "xOptSuS_0";
    }
    void optionGroups()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, option);
        Screen s(false);
        // The member shown before has every group at its second option, so a stale option shows.
        fixture::Fields all{{"성명", "가"}, {"배달장소", "1"}, {"분기구분", "1"}, {"납입유무", "2"},
                            {"가입년월일", "2"}, {fieldName(25), "1"}, {fieldName(32), "1"}};
        fixture::addMember(*s.file, all);
        fixture::addMember(*s.file, {{"성명", "나"}, {field, value}});
        s.list.refresh(s.file, members::ListFilter{}, "Order By 성명");
        s.view->showRow(0);
        s.view->showRow(1);
        auto *radio = s.view->panel()->findChild<QRadioButton *>(option);
        QVERIFY(radio);
        QVERIFY(radio->isChecked());
    }

    void flagsAreWrittenOnlyOnTheUsersChange()
    {
        Screen s;
        RecordView &v = *s.view;
        v.showRow(0);
        v.showRow(1);
        v.showRow(0);
        QCOMPARE(s.stored(s.a, "입력일시").toString(), QString("1"));
        QCOMPARE(s.stored(s.b, "입력일시").toString(), QString("0"));

        v.xChkPrint->click();
        QCOMPARE(s.stored(s.a, "입력일시").toString(), QString("0"));
        v.ChkAdd->click();
        QCOMPARE(s.stored(s.a, "인쇄추가").toString(), QString("0"));
        s.boxes.txtData[3]->setText("새 회사 주소");   // typed, not saved
        v.OptWhere[0]->click();
        QCOMPARE(s.stored(s.a, "배달장소").toString(), QString("0"));
        QCOMPARE(s.stored(s.a, "주소11").toString(), QString("새 회사 주소"));
        QCOMPARE(s.stored(s.a, "주소12").toString(), fullValue(4));
        QCOMPARE(s.stored(s.b, "배달장소").toString(), QString());   // only the current member

        // The next display shows what was written, and writes nothing itself.
        v.showRow(1);
        v.showRow(0);
        QVERIFY(!v.xChkPrint->isChecked());
        QVERIFY(v.OptWhere[0]->isChecked());

        const QByteArray before = s.digest();
        v.activated = [] { return false; };   // before the first activation
        v.xChkPrint->click();
        v.activated = [] { return true; };
        v.setAddNewVisible(false);   // a new member is being entered: its save stores the flags
        v.ChkAdd->click();
        v.OptWhere[1]->click();
        QCOMPARE(s.digest(), before);
        QCOMPARE(s.stored(s.a, "입력일시").toString(), QString("0"));
        QCOMPARE(s.stored(s.a, "배달장소").toString(), QString("0"));

        QEvent enter(QEvent::Enter);   // the mouse over the company box explains it
        QCoreApplication::sendEvent(v.ChkAdd, &enter);
        QCOMPARE(s.boxes.lblHelp->text(), QString("회사명이 주소두번째 줄에 인쇄됨"));

        // The gender option stands for its field box.
        v.setAddNewVisible(true);
        v.xOptSungB[0]->click();
        QCOMPARE(s.txt(25), QString("0"));
        QCOMPARE(s.digest(), before);
    }

    void photosAddedAndRemoved()
    {
        Screen s;
        RecordView &v = *s.view;
        // A PNG picked under a .jpg name: the photo is told by its content.
        const QString picked = s.tp.writeFile("그림/얼굴.jpg", {});
        QImage face(12, 8, QImage::Format_RGB32);
        face.fill(Qt::blue);
        QVERIFY(face.save(picked, "PNG"));
        v.photo->setPicker([&](QWidget *, const QString &) { return picked; });
        const QString stored = s.tp.home() + QString("사진/Member%1_0").arg(s.a);

        v.showRow(0);
        QVERIFY(s.shown(v.photo->gLblPhoto));
        QVERIFY(!s.shown(v.photo->cmdPDel));
        v.photo->gLblPhoto_Click();
        QVERIFY(QFile::exists(stored));
        QVERIFY(!s.shown(v.photo->gLblPhoto));
        QVERIFY(s.shown(v.photo->cmdPDel));
        QVERIFY(!v.photo->gimgPhoto->pixmap().isNull());

        v.showRow(1);   // another member: no photo
        QVERIFY(s.shown(v.photo->gLblPhoto));
        QVERIFY(!s.shown(v.photo->cmdPDel));
        QVERIFY(v.photo->gimgPhoto->pixmap().isNull());
        v.showRow(0);
        QVERIFY(v.photo->hasPhoto());
        QVERIFY(s.shown(v.photo->cmdPDel));

        s.answers.answer(vbNo);
        v.photo->cmdPDel->click();
        QVERIFY(QFile::exists(stored));
        s.answers.answer(vbYes);
        v.photo->cmdPDel->click();
        QVERIFY(!QFile::exists(stored));
        QVERIFY(s.shown(v.photo->gLblPhoto));
        QVERIFY(!s.shown(v.photo->cmdPDel));

        // A new member on the screen: no photo is added.
        v.setAddNewVisible(false);
        s.answers.answer(vbOK);
        v.photo->gLblPhoto_Click();
        QVERIFY(!QFile::exists(stored));
        QCOMPARE(s.answers.unanswered, 0);
    }

    void emptyListClearsTheScreen()
    {
        Screen s(false);
        RecordView &v = *s.view;
        for (int i = 0; i < members::kScreenFields; ++i)
            s.boxes.txtData[i]->setText("남은 값");
        s.boxes.txtData[19]->setText("2기");
        v.RtxtData[0]->setPlainText("메모");
        v.xChkPrint->setChecked(true);
        v.OptKum[1]->setChecked(true);
        v.xOptSungB[1]->setChecked(true);
        v.xtxtDon[4]->setText("1,000");

        v.setAddNewVisible(false);   // a new member being entered: the screen keeps it
        v.showRow(-1);
        QCOMPARE(s.txt(2), QString("남은 값"));

        v.setAddNewVisible(true);
        v.showRow(-1);
        for (int i = 0; i < members::kScreenFields; ++i)
            if (i != 19)
                QCOMPARE(s.txt(i), QString());
        QCOMPARE(s.txt(19), QString("2기"));
        QCOMPARE(s.boxes.txtData[19]->property("Tag").toString(), QString("2기"));
        QCOMPARE(v.RtxtData[0]->toPlainText(), QString());
        QCOMPARE(v.xtxtDon[4]->text(), QString());
        QVERIFY(v.ChkAdd->isChecked());
        QVERIFY(v.OptKum[0]->isChecked());
        QVERIFY(!v.xChkPrint->isChecked());
        QVERIFY(v.xOptSungB[1]->isChecked());   // left alone
        QCOMPARE(v.lblCount->text(), QString("현위치/총인원 : 0/0"));
        QCOMPARE(v.lblSelCount->text(), QString("선 택 : 0"));
        QVERIFY(v.msClearing.isEmpty());
    }

    void nullsAreRepairedWhenTheRecordIsSaved()
    {
        Screen s;
        RecordView &v = *s.view;
        v.showRow(1);
        v.showRow(1);
        QVERIFY(s.stored(s.b, "전화2").isNull());
        QVERIFY(s.stored(s.b, "메모2").isNull());
        QCOMPARE(v.repairNulls(), 2);
        QCOMPARE(s.stored(s.b, "전화2"), QVariant(QString("")));
        QCOMPARE(s.stored(s.b, "메모2"), QVariant(QString("")));
        QVERIFY(!s.tp.state.gbBusy);
        QCOMPARE(v.repairNulls(), 0);
        const QByteArray before = s.digest();
        v.showRow(1);
        QCOMPARE(s.digest(), before);
    }

    void selectionCommands()
    {
        Screen s;
        RecordView &v = *s.view;
        QSignalSpy changed(&*s.view, &RecordView::selectionChanged);
        v.showRow(0);

        v.cmdAllSelect_Click();   // A is left out of printing
        QCOMPARE(v.screen().selection().items(), QVector<int>({1, 2}));
        QCOMPARE(s.wanted, QList<int>({1}));
        QCOMPARE(v.currentRow(), 1);
        QCOMPARE(v.lblSelCount->text(), QString("선 택 : 2"));
        QVERIFY(changed.count() >= 1);

        v.xCmdMail_Click();
        QCOMPARE(s.opened, QList<QUrl>({QUrl("mailto:b@x.kr,c@x.kr")}));

        v.selectAllPrint = [] { return true; };
        v.askRange = [] { return std::make_pair(QString("1"), QString("1")); };
        v.CmdTerm_Click();
        QCOMPARE(v.screen().selection().items(), QVector<int>({0}));
        QCOMPARE(v.currentRow(), 0);
        v.xCmdMail_Click();   // A has no address: the user is told, nothing opens
        QCOMPARE(s.opened.size(), 1);
        QCOMPARE(s.answers.prompts.size(), 1);

        v.askRange = [] { return std::make_pair(QString(), QString()); };   // cancelled
        v.CmdTerm_Click();
        QCOMPARE(v.screen().selection().items(), QVector<int>({0}));

        v.userSelectionChanged({0, 2});   // the row added last becomes current
        QCOMPARE(v.currentRow(), 2);
        QCOMPARE(v.lblSelCount->text(), QString("선택 : 2"));
        v.showRow(1);   // a block survives moving
        QCOMPARE(v.screen().selection().items(), QVector<int>({0, 2}));

        QString zipTag;
        v.openZip = [&](const QString &tag) { zipTag = tag; };
        v.xCmdEditZip_Click();
        QCOMPARE(zipTag, QString("0"));
        v.xCmdEditZip2_Click();
        QCOMPARE(zipTag, QString("1"));
        QStringList order;
        v.openColumnOrder = [&] { order << "window"; };
        v.afterColumnOrder = [&] { order << "rebuild"; };
        v.xCmdHangSet_Click();
        QCOMPARE(order, QStringList({"window", "rebuild"}));
    }

    // The code boxes are bound to their field boxes: typing copies the text, and leaving 기수 proposes the member
    // code for an organisation numbered by class.
    void codeBoxesFillTheirFieldBoxes()
    {
        Screen s(false);
        fixture::addMember(*s.file, {{"성명", "가"}, {fieldName(33), "0070001"}});
        fixture::addMember(*s.file, {{"성명", "나"}, {fieldName(33), "0070005"}});
        s.list.refresh(s.file, members::ListFilter{}, "Order By 성명");
        s.view->showRow(0);
        QComboBox *soD = s.boxes.codeBoxes[members::codeBoxAt(28)->kind];
        QTest::keyClicks(soD->lineEdit(), "AB");
        QCOMPARE(s.txt(28), QString("AB"));

        QComboBox *kis = s.boxes.codeBoxes[members::codeBoxAt(19)->kind];
        kis->setEditText("7");
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(kis, &out);
        QCOMPARE(s.txt(33), QString("0070001"));   // other organisations: unchanged
        s.tp.state.gsUser[0] = "Pellmar 동문회";
        QCoreApplication::sendEvent(kis, &out);
        QCOMPARE(s.txt(33), QString("0070006"));
    }

    // The grid shows the display's selection, and its change signal is not mistaken for the user's (which would
    // make the row added last current).
    void gridShowsTheSelection()
    {
        Screen s;
        RecordView &v = *s.view;
        QTableView grid(&s.host);
        grid.setModel(&s.list);
        QItemSelectionModel *model = grid.selectionModel();
        auto gridRows = [model] {
            QList<int> rows;
            for (const QModelIndex &i : model->selectedRows())
                rows << i.row();
            std::sort(rows.begin(), rows.end());
            return rows;
        };
        QObject::connect(&v, &RecordView::selectionChanged, [&] { v.showSelection(model); });
        QObject::connect(model, &QItemSelectionModel::selectionChanged, [&] { v.userSelectionChanged(gridRows()); });

        v.showRow(0);
        QCOMPARE(gridRows(), QList<int>({0}));
        v.cmdAllSelect_Click();
        QCOMPARE(gridRows(), QList<int>({1, 2}));
        QCOMPARE(s.wanted, QList<int>({1}));   // the first selected row, and no other on the way
        QCOMPARE(v.currentRow(), 1);
        QCOMPARE(v.lblSelCount->text(), QString("선 택 : 2"));
        v.showRow(2);
        QCOMPARE(gridRows(), QList<int>({1, 2}));

        model->select(s.list.index(1, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);   // the user
        QCOMPARE(v.screen().selection().items(), QVector<int>({2}));
        QCOMPARE(v.lblSelCount->text(), QString("선택 : 1"));
        v.showRow(0);   // one row follows the current one again
        QCOMPARE(gridRows(), QList<int>({0}));
    }
};

QTEST_MAIN(TestRecordView)
#include "tst_record_view.moc"
