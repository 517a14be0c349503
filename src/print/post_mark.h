#pragma once
// The postage-paid mark editor's rules: its six sizes (millimetres kept as typed), the ranges its labels advise,
// and the advice the editor gives before it keeps values the renderers would read otherwise than they look.
// Nothing here refuses a value: a size outside its range, or a text that is not a number, is kept as typed when
// the user says so.
#include "print/envelope_settings.h"

#include <QList>
#include <QString>

#include <optional>

namespace print {

enum class MarkSize { Top, Left, Width, Height, InTop, InLeft };
inline constexpr MarkSize kMarkSizes[] = {MarkSize::Top,    MarkSize::Left,  MarkSize::Width,
                                          MarkSize::Height, MarkSize::InTop, MarkSize::InLeft};

// The text of one size, as typed.
QString markSizeText(const MarkValues &mark, MarkSize size);
// What the size is called in a message.
QString markSizeName(MarkSize size);

struct AdvisedRange {
    double low = 0, high = 0;   // millimetres, both ends allowed
};
// The ranges the editor's labels name: left 50-320, top 0-40, width and height 15-60; the text offsets have none.
std::optional<AdvisedRange> advisedRange(MarkSize size);

struct MarkAdvice {
    MarkSize size;
    QString line;   // Korean, one sentence
    bool operator==(const MarkAdvice &) const = default;
};

// A line for each size that is not a number (the renderers and the settings file take its leading number, 0
// when there is none) or lies outside its advised range, in the order of kMarkSizes. Empty: all as advised.
QList<MarkAdvice> markAdvice(const MarkValues &mark);

// The question the editor asks before keeping values with advice: the lines, then whether to keep them as typed.
QString markAdviceQuestion(const QList<MarkAdvice> &advice);

} // namespace print
