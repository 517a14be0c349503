// The field boxes' typing rules as functions: the separators in front of a typed key, the doubled "-", the keys
// that move the focus, the Enter walk and what focusing a box prepares.
#include "roster/field_typing.h"

#include "box_flags.h"

#include <QtTest>

using namespace roster;
using namespace members;

namespace {

// The box after typing `key` at its end: the rule runs, then the key goes in at the caret.
QString typed(int position, const QString &text, QChar key, const BoxFlags &flags)
{
    // The caret is passed as the text's own length, so each row built on this helper types at the
    // end. Typing in the middle is covered by caretGoesToTheEndWhenTheRuleSetsTheText.
    const Typed t = keyPress(position, text, int(text.size()), key, flags);
    // A swallowed key must not reach the box, so the rule's text is already the result.
    if (t.swallow)
        return t.text;
    // The key goes in at the caret the rule returned, not at the old length, because the rule may
    // have lengthened the text. With "02" and "5" the text becomes "02-", the caret 3 and the
    // result "02-5".
    QString out = t.text;
    out.insert(t.caret, key);
    return out;
}

// Types the keys one by one and hands each result to the next call, so a separator put in earlier
// is part of the text the next rule sees. For "20250315" the box goes "2025", "2025.0", "2025.03",
// "2025.03.1", "2025.03.15". The doubled-dash rule is not run here.
QString typedAll(int position, const QString &keys, const BoxFlags &flags)
{
    QString box;
    for (QChar k : keys)
        box = typed(position, box, k, flags);
    return box;
}

// Writes a stop as a letter and its index, such as "B20", so that a failed walk test prints
// something readable. Save and AddNew have their index left out.
QString stopName(const WalkStop &s)
{
    switch (s.kind) {
    case WalkStop::Code: return QStringLiteral("C%1").arg(s.index);
    case WalkStop::Box: return QStringLiteral("B%1").arg(s.index);
    case WalkStop::Memo: return QStringLiteral("M%1").arg(s.index);
    case WalkStop::Save: return QStringLiteral("Save");
    case WalkStop::AddNew: return QStringLiteral("AddNew");
    }
    // Reached only for a kind without a case above. The empty name then matches none of the
    // expected ones and the test fails.
    return QString();
}

} // namespace

// Calls the typing, focus and walk functions directly with plain values, without creating a box on
// a screen. The tables write a box's marks as letters, which flagsOf turns into BoxFlags, and the
// enum results are compared as ints so that they fit into int columns. A row that expects "nothing
// happens" usually differs from a working row in one condition, so keep such pairs together when
// changing a rule.
class TestFieldTyping : public QObject {
    Q_OBJECT
private slots:
    // Each row is one key typed at the end of `text` in the box at `position`, and `reads` is the
    // whole text afterwards.
    void separators_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("reads");

        QTest::newRow("02 then 5") << 10 << "P" << "02" << "5" << "02-5";
        QTest::newRow("010 then 9") << 14 << "P" << "010" << "9" << "010-9";
        QTest::newRow("any 01x then 9") << 14 << "P" << "019" << "9" << "019-9";
        QTest::newRow("031 then 5") << 10 << "P" << "031" << "5" << "031-5";
        QTest::newRow("070 then 8") << 10 << "P" << "070" << "8" << "070-8";
        QTest::newRow("044 then 8") << 10 << "P" << "044" << "8" << "044-8";
        // Three digits alone do not bring a dash: "345" is no prefix the rule knows, so the key is
        // simply appended.
        QTest::newRow("345 then 6") << 10 << "P" << "345" << "6" << "3456";
        // A lone "0" is too short to be a prefix. The dash comes with the key after "02", not with
        // the key that completes it.
        QTest::newRow("0 then 2") << 10 << "P" << "0" << "2" << "02";
        // Once the text holds a dash the prefix is settled, and later digits get no second one.
        QTest::newRow("a dash already") << 10 << "P" << "02-55" << "6" << "02-556";
        QTest::newRow("ending in a dash") << 10 << "P" << "031-" << "5" << "031-5";
        QTest::newRow("02 then dash") << 10 << "P" << "02" << "-" << "02--";   // the change rule collapses it
        QTest::newRow("slash is a phone key") << 10 << "P" << "02" << "/" << "02-/";
        QTest::newRow("tilde is a phone key") << 10 << "P" << "02" << "~" << "02-~";
        QTest::newRow("letters are not") << 10 << "P" << "02" << "a" << "02a";
        QTest::newRow("phone mark off") << 10 << "" << "02" << "5" << "025";
        // The phone mark is on, yet nothing is added: position 22 lies above the limit of 19, so
        // mark and position must both fit.
        QTest::newRow("phone rule only to 19") << 22 << "P" << "02" << "5" << "025";

