#include "giro/live_names.h"

#include "common/byte_text.h"
#include "common/text_helpers.h"
#include "data/member_schema.h"
#include "giro/prepared_items.h"
#include "giro/prepared_names.h"
#include "platform/vb.h"

namespace giro {

namespace {

namespace pos = data::member;
constexpr int kPhone3 = pos::Phone1 + 2;   // 전화3: the newspaper copies
constexpr int kPhone4 = pos::Phone1 + 3;   // 전화4: the dues share, the magazine copies

constexpr int kNameBytes = 26;
constexpr int kHonorificBytes = 16;
constexpr int kFallbackStartSize = 5;
constexpr int kSmallestSize = 2;
constexpr double kMmPerCm = 10;

QString byName(const LiveMember &m, const char16_t *name) { return m.text(QString::fromUtf16(name)); }

// The prepared slips word these lines the same way; the live run has no organisation variant of the company line.
PreparedNames namesOf(const LiveRun &run)
{
    PreparedNames names;
    names.honorific = run.printEnv.gsHonorific;
    names.titleIncl = run.printEnv.giTitleIncl;
    return names;
}

std::optional<QString> sharedLine(const QString &content, const LiveMember &m, const LiveRun &run)
{
    return preparedName(content, PreparedMember{m.codeman, m.fields, m.named}, namesOf(run));
}

// The items that end in a width: 주소1(15) is line 1 in at most 15 cm.
bool isFitted(const QString &content)
{
    static const QStringList plain = {QStringLiteral("회사명(창봉투)"), QStringLiteral("주소1 & 주소2"),
                                      QStringLiteral("주소1"), QStringLiteral("주소2"), QStringLiteral("회사명")};
    return !plain.contains(content);
}

// The width a fitted item names: the digits among its last three characters, in centimetres.
int widthLimitCm(const QString &content) { return vb::CInt(vb::Val(Su(content.right(3)))); }

// An empty text would show nothing: it is not drawn.
void drawText(RowPen &pen, const QString &text)
{
    if (!text.isEmpty())
        pen.text(text);
}

// The field as stored between its words, or nothing when it holds only blanks.
QString piece(const QString &field, const QString &before, const QString &after)
{
    return TrimSpaces(field).isEmpty() ? QString() : before + field + after;
}

} // namespace

int fittedSize(const QString &text, int startSize, int limitCm, const TextWidth &width, const QString &font)
{
    const QString trimmed = TrimSpaces(text);
    const int start = startSize < kSmallestSize ? kFallbackStartSize : startSize;
    for (int size = start; size > kSmallestSize; --size)
        if (width(trimmed, font, size) <= double(limitCm) * kMmPerCm)
            return size;
    // The smallest size, even when the text is still too wide: a larger one would run further over its box.
    return kSmallestSize;
}

QString padBytes(const QString &text, int bytes)
{
    const int missing = bytes - LenH(text);
    return missing > 0 ? text + QString(missing, u' ') : text;
}

void drawAddress(ItemCall &call)
{
    const QString &content = call.row.content;
    const LiveMember &m = call.member;
    if (content == u"회사명&직책") {
        if (byName(m, u"배달장소") == u"0" && byName(m, u"인쇄추가") == u"1")
            call.pen.text(m.field(pos::Company) + u' ' + m.field(pos::Title));
        return;
    }
    const std::optional<QString> text = sharedLine(content, m, call.run);
    if (!text || text->isEmpty())
        return;
    if (isFitted(content) && call.run.textWidth)
        call.pen.setSize(fittedSize(*text, vb::CInt(call.pen.sizeValue()), widthLimitCm(content),
                                    call.run.textWidth, call.pen.font()));
    call.pen.text(*text);
}

void drawRecipientName(ItemCall &call)
{
    const QString &content = call.row.content;
    const LiveMember &m = call.member;
    RowPen &pen = call.pen;
    if (content == u"성명 & 존칭") {
        drawText(pen, sharedLine(content, m, call.run).value_or(QString()));
    } else if (content == u"성명>") {
        pen.setBold(true);
        pen.text(padBytes(byName(m, u"성명"), kNameBytes));
        pen.setBold(false);
    } else if (content == u"직책>") {
        // The title goes only on slips mailed to the company.
        const QString title = byName(m, u"배달장소") == u"0" ? TrimSpaces(byName(m, u"직책")) : QString();
        pen.text(padBytes(title, kNameBytes));
    } else if (content == u"존칭>") {
        pen.text(padBytes(call.run.printEnv.gsHonorific, kHonorificBytes));
    } else if (content == u"회별") {
        drawText(pen, m.field(pos::ClassYear));
    } else if (content == u"분담금") {
        pen.text(m.field(kPhone4) + QStringLiteral(" 분담금"));
    }
}

void drawNameMark(ItemCall &call)
{
    const QString &content = call.row.content;
    const LiveMember &m = call.member;
    const QString name = byName(m, u"성명") + u' ' + byName(m, u"직책") + u'님';
    // A club mark: the field's leading number above 0 (a mobile number 010-... reads 10).
    const auto mark = [&](const char16_t *field) { return vb::Val(byName(m, field)) > 0 ? QStringLiteral("V") : QString(); };
    QString text;
    if (content == u"성명 & 직책") {
        text = name + u' ' + call.run.printEnv.gsHonorific;
    } else if (content == u"성명 & 직책2") {
        text = name;
    } else if (content == u"헬스") {
        text = mark(u"전화5");
    } else if (content == u"골프") {
        text = mark(u"전화3");
    } else if (content == u"동호수") {
        text = piece(byName(m, u"홈페이지"), {}, QStringLiteral("동 "))
            + piece(byName(m, u"이메일"), {}, QStringLiteral("호 "));
    } else if (content == u"신문월간지") {
        text = TrimSpaces(piece(m.field(kPhone3), QStringLiteral("신문 : "), QStringLiteral("부"))
                          + piece(m.field(kPhone4), QStringLiteral(" 월간지 : "), QStringLiteral("부")));
    }
    drawText(call.pen, text);
}

} // namespace giro
