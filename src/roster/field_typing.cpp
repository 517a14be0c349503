/*
 * Tidies what is typed into a field box and decides where the keyboard and the focus lead.
 * keyPress works on the text as it stands before the key's character goes in: it hands one Typed
 * value through the phone, date and resident rules in that order, each seeing what the one before
 * left, and a rule that returns false ends the chain. collapseDoubleDash then removes a "-" typed
 * on top of an automatic one. The remaining functions keep no state: they answer from their
 * arguments which box or stop comes next and how a box presents itself on focus.
 */
#include "roster/field_typing.h"

#include "common/byte_text.h"
#include "common/text_helpers.h"

#include <Qt>
#include <algorithm>

namespace roster {

namespace {

bool oneOf(QChar c, QLatin1String set)
{
    // Without the 128 test the cast would keep only the low byte, and a Hangul syllable such as
    // U+AC30 would pass as "0".
    return c.unicode() < 128 && QLatin1String(set).contains(QLatin1Char(char(c.unicode())));
}

// Appends a separator: the box's text followed by it, the caret at the end.
void append(Typed &t, QChar separator)
{
    t.text += separator;
    t.caret = int(t.text.size());
    t.changed = true;
}

// The phone rule. False when the handler ends here.
bool phoneRule(Typed &t, QChar key)
{
    // A key outside the phone set leaves the text alone but still lets the date and resident rules
    // run.
    if (!oneOf(key, QLatin1String("/0123456789-~")))
        return true;
    const QString trimmed = TrimSpaces(t.text);
    if (trimmed.endsWith(QLatin1Char('-')))
        return true;
    // A "-" further inside means the prefix is already split off; returning false also skips the
    // date and resident rules.
    if (HiPon(trimmed))
        return false;
    // The "-" goes in ahead of the key: 02 followed by 5 becomes 02- and then 02-5. A typed "-" is
    // not excepted here, so 02 becomes 02--, which collapseDoubleDash reduces.
    const QString dashed = TelNoInput(t.text);
    t.changed = t.changed || dashed != t.text;
    t.text = dashed;
    t.caret = int(t.text.size());
    return true;
}

// The date rule. False when the handler ends here (a one-digit month typed with its own separator).
bool dateRule(Typed &t, QChar key)
{
    if (!oneOf(key, QLatin1String("0123456789.")))
        return true;
    const bool dot = key == QLatin1Char('.');
    QString trimmed = TrimSpaces(t.text);
    // With 2024 in the box, typing 0 first makes it 2024. and the digit follows. A typed "." is
    // left to supply the separator itself.
    if (!dot && LenH(trimmed) == 4 && !trimmed.endsWith(QLatin1Char('.'))) {
        append(t, QLatin1Char('.'));
        trimmed = TrimSpaces(t.text);
    }
    // Matches a text such as 2024.5. whose month has one digit. LenH counts bytes, so the size
    // test is what keeps index 6 inside the text.
    if (LenH(trimmed) > 6 && trimmed.size() > 6 && trimmed[6] == QLatin1Char('.'))
        return false;
    // 2024.05 followed by 1 becomes 2024.05. before the digit goes in.
    if (!dot && LenH(trimmed) == 7 && !trimmed.endsWith(QLatin1Char('.')))
        append(t, QLatin1Char('.'));
    return true;
}

void residentRule(Typed &t, QChar key)
{
    if (!oneOf(key, QLatin1String("0123456789-")))
        return;
    const QString trimmed = TrimSpaces(t.text);
    if ((LenH(trimmed) > 6 && trimmed.size() > 6 && trimmed[6] == QLatin1Char('-')) || HiPon(trimmed))
        return;
    // Six digits and a seventh typed: 123456 becomes 123456- and then 123456-7. A "-" typed by the
    // user is not doubled, and a text already holding one was left alone above.
    if (LenH(trimmed) == 6 && !trimmed.endsWith(QLatin1Char('-')) && key != QLatin1Char('-'))
        append(t, QLatin1Char('-'));
}

} // namespace

BoxFlags boxFlags(const members::FieldOptions &options, int position)
{
    BoxFlags f;
    f.phone = options.on(members::FieldOption::Phone, position);
    f.date = options.on(members::FieldOption::Date, position);
    f.resident = options.on(members::FieldOption::Resident, position);
    f.skip = options.on(members::FieldOption::SkipTab, position);
    f.sameCheck = options.on(members::FieldOption::SameCheck, position);
    return f;
}

bool HiPon(const QString &text)
{
    // True for a "-" anywhere in the text, not just at its end.
    return TrimSpaces(text).contains(QLatin1Char('-'));
}

Typed keyPress(int position, const QString &text, int caret, QChar key, const BoxFlags &flags)
{
    Typed t{text, caret, false, false};
    if (key == QLatin1Char('\r') || key == QLatin1Char('\n')) {
        // Swallowed before the rules run, so Enter neither reaches the text nor triggers a
        // separator.
        t.swallow = true;
        return t;
    }
    // Backspace, Ctrl+C, Ctrl+V, Ctrl+X and the other control characters act as they always do.
    if (key.unicode() < 32)
        return t;
    // The phone mark counts only below position 20, while the date and resident marks count at
    // every position.
    if (position < 20) {
        if (flags.phone && !phoneRule(t, key))
            return t;
    }
    if (flags.date && !dateRule(t, key))
        return t;
    // A resident-number mark at any position gets its "-"; the default mark stands at 21.
    if (flags.resident)
        residentRule(t, key);
    return t;
}

QString collapseDoubleDash(int position, const QString &text, const BoxFlags &flags, bool screenReady)
{
    if (position < 0 || position > 19 || !screenReady || !flags.phone || !text.endsWith(QLatin1String("--")))
        return text;
    // One "-" goes at a time: 02-- becomes 02-.
    return text.left(text.size() - 1);
}

KeyDown keyDown(int position, int key, const std::function<bool(int)> &skipped, bool box8Shown, bool entering)
{
    switch (key) {
    case Qt::Key_Up: {
        if (position == 0)
            return {};
        const int before = position - 1;
        // A skipped box is named by its number instead of being left to the general backward move.
        // From 9 the target is 8 only while that box is shown, otherwise 5.
        if (skipped(before)) {
            if (position == 9)
                return {KeyMove::Box, box8Shown ? 8 : 5};
            return {KeyMove::Box, before};
        }
        return {KeyMove::Previous};
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        return {position == 33 ? KeyMove::Save : KeyMove::Next};
    case Qt::Key_Escape:
        return {entering ? KeyMove::CancelEntry : KeyMove::None};
    default:
        return {};
    }
}

const std::vector<WalkStop> &entryWalk()
{
    using W = WalkStop;
    // The code boxes by their list kind: 기수 10, 관리등급 8, 그룹1 2, 그룹2 11, 그룹3 12, 관계 3, 소속단체 4,
    // 직종 5, 발송꼬리말 6, 수신꼬리말 7.
    static const std::vector<WalkStop> walk = [] {
        // Built once and shared by reference. The order of the entries is the order of the walk,
        // and a box not listed, such as 0 or 17, is no stop: walkStep answers -1 from there.
        std::vector<WalkStop> w{{W::Code, 10}, {W::Box, 33}, {W::Code, 8}};
        for (int p : {1, 20, 21, 22, 23, 24})
            w.push_back({W::Box, p});
        for (int k : {2, 11, 12, 3, 4, 5})
            w.push_back({W::Code, k});
        for (int p : {9, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16})
            w.push_back({W::Box, p});
        w.insert(w.end(), {{W::Memo, 0}, {W::Memo, 1}, {W::Code, 6}, {W::Code, 7}, {W::Save, 0}, {W::AddNew, 0}});
        return w;
    }();
    return walk;
}

int walkStep(const std::vector<WalkStop> &walk, const WalkStop &from, bool forward,
             const std::function<bool(const WalkStop &)> &takes)
{
    const auto at = std::find(walk.begin(), walk.end(), from);
    if (at == walk.end())
        return -1;
    const int step = forward ? 1 : -1;
    // The starting stop is not offered to takes, and the walk does not wrap round. Going back from
    // Save tries code 7, then code 6, then the memos, until one is taken; past either end the
    // answer is -1.
    for (int i = int(at - walk.begin()) + step; i >= 0 && i < int(walk.size()); i += step)
        if (takes(walk[size_t(i)]))
            return i;
    return -1;
}

FocusEntry focusEntry(int position, const QString &text, const BoxFlags &flags, const FocusContext &context)
{
    FocusEntry e;
    // The same upper bound as in wantsSameCheck, which compares the text on leaving with the one
    // held on entry.
    e.remember = position <= 19;
    const bool address = position == 3 || position == 4 || position == 6 || position == 7;
    if ((position == 3 || position == 6) && context.zipLookup) {
        e.width = TrimSpaces(text).isEmpty() ? FocusEntry::Narrow : FocusEntry::Full;
        e.hintCaption = QStringLiteral("   ◀- 주소 일부만 입력");
    }
    if (address) {
        // The whole text is selected, so that typing replaces it, only during entry, when the
        // address was not just filled in and the box is not cleared on entry.
        const bool selectAll = !context.clearOnEntry && !context.addrFilled && context.entering;
        e.selection = selectAll ? FocusEntry::SelectAll : FocusEntry::CaretAtEnd;
        e.help = QStringLiteral("동명/구명등 일부만 입력시키면 나머지 주소와 우편번호가 나옵니다");
    }
    // Numbers are typed in alphanumeric mode; a resident-number mark counts at every position.
    e.alphanumeric = position <= 19 ? flags.phone || flags.date || flags.resident : flags.date || flags.resident;
    e.showSendTel = position <= 19 && flags.phone;
    return e;
}

QString boxHelp(int position)
{
    return position == 3 ? QStringLiteral("동명/구명등 일부만 입력시키면 기타 주소와 우편번호가 나옵니다") : QString();
}

} // namespace roster
