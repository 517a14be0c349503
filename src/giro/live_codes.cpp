#include "giro/live_codes.h"

#include "common/byte_text.h"
#include "print/print_job.h"
#include "platform/vb.h"

namespace giro {

namespace {

constexpr int kMemberCodePosition = 33;   // 참고14
constexpr int kCodeWidth = 10;
constexpr int kGiroNumberWidth = 7;
constexpr double kGiroNumberPitch = 5.2;
const QString kGiroNumberFace = QStringLiteral("굴림체");

QString memberCode(const LiveMember &member) { return member.field(kMemberCodePosition); }

// The number cut to 14 characters, "-" before its 5th and its 9th: 5521-2024-05, 1234-5678-202405.
QString electronicNumber(const QString &number)
{
    constexpr int kWidth = 14;
    const QString cut = number.left(kWidth);
    QString out;
    for (qsizetype i = 0; i < cut.size(); ++i) {
        if (i == 4 || i == 8)
            out += u'-';
        out += cut.at(i);
    }
    return out;
}

// The member code, the work year in four digits and the output month in two.
QString codeWithMonth(const ItemCall &call)
{
    return memberCode(call.member) + QString::number(call.run.workYear) +
           QString::number(call.run.outputMonth).rightJustified(2, u'0');
}

} // namespace

QString ocrFace() { return print::kOcrFont; }

bool endsWithItem(const QString &content, const QString &item)
{
    return RightH(content, LenH(item)) == item;
}

void drawCode(ItemCall &call)
{
    const QString &content = call.row.content;
    RowPen &pen = call.pen;
    if (endsWithItem(content, QStringLiteral("고객코드"))) {
        // The code gap applies at every size: codes have no small-size pitch as amounts do.
        pen.spaced(memberCode(call.member).rightJustified(kCodeWidth), vb::Val(call.run.options.codeGap));
    } else if (endsWithItem(content, QStringLiteral("(고객코드)"))) {
        pen.text(memberCode(call.member));
    } else if (content == u"고객코드(년월포함)") {
        pen.text(codeWithMonth(call));
    } else if (content == u"전자납부번호") {
        pen.setFont(ocrFace());
        pen.text(electronicNumber(codeWithMonth(call)));
    } else if (content == u"지로번호") {
        pen.setBold(true);
        pen.setFont(kGiroNumberFace);
        pen.spaced(call.run.options.giroNumber.rightJustified(kGiroNumberWidth), kGiroNumberPitch);
        pen.setFont(call.run.fontName);
        pen.setBold(false);
    }
}

} // namespace giro
