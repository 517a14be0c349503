/*
 * Compares showText with Qt's own setText and setPlainText, for line edits and memos. Two boxes
 * get the same text and the same user steps; one is then filled by showText, the other by the Qt
 * setter, and their states must be equal. The user steps are functions carried in the data tables,
 * so a row can leave behind an edit, a redo step or a selection. Rows that show the same text
 * again matter most, as there the text alone cannot reveal what was left over.
 */
#include "common/ui/shown_text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QtTest>

#include <functional>

namespace {

// What a box leaves to the next record: its text and whether an edit, a selection or the cursor carry over.
struct LineState {
    QString text;
    bool modified, undo, redo, selected;
    int cursor;
    // The defaulted comparison covers every field, so one QCOMPARE checks the whole state, and a
    // field added later is compared as well.
    bool operator==(const LineState &) const = default;
};

LineState stateOf(const QLineEdit &box)
{
    // The values are matched to the fields by position. Four of them are bools in a row, so a
    // changed order would compile without complaint.
    return {box.text(), box.isModified(), box.isUndoAvailable(), box.isRedoAvailable(), box.hasSelectedText(),
            box.cursorPosition()};
}

struct MemoState {
    QString text;
    bool modified, undo, redo, selected;
    int cursor;
    bool operator==(const MemoState &) const = default;
};

// A memo keeps its modified flag and undo history in the document and its selection in the text
// cursor, so they are read from there. The position is the cursor's moving end, not the anchor.
MemoState stateOf(const QPlainTextEdit &box)
{
    return {box.toPlainText(), box.document()->isModified(), box.document()->isUndoAvailable(),
            box.document()->isRedoAvailable(), box.textCursor().hasSelection(), box.textCursor().position()};
}

using LineSteps = std::function<void(QLineEdit &)>;
using MemoSteps = std::function<void(QPlainTextEdit &)>;

} // namespace

// The step types need to be metatypes to travel through the data tables as column values. The
// macro belongs at global scope, hence after the namespace is closed.
Q_DECLARE_METATYPE(LineSteps)
Q_DECLARE_METATYPE(MemoSteps)

class TestShownText : public QObject {
    Q_OBJECT
private slots:
    void lineEdit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<LineSteps>("user");
        QTest::addColumn<QString>("shown");
        // Declared as LineSteps and not auto, because a table value must have exactly the type of
        // its column.
        const LineSteps nothing = [](QLineEdit &) {};
        QTest::newRow("the same text, no edit") << QStringLiteral("홍길동") << nothing << QStringLiteral("홍길동");
        QTest::newRow("another text") << QStringLiteral("홍길동") << nothing << QStringLiteral("김철수");
        QTest::newRow("to empty") << QStringLiteral("홍길동") << nothing << QString();
        // The text ends up as it began, but the box is modified and has undo steps. Skipping the
        // update because the texts are equal would leave both behind.
        QTest::newRow("typed and typed back") << QStringLiteral("홍길동")
                                              << LineSteps([](QLineEdit &b) {
                                                     QTest::keyClicks(&b, QStringLiteral("x"));
                                                     QTest::keyClick(&b, Qt::Key_Backspace);
                                                 })
                                              << QStringLiteral("홍길동");
        // Typing makes 02-5551 and undo brings back 02-555, so what remains is a redo step that
        // could bring the old edit into the next record.
        QTest::newRow("an edit undone, redo left") << QStringLiteral("02-555")
                                                   << LineSteps([](QLineEdit &b) {
                                                          QTest::keyClicks(&b, QStringLiteral("1"));
                                                          b.undo();
                                                      })
                                                   << QStringLiteral("02-555");
        // The selection covers two of the three characters and leaves the cursor at 2; setText
        // leaves it at 3 with nothing selected.
        QTest::newRow("selected, cursor at the start") << QStringLiteral("서울시")
                                                       << LineSteps([](QLineEdit &b) {
                                                              b.setCursorPosition(0);
                                                              b.setSelection(0, 2);
                                                          })
                                                       << QStringLiteral("서울시");
        // The flag is set without any edit, so there is no undo history that would give the
        // leftover away.
        QTest::newRow("marked modified by hand") << QStringLiteral("abc")
                                                 << LineSteps([](QLineEdit &b) { b.setModified(true); })
                                                 << QStringLiteral("abc");
    }

    // The box is left exactly as setText leaves it: no edit of the record before carries over.
    void lineEdit()
    {
        QFETCH(QString, before);
        QFETCH(LineSteps, user);
        QFETCH(QString, shown);
        QLineEdit ours, set;
        // Both boxes go through the same history, so a difference found afterwards can come only
        // from the last call.
        for (QLineEdit *box : {&ours, &set}) {
            box->setText(before);
            user(*box);
        }
        showText(&ours, shown);
        set.setText(shown);
        QCOMPARE(stateOf(ours), stateOf(set));
        // Equal states alone would also pass if both boxes kept an edit, so the clean result is
        // stated outright as well.
        QVERIFY(!ours.isModified());
        QVERIFY(!ours.isUndoAvailable());
    }

    void memo_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<MemoSteps>("user");
        QTest::addColumn<QString>("shown");
        const MemoSteps nothing = [](QPlainTextEdit &) {};
        QTest::newRow("the same memo, no edit") << QStringLiteral("첫 줄\n둘째 줄") << nothing
                                               << QStringLiteral("첫 줄\n둘째 줄");
        QTest::newRow("another memo") << QStringLiteral("메모") << nothing << QStringLiteral("다른 메모");
        QTest::newRow("typed and typed back") << QStringLiteral("메모")
                                              << MemoSteps([](QPlainTextEdit &b) {
                                                     // setPlainText leaves the cursor at the start, so it
                                                     // is moved to the end before typing; Backspace then
                                                     // removes the typed x.
                                                     b.moveCursor(QTextCursor::End);
                                                     QTest::keyClicks(&b, QStringLiteral("x"));
                                                     QTest::keyClick(&b, Qt::Key_Backspace);
                                                 })
                                              << QStringLiteral("메모");
        QTest::newRow("cursor at the end, selected") << QStringLiteral("한 줄 메모")
                                                     << MemoSteps([](QPlainTextEdit &b) {
                                                            // The anchor stays at 0 while the cursor goes to the
                                                            // end, which selects the whole memo. Filling it
                                                            // again must bring the cursor back to 0 without a
                                                            // selection.
                                                            b.moveCursor(QTextCursor::End, QTextCursor::KeepAnchor);
                                                        })
                                                     << QStringLiteral("한 줄 메모");
    }

    void memo()
    {
        QFETCH(QString, before);
        QFETCH(MemoSteps, user);
        QFETCH(QString, shown);
        QPlainTextEdit ours, set;
        for (QPlainTextEdit *box : {&ours, &set}) {
            box->setPlainText(before);
            user(*box);
        }
        showText(&ours, shown);
        set.setPlainText(shown);
        // The modified flag is covered by this comparison with setPlainText.
        QCOMPARE(stateOf(ours), stateOf(set));
        QVERIFY(!ours.document()->isUndoAvailable());
    }
};

QTEST_MAIN(TestShownText)
#include "tst_shown_text.moc"
