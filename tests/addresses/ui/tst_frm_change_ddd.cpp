// The zip-table word replace window opened from the zip-code editor, offscreen, boxes answered through the seam:
// one instance, its opening state and remembered item, the selected rows or every row, the word to change, the
// count asked before and told after, the refusals, and the editor's list showing the new values.
#include "zip_editor_fixture.h"

#include "addresses/ui/frm_change_ddd.h"
#include "platform/codec.h"

#include <QCheckBox>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Goes through the editor's own button, so changeDDD is set as in real use. Delete-on-close is
// turned off because the tests hold the window by reference and still use it after close(); a test
// that wants a second opening has to delete the first window itself.
frmChangeDDD &openReplace(Editor &e)
{
    QTest::mouseClick(e.w->cmdChange, Qt::LeftButton);
    frmChangeDDD *d = e.w->changeDDD;
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    return *d;
}

// Rows are positions in the editor's list, which runs in zip order, not rowids: position 0 is
// 110-010 with rowid 2. The old selection is cleared first, since Select only adds to it.
void selectRows(Editor &e, const QList<int> &rows)
{
    e.w->List1->clearSelection();
    for (int r : rows)
        e.w->List1->selectionModel()->select(e.w->list->index(r), QItemSelectionModel::Select);
}

// Reads the table in rowid order, so the result does not line up with the list: zipcode gives
// 412-011, 110-010, 412-010. Null comes back as <null> to keep it apart from an empty text. The
// field goes into the SQL as it stands, so pass a plain column name.
QStringList column(Editor &e, const QString &field)
{
    QStringList out;
    const db::Recordset rs = e.zip->query("select " + field + " from addr order by rowid");
    for (const QVariantList &r : rs.rows())
        out << (r.at(0).isNull() ? QStringLiteral("<null>") : r.at(0).toString());
    return out;
}

} // namespace

class TestFrmChangeDDD : public QObject {
    Q_OBJECT
private slots:
    void opensOnceWithItsFreshState()
    {
        Editor e;
        frmChangeDDD &d = openReplace(e);
        QCOMPARE(d.windowTitle(), QStringLiteral("찾기"));
        QVERIFY(!d.isModal());
        QVERIFY(d.Option1[1]->isChecked());
        QVERIFY(!d.Check1->isChecked());
        QVERIFY(d.txtFind[0]->isHidden());
        QVERIFY(d.Option2[0]->isChecked());
        QCOMPARE(codec::fromAnsi(e.p.readFile("옵션/ZipFind.mse")).trimmed(), QStringLiteral("0"));
        QTest::mouseClick(e.w->cmdChange, Qt::LeftButton);
        QCOMPARE(e.w->findChildren<frmChangeDDD *>().size(), 1);
        // Check1 shows the word to change; turning it off empties it.
        d.Check1->setChecked(true);
        QVERIFY(!d.txtFind[0]->isHidden());
        d.txtFind[0]->setText("02");
        d.Check1->setChecked(false);
        QVERIFY(d.txtFind[0]->isHidden());
        QCOMPARE(d.txtFind[0]->text(), QString());
        // The item is remembered for the next opening.
        d.Option2[2]->setChecked(true);
        d.close();
        QCOMPARE(codec::fromAnsi(e.p.readFile("옵션/ZipFind.mse")).trimmed(), QStringLiteral("2"));
        // close() only hid the window, as openReplace turned its deletion off. With it gone, the
        // next click has to build a new one, whose item can come only from the file.
        delete e.w->changeDDD;
        frmChangeDDD &again = openReplace(e);
        QVERIFY(again.Option2[2]->isChecked());
        QVERIFY(again.Option1[1]->isChecked());
    }

