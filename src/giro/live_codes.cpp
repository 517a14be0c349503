#include "giro/live_codes.h"

#include "giro/live_frame.h"
#include "print/envelope_parts.h"
#include "print/print_job.h"
#include "platform/vb.h"

namespace giro {

namespace {

constexpr int kMemberCodePosition = 33;   // 참고14
constexpr int kCompanyZipPosition = 5;    // 우편번호1
constexpr int kHomeZipPosition = 8;       // 우편번호2
constexpr int kCodeWidth = 10;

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

// The mail goes to the home group for 배달장소 "1" only; anything else, empty included, is the company.
bool homeSide(const LiveMember &member) { return member.text(QStringLiteral("배달장소")) == u"1"; }

QString deliveryZip(const LiveMember &member)
{
    return member.field(homeSide(member) ? kHomeZipPosition : kCompanyZipPosition);
}

void routeCode(ItemCall &call, const QString &zip)
{
    const QString code = call.run.routeCode ? call.run.routeCode(zip.trimmed()) : QString();
    if (!code.isEmpty())
        boldText(call.pen, code);
}

} // namespace

void boldText(RowPen &pen, const QString &text)
{
    pen.setBold(true);
    pen.text(text);
    pen.setBold(false);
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
        pen.setFont(codeLineFont());
        pen.text(electronicNumber(codeWithMonth(call)));
    } else if (content == u"지로번호") {
        pen.setBold(true);
        pen.setFont(kGiroNumberFace);
        pen.spaced(call.run.options.giroNumber.rightJustified(kGiroNumberWidth), kGiroNumberPitch);
        pen.setFont(call.run.fontName);
        pen.setBold(false);
    }
}

void drawZip(ItemCall &call)
{
    const QString &content = call.row.content;
    RowPen &pen = call.pen;
    if (content == u"우편번호") {
        const auto &gap = call.run.zipGap;
        for (const print::PlacedText &t : print::zipLine(deliveryZip(call.member), pen.y(), pen.x(), gap[0], gap[1],
                                                         gap[2]))
            pen.textAt(t.x, t.y, t.text);
    } else if (content == u"_우편번호") {
        pen.text(deliveryZip(call.member));
    } else if (content == u"집배코드") {
        routeCode(call, deliveryZip(call.member));
    } else if (content == u"집배코드(자택)") {
        routeCode(call, call.member.field(kHomeZipPosition));
    } else if (content == u"집배코드(회사)") {
        routeCode(call, call.member.field(kCompanyZipPosition));
    }
}

} // namespace giro
