/*
 * Checks the sizes of a postage mark as typed and words the advice shown before they are kept.
 * markAdvice walks kMarkSizes, reads each text through markSizeText, compares it with advisedRange
 * and names it with markSizeName; markAdviceQuestion then joins the lines into one question. The
 * values themselves are not changed here.
 */
#include "print/post_mark.h"

#include "platform/vb.h"
#include "print/option_number.h"

#include <QStringList>

namespace print {

namespace {

// Trimmed because Str puts a blank where the sign of a positive number would stand.
QString millimetres(double value) { return vb::Str(value).trimmed() + QStringLiteral("mm"); }

} // namespace

QString markSizeText(const MarkValues &mark, MarkSize size)
{
    switch (size) {
    case MarkSize::Top: return mark.top;
    case MarkSize::Left: return mark.left;
    case MarkSize::Width: return mark.width;
    case MarkSize::Height: return mark.height;
    case MarkSize::InTop: return mark.inTop;
    case MarkSize::InLeft: return mark.inLeft;
    }
    return {};
}

QString markSizeName(MarkSize size)
{
    switch (size) {
    case MarkSize::Top: return QStringLiteral("세로 위치");
    case MarkSize::Left: return QStringLiteral("가로 위치");
    case MarkSize::Width: return QStringLiteral("가로 길이");
    case MarkSize::Height: return QStringLiteral("세로 길이");
    case MarkSize::InTop: return QStringLiteral("글자의 위쪽 간격");
    case MarkSize::InLeft: return QStringLiteral("글자의 왼쪽 간격");
    }
    return {};
}

std::optional<AdvisedRange> advisedRange(MarkSize size)
{
    switch (size) {
    case MarkSize::Top: return AdvisedRange{0, 40};
    case MarkSize::Left: return AdvisedRange{50, 320};
    case MarkSize::Width:
    case MarkSize::Height: return AdvisedRange{15, 60};
    case MarkSize::InTop:
    case MarkSize::InLeft: return std::nullopt;
    }
    // Reached only by a value outside the enumeration; it has no range, like the text offsets.
    return std::nullopt;
}

QList<MarkAdvice> markAdvice(const MarkValues &mark)
{
    QList<MarkAdvice> advice;
    for (MarkSize size : kMarkSizes) {
        const QString text = markSizeText(mark, size);
        // Worked out before the number test because the first message shows what will be printed:
        // "12abc" is reported as printing at 12mm. That size then skips the range test, so a size
        // gets one line at most.
        const double value = optionNumber(text);
        if (!vb::IsNumeric(text)) {
            // The three texts go in by one arg call, so a "%1" typed by the user is not taken for
            // a placeholder.
            advice << MarkAdvice{size, QStringLiteral("%1 \"%2\"은(는) 숫자가 아니어서 %3(으)로 인쇄됩니다.")
                                           .arg(markSizeName(size), text, millimetres(value))};
            continue;
        }
        const std::optional<AdvisedRange> range = advisedRange(size);
        // Both ends pass: a width of 15 or 60 gives no advice, 61 does.
        if (range && (value < range->low || value > range->high))
            advice << MarkAdvice{size, QStringLiteral("%1 %2은(는) 권하는 범위(%3-%4mm)를 벗어났습니다.")
                                           .arg(markSizeName(size), millimetres(value), vb::Str(range->low).trimmed(),
                                                vb::Str(range->high).trimmed())};
    }
    return advice;
}

QString markAdviceQuestion(const QList<MarkAdvice> &advice)
{
    QStringList lines;
    for (const MarkAdvice &a : advice)
        lines << a.line;
    // An empty list would still give the question, after two line breaks, so ask only when there
    // is advice.
    return lines.join(u'\n') + QStringLiteral("\n\n적은 값 그대로 적용할까요?");
}

} // namespace print