    void oddOptionFileReadsZipCode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("another number") << QByteArray("7\r\n");
        QTest::newRow("not a number") << QByteArray("abc\r\n");
    }
    // The bytes are written before the window opens, because the file is read on opening. No text,
    // a word, or a number without an item such as 7 all end at item 0, without a message.
    void oddOptionFileReadsZipCode()
    {
        QFETCH(QByteArray, bytes);
        Editor e;
        e.p.writeFile("옵션/ZipFind.mse", bytes);
        frmChangeDDD &d = openReplace(e);
        QVERIFY(d.Option2[0]->isChecked());
        QVERIFY(e.answers.prompts.isEmpty());
    }

    // Three rows are selected but two are counted, as 412-010 has no ddd. The first click is
    // answered No to show that asking alone writes nothing.
    void selectedRowsGetTheNewWord()
    {
        Editor e;   // in zip order: 110-010 (rowid 2), 412-010 (3, ddd Null), 412-011 (1)
        frmChangeDDD &d = openReplace(e);
        d.Option2[2]->setChecked(true);
        d.txtFind[1]->setText("031");
        selectRows(e, {0, 1, 2});
        e.answers.answer(vbNo);
        QTest::mouseClick(d.Command1[1], Qt::LeftButton);
        QCOMPARE(e.answers.prompts, QStringList{"DDD: 바뀔 자료 2건\r\n정말로 변경하시겠습니까?"});
        QCOMPARE(column(e, "ddd"), (QStringList{"02", "02", "<null>"}));

        e.answers.answer(vbYes);
        QTest::mouseClick(d.Command1[1], Qt::LeftButton);
        QCOMPARE(e.answers.prompts.last(), QStringLiteral("DDD의 2개 데이타를 \r\n'031'로 변경하였습니다"));
        // The row without a value is left alone.
        QCOMPARE(column(e, "ddd"), (QStringList{"031", "031", "<null>"}));
        QCOMPARE(e.w->list->data(e.w->list->index(0)).toString(), QStringLiteral("110-010 031 서울 종로구"));
        QVERIFY(d.isVisible());   // ready for another change
    }

    void wordToChangeOverEveryRow()
    {
        Editor e;
        frmChangeDDD &d = openReplace(e);
        d.Option1[0]->setChecked(true);
        d.Option2[2]->setChecked(true);
        d.Check1->setChecked(true);
        d.txtFind[0]->setText("0");   // the whole field must equal it
        d.txtFind[1]->setText("031");
        QTest::mouseClick(d.Command1[1], Qt::LeftButton);
        QCOMPARE(e.answers.prompts, QStringList{"해당되는 단어를 찾을 수 없습니다!!!"});
        d.txtFind[0]->setText("02");
        e.answers.answer(vbYes);
        QTest::mouseClick(d.Command1[1], Qt::LeftButton);
        // Prompts pile up over the whole test: index 0 still holds the notice from the first try,
        // so the question is 1 and the report 2. value() gives an empty text for a missing entry,
        // so a lost prompt fails the comparison instead of reading out of range.
        QCOMPARE(e.answers.prompts.value(1), QStringLiteral("DDD: 바뀔 자료 2건\r\n정말로 변경하시겠습니까?"));
        QCOMPARE(e.answers.prompts.value(2), QStringLiteral("DDD의 2개 데이타를 '02'에서\r\n'031'로 변경하였습니다"));
        QCOMPARE(column(e, "ddd"), (QStringList{"031", "031", "<null>"}));
    }

    // A new window starts on item 0, the zip code, with Check1 off; over every row that would give
    // the whole table one code. The single prompt shows the refusal comes in place of the
    // question.
    void everyZipCodeToOneValueIsRefused()
    {
        Editor e;
        frmChangeDDD &d = openReplace(e);
        d.Option1[0]->setChecked(true);
        d.txtFind[1]->setText("100-100");
        QTest::mouseClick(d.Command1[1], Qt::LeftButton);
        QCOMPARE(e.answers.prompts.size(), 1);
        QVERIFY(e.answers.prompts.first().startsWith(QStringLiteral("전체데이타의 우편번호를")));
        QCOMPARE(column(e, "zipcode"), (QStringList{"412-011", "110-010", "412-010"}));
    }

    void enterMovesOnWithoutChanging()
    {
        Editor e;
        frmChangeDDD &d = openReplace(e);
        QTest::qWait(20);   // the click's own activation of the editor
        d.activateWindow();
        // Focus checks hold only in the active window, and activation arrives through the event
        // loop, hence the retry.
        QTRY_VERIFY(d.isActiveWindow());
        QVERIFY(d.txtFind[1]->hasFocus());
        QTest::keyClick(d.txtFind[1], Qt::Key_Return);
        QVERIFY(!d.txtFind[1]->hasFocus());
        QVERIFY(e.answers.prompts.isEmpty());
    }
};

QTEST_MAIN(TestFrmChangeDDD)
#include "tst_frm_change_ddd.moc"