        QTest::newRow("2025 then 0") << 22 << "D" << "2025" << "0" << "2025.0";
        QTest::newRow("2025.03 then 1") << 22 << "D" << "2025.03" << "1" << "2025.03.1";
        // A typed dot must give one dot, not the rule's dot plus the typed one.
        QTest::newRow("2025 then dot") << 22 << "D" << "2025" << "." << "2025.";
        // A month of one digit closed by hand is accepted. The text already ends in a dot, so the
        // 5 follows directly.
        QTest::newRow("one-digit month") << 22 << "D" << "2025.3." << "5" << "2025.3.5";
        // The date rule goes by the mark and has no lower limit on the position, as box 5 shows
        // here.
        QTest::newRow("date rule low") << 5 << "D" << "2025" << "1" << "2025.1";
        QTest::newRow("date rule, letter") << 22 << "D" << "2025" << "x" << "2025x";

        QTest::newRow("six digits then a seventh") << 5 << "R" << "800101" << "1" << "800101-1";
        // A typed dash replaces the one the rule would add, leaving one dash. The phone rule
        // differs: "02" and "-" give "02--" above.
        QTest::newRow("six digits then dash") << 5 << "R" << "800101" << "-" << "800101-";
        QTest::newRow("resident dash present") << 5 << "R" << "800101-1" << "2" << "800101-12";
        QTest::newRow("resident at 21") << 21 << "R" << "800101" << "1" << "800101-1";
        QTest::newRow("resident at 33") << 33 << "R" << "800101" << "1" << "800101-1";
        // Position 21 gets its dash in the row above through the "R" mark. Without the mark the
        // position alone does nothing.
        QTest::newRow("no mark no dash") << 21 << "" << "800101" << "1" << "8001011";

