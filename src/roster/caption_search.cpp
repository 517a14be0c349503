/*
 * Maps a clicked caption to the dialog it opens and turns that dialog's answer into a filter
 * condition. captionDialog chooses by position and field flags; captionCondition then builds a
 * range, an exact match or a word search from the answer's dialog kind. Quick finds and memo
 * searches share one rule for an empty word.
 */
#include "roster/caption_search.h"

#include "data/member_schema.h"

namespace roster {

namespace {

// The quick find's 비슷 with no word finds the empty fields, not every member.
members::FindMode effectiveMode(members::FindMode mode, const QString &word)
{
    return mode == members::FindMode::Contains && word.isEmpty() ? members::FindMode::Same : mode;
}

} // namespace

CaptionDialog captionDialog(int position, const FieldKinds &kinds)
{
    // The range test also guards the flag arrays, so the fixed captions beyond the screen fields
    // never index them.
    if (position >= 0 && position < members::kScreenFields) {
        if (kinds.date[position])
            return CaptionDialog::DateRange;
        if (kinds.number[position])
            return CaptionDialog::NumberRange;
        return CaptionDialog::QuickFind;
    }
    switch (position) {
    case kCalendarCaption: return CaptionDialog::DateRange;
    case kMemberKindCaption: return CaptionDialog::MemberKind;
    default: return CaptionDialog::None;
    }
}

members::Condition captionCondition(const QStringList &fieldNames, int position, const CaptionAnswer &answer)
{
    switch (answer.dialog) {
    case CaptionDialog::DateRange:
        // The position must be a valid index into fieldNames here, as at() does no recovery from a
        // bad one.
        return members::dateRangeCondition(fieldNames.at(position), answer.from, answer.to);
    case CaptionDialog::NumberRange:
        return members::numberRangeCondition(fieldNames.at(position), answer.from, answer.to);
    case CaptionDialog::MemberKind:
        // The field comes from the schema constant because this caption's position, 38, is no
        // screen field; the answer's mode is ignored too.
        return members::wordCondition(fieldNames.at(data::member::MemberKind), members::FindMode::Same, answer.word);
    case CaptionDialog::QuickFind:
    case CaptionDialog::None:
        break;
    }
    // None ends here as well and is treated as a quick find.
    return members::findBarCondition(fieldNames, position, effectiveMode(answer.mode, answer.word), answer.word);
}

members::Condition memoCondition(const QString &memoField, members::FindMode mode, const QString &word)
{
    return members::wordCondition(memoField, effectiveMode(mode, word), word);
}

QString captionHint(const QString &caption)
{
    return caption + QStringLiteral("(으)로 찾기") + QStringLiteral("  -- 지금 클릭하세요(비슷한 단어 가능)");
}

QString memberKindPrompt() { return QStringLiteral("일반은 1   평생회원은 2을 입력하세요."); }

} // namespace roster