        // A digit after "02" would have added a dash. Enter must add neither the dash nor a "\r".
        QTest::newRow("Enter inserts nothing") << 10 << "P" << "02" << "\r" << "02";
        QTest::newRow("Enter in a date box") << 22 << "D" << "2025" << "\r" << "2025";
        // The helper inserts whatever key is not swallowed, so the "\b" in the result only shows
        // that no dash was added and the key was passed on.
        QTest::newRow("backspace has no rule") << 10 << "P" << "02" << "\b" << "02\b";
    }
    void separators()
    {
        QFETCH(int, position);
        QFETCH(QString, marks);
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, reads);
        // Only the first character of the key column is typed, so a row must not leave that column
        // empty.
        QCOMPARE(typed(position, text, key[0], flagsOf(marks)), reads);
    }

    // Whole values typed from an empty box, which shows that the rules still work on text they
    // have already changed.
    void typingWholeValues_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("reads");
        // One dash follows the area code and no second one comes further on, however many digits
        // are typed.
        QTest::newRow("Seoul number") << 10 << "P" << "0256789012" << "02-56789012";
        // "01" is not yet a prefix, so the third digit joins it. The dash comes with the fourth
        // key: "010" and "1" give "010-1".
        QTest::newRow("mobile") << 14 << "P" << "01012345678" << "010-12345678";
        QTest::newRow("birthday") << 22 << "D" << "20250315" << "2025.03.15";
        QTest::newRow("resident number") << 21 << "R" << "8001011234567" << "800101-1234567";
    }
    void typingWholeValues()
    {
        QFETCH(int, position);
        QFETCH(QString, marks);
        QFETCH(QString, keys);
        QFETCH(QString, reads);
        QCOMPARE(typedAll(position, keys, flagsOf(marks)), reads);
    }

    // When the rule rewrites the text, the caret moves behind the new text, even if it stood in
    // the middle.
    void caretGoesToTheEndWhenTheRuleSetsTheText()
    {
        // The caret stands at 2 of "2025", but the text becomes "2025." and the caret 5, so the
        // key will land after the dot.
        const Typed t = keyPress(22, QStringLiteral("2025"), 2, QLatin1Char('1'), flagsOf(QStringLiteral("D")));
        QVERIFY(t.changed);
        QCOMPARE(t.text, QStringLiteral("2025."));
        QCOMPARE(t.caret, 5);
        // With no marks set the text is not rewritten, and the caret must stay at 1 instead of
        // jumping to the end.
        const Typed plain = keyPress(1, QStringLiteral("가나"), 1, QLatin1Char('a'), BoxFlags{});
        QVERIFY(!plain.changed);
        QCOMPARE(plain.caret, 1);
    }

    // This rule runs on the text after a change, not on the key, and turns the "02--" left by
    // typing a dash after "02" back into "02-".
    void doubledDashCollapses_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("phone box") << 10 << "P" << true << "02--" << "02-";
        QTest::newRow("single dash stays") << 10 << "P" << true << "02-" << "02-";
        // Box 9 is within the phone range but has no mark, so the text stays as it is.
        QTest::newRow("not a phone box") << 9 << "" << true << "02--" << "02--";
        // `ready` is false while the screen is being filled, and then stored text must not be
        // altered.
        QTest::newRow("screen reloading") << 10 << "P" << false << "02--" << "02--";
        QTest::newRow("above 19") << 22 << "P" << true << "02--" << "02--";
    }
    void doubledDashCollapses()
    {
        QFETCH(int, position);
        QFETCH(QString, marks);
        QFETCH(bool, ready);
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(collapseDoubleDash(position, text, flagsOf(marks), ready), result);
    }

    // Looks for a dash in the text. Surrounding blanks do not matter, and a null string counts as
    // having none.
    void hiPon()
    {
        QVERIFY(HiPon(QStringLiteral(" 02-1 ")));
        QVERIFY(!HiPon(QStringLiteral("021")));
        QVERIFY(!HiPon(QString()));
    }

    // `box` names a target only when the move is KeyMove::Box and is -1 for the other moves.
    // `skipped` lists the boxes for which the callback answers true.
    void keysMoveTheFocus_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("skipped");
        QTest::addColumn<bool>("box8Shown");
        QTest::addColumn<bool>("entering");
        QTest::addColumn<int>("move");
        QTest::addColumn<int>("box");
        const QList<int> none;
        QTest::newRow("Enter walks on") << 1 << int(Qt::Key_Return) << none << true << false << int(KeyMove::Next) << -1;
        QTest::newRow("keypad Enter") << 1 << int(Qt::Key_Enter) << none << true << false << int(KeyMove::Next) << -1;
        QTest::newRow("Down walks on") << 9 << int(Qt::Key_Down) << none << true << false << int(KeyMove::Next) << -1;
        // Box 33 ends the entry: Enter and Down save here instead of walking on, although 33
        // stands near the start of entryWalk().
        QTest::newRow("Enter in 33 saves") << 33 << int(Qt::Key_Return) << none << true << false
                                           << int(KeyMove::Save) << -1;
        QTest::newRow("Down in 33 saves") << 33 << int(Qt::Key_Down) << none << true << false << int(KeyMove::Save)
                                          << -1;
        QTest::newRow("Up walks back") << 1 << int(Qt::Key_Up) << none << true << false << int(KeyMove::Previous)
                                       << -1;
        // Up still reaches a box marked as skipped. The result then names the box itself, because
        // a plain Previous is for the case where it is not skipped.
        QTest::newRow("Up to a skipped box") << 3 << int(Qt::Key_Up) << QList<int>{2} << true << false
                                             << int(KeyMove::Box) << 2;
        QTest::newRow("Up from 9, box 8 shown") << 9 << int(Qt::Key_Up) << QList<int>{8} << true << false
                                                << int(KeyMove::Box) << 8;
        // Box 8 is still in the skipped list but is not shown, so Up from 9 goes to 5 instead.
        QTest::newRow("Up from 9, box 8 hidden") << 9 << int(Qt::Key_Up) << QList<int>{8} << false << false
                                                 << int(KeyMove::Box) << 5;
        QTest::newRow("Up in 0") << 0 << int(Qt::Key_Up) << none << true << false << int(KeyMove::None) << -1;
        // Escape means something only while a member is being entered. The next row changes just
        // that flag and expects no move.
        QTest::newRow("Esc while entering") << 1 << int(Qt::Key_Escape) << none << true << true
                                            << int(KeyMove::CancelEntry) << -1;
        QTest::newRow("Esc while browsing") << 1 << int(Qt::Key_Escape) << none << true << false
                                            << int(KeyMove::None) << -1;
        QTest::newRow("a letter") << 1 << int(Qt::Key_A) << none << true << true << int(KeyMove::None) << -1;
    }
    void keysMoveTheFocus()
    {
        QFETCH(int, position);
        QFETCH(int, key);
        QFETCH(QList<int>, skipped);
        QFETCH(bool, box8Shown);
        QFETCH(bool, entering);
        QFETCH(int, move);
        QFETCH(int, box);
        const KeyDown k = keyDown(position, key, [&](int p) { return skipped.contains(p); }, box8Shown, entering);
        QCOMPARE(int(k.move), move);
        QCOMPARE(k.box, box);
    }

    // Compares the complete order as one string, so a stop that is moved, dropped or doubled fails
    // the test. Box 0 is not among the stops, which walkEnds relies on.
    void walkOrder()
    {
        QStringList names;
        for (const WalkStop &s : entryWalk())
            names << stopName(s);
        QCOMPARE(names.join(QLatin1Char(' ')),
                 QStringLiteral("C10 B33 C8 B1 B20 B21 B22 B23 B24 C2 C11 C12 C3 C4 C5 B9 B2 B3 B4 B5 B6 B7 B8 B10 "
                                "B11 B12 B13 B14 B15 B16 M0 M1 C6 C7 Save AddNew"));
    }

    // Each row starts at box `from` and names the first stop reached that can take the focus.
    void walkPassesOverWhatCannotTakeTheFocus_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QList<int>>("closedBoxes");
        QTest::addColumn<QString>("reaches");
        QTest::newRow("1 to 20") << 1 << true << QList<int>{} << "B20";
        QTest::newRow("skipped 20") << 1 << true << QList<int>{20} << "B21";
        // The neighbour of a box need not be a box: C2 follows B24 in the order, and M0 follows
        // B16.
        QTest::newRow("24 to the group box") << 24 << true << QList<int>{} << "C2";
        QTest::newRow("16 to the memo") << 16 << true << QList<int>{} << "M0";
        QTest::newRow("20 back to 1") << 20 << false << QList<int>{} << "B1";
        QTest::newRow("1 back to the grade box") << 1 << false << QList<int>{} << "C8";
        // After B8 come B10, B11 and B12, all closed, so the walk has to pass three stops in one
        // call to reach B13.
        QTest::newRow("several closed") << 8 << true << QList<int>{10, 11, 12} << "B13";
    }
    void walkPassesOverWhatCannotTakeTheFocus()
    {
        QFETCH(int, from);
        QFETCH(bool, forward);
        QFETCH(QList<int>, closedBoxes);
        QFETCH(QString, reaches);
        const auto &walk = entryWalk();
        // The callback can close boxes only; code, memo and button stops are always accepted. The
        // result is an index into `walk`.
        const int i = walkStep(walk, {WalkStop::Box, from}, forward, [&](const WalkStop &s) {
            return s.kind != WalkStop::Box || !closedBoxes.contains(s.index);
        });
        // Must come before the lookup: -1 cast to size_t would index far outside the walk.
        QVERIFY(i >= 0);
        QCOMPARE(stopName(walk[size_t(i)]), reaches);
    }

    // All four cases give -1: past the last stop, before the first one, from a box that is not a
    // stop, and when no stop accepts the focus. The first two also show that the walk does not
    // wrap round.
    void walkEnds()
    {
        const auto &walk = entryWalk();
        const auto all = [](const WalkStop &) { return true; };
        QCOMPARE(walkStep(walk, {WalkStop::AddNew, 0}, true, all), -1);
        QCOMPARE(walkStep(walk, {WalkStop::Code, 10}, false, all), -1);
        QCOMPARE(walkStep(walk, {WalkStop::Box, 0}, true, all), -1);   // not in the walk
        QCOMPARE(walkStep(walk, {WalkStop::Box, 16}, true, [](const WalkStop &) { return false; }), -1);
    }

    // The columns up to `entering` are the input, the rest is what focusing the box should
    // prepare. The rows for boxes 3, 4, 6 and 7 expect the address help.
    void focusPreparesTheBox_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("zipLookup");
        QTest::addColumn<bool>("clearOnEntry");
        QTest::addColumn<bool>("addrFilled");
        QTest::addColumn<bool>("entering");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("selection");
        QTest::addColumn<bool>("addressHelp");
        QTest::addColumn<bool>("alphanumeric");
        QTest::addColumn<bool>("sendTel");
        using F = FocusEntry;
        // A single blank counts as empty, so the box is made narrow to leave room for the hint.
        // With real text, as in the next row, it keeps its full width.
        QTest::newRow("empty company address") << 3 << "" << " " << true << true << false << false << int(F::Narrow)
                                               << int(F::CaretAtEnd) << true << false << false;
        QTest::newRow("company address with text") << 3 << "" << "서울" << true << true << false << false
                                                   << int(F::Full) << int(F::CaretAtEnd) << true << false << false;
        // Switching the look-up off drops the width change, but the help text stays.
        QTest::newRow("look-up off") << 6 << "" << "" << false << true << false << false << int(F::Unchanged)
                                     << int(F::CaretAtEnd) << true << false << false;
        QTest::newRow("second line") << 4 << "" << "" << true << true << false << false << int(F::Unchanged)
                                     << int(F::CaretAtEnd) << true << false << false;
        // The text is selected when a member is being entered on a kept screen, so typing replaces
        // the old address. The following two rows each leave the caret at the end: one was just
        // filled, the other is only browsing.
        QTest::newRow("entering, screen kept") << 6 << "" << "서울" << true << false << false << true
                                               << int(F::Full) << int(F::SelectAll) << true << false << false;
        QTest::newRow("just filled") << 7 << "" << "서울" << true << false << true << true << int(F::Unchanged)
                                     << int(F::CaretAtEnd) << true << false << false;
        QTest::newRow("browsing, screen kept") << 7 << "" << "서울" << true << false << false << false
                                               << int(F::Unchanged) << int(F::CaretAtEnd) << true << false << false;
        QTest::newRow("phone box") << 10 << "P" << "02" << true << true << false << false << int(F::Unchanged)
                                   << int(F::SelectAll) << false << true << true;
        QTest::newRow("date box") << 22 << "D" << "" << true << true << false << false << int(F::Unchanged)
                                  << int(F::SelectAll) << false << true << false;
        QTest::newRow("name box") << 1 << "C" << "" << true << true << false << false << int(F::Unchanged)
                                  << int(F::SelectAll) << false << false << false;
        QTest::newRow("resident at 21") << 21 << "R" << "" << true << true << false << false << int(F::Unchanged)
                                        << int(F::SelectAll) << false << true << false;
        // The phone mark has no effect above 19 here either: neither the alphanumeric mode nor the
        // send button follows from it.
        QTest::newRow("phone mark above 19") << 22 << "P" << "" << true << true << false << false
                                             << int(F::Unchanged) << int(F::SelectAll) << false << false << false;
    }
    void focusPreparesTheBox()
    {
        QFETCH(int, position);
        QFETCH(QString, marks);
        QFETCH(QString, text);
        QFETCH(bool, zipLookup);
        QFETCH(bool, clearOnEntry);
        QFETCH(bool, addrFilled);
        QFETCH(bool, entering);
        QFETCH(int, width);
        QFETCH(int, selection);
        QFETCH(bool, addressHelp);
        QFETCH(bool, alphanumeric);
        QFETCH(bool, sendTel);
        const FocusEntry e = focusEntry(position, text, flagsOf(marks),
                                        FocusContext{zipLookup, clearOnEntry, addrFilled, entering});
        QCOMPARE(int(e.width), width);
        // The hint caption belongs to the width change: both Narrow and Full bring a caption, and
        // Unchanged has none.
        QCOMPARE(e.hintCaption.isEmpty(), width == int(FocusEntry::Unchanged));
        QCOMPARE(int(e.selection), selection);
        QCOMPARE(e.help, addressHelp ? QStringLiteral("동명/구명등 일부만 입력시키면 나머지 주소와 우편번호가 나옵니다")
                                     : QString());
        QCOMPARE(e.alphanumeric, alphanumeric);
        QCOMPARE(e.showSendTel, sendTel);
        // Derived from the position instead of a column: box 10 is remembered, box 22 is not.
        QCOMPARE(e.remember, position <= 19);
    }

    // boxHelp and the help set on focus are separate texts. They differ by one word for box 3, and
    // box 6 has no boxHelp although focusing it gives the address help.
    void hintAndHelpTexts()
    {
        const FocusEntry e = focusEntry(3, QString(), BoxFlags{}, FocusContext{});
        QCOMPARE(e.hintCaption, QStringLiteral("   ◀- 주소 일부만 입력"));
        QCOMPARE(boxHelp(3), QStringLiteral("동명/구명등 일부만 입력시키면 기타 주소와 우편번호가 나옵니다"));
        QCOMPARE(boxHelp(6), QString());
    }

    // The default options already mark boxes 10, 22, 21 and 1. Toggling an option shows in the
    // next boxFlags call, so flags fetched earlier have to be fetched again.
    void flagsComeFromTheOptions()
    {
        FieldOptions o;   // the defaults
        QVERIFY(boxFlags(o, 10).phone);
        QVERIFY(boxFlags(o, 22).date);
        QVERIFY(boxFlags(o, 21).resident);
        QVERIFY(boxFlags(o, 1).sameCheck);
        QVERIFY(!boxFlags(o, 1).skip);
        o.toggle(FieldOption::SkipTab, 2);
        QVERIFY(boxFlags(o, 2).skip);
    }
};

// The functions under test need no windows, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestFieldTyping)
#include "tst_field_typing.moc"
