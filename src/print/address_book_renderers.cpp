/*
 * Draws the member list in four page layouts, each a Print function that
 * registerAddressBookRenderers ties to its print kind. Every one builds a ListPage from the page
 * context, which sets up the canvas and works out which members fall on the page, then steps a
 * vertical position down from member to member. Three layouts place fields directly at fixed
 * columns. The form instead composes whole lines of box characters and byte-padded cells, which
 * textRuns splits into pieces so that Print2 can set each one at its own column.
 */
#include "print/address_book_renderers.h"
#include "print/print_kind.h"

#include "common/byte_text.h"
#include "common/text_helpers.h"
#include "print/renderer.h"

#include <algorithm>

namespace print {

// The form's lines share one grid: cells of 4, 12, 14, 14, 14 and 52 bytes between seven bars, a
// box character taking two bytes. Changing a cell's width means changing every one of these
// strings and the padding in the functions that build lines.
const QString kFormTopBorder = QStringLiteral("┏━━┳━━━━━━┳━━━━━━━┳━━━━━━━┳━━━━━━━┳━━━━━━━━━━━━━━━━━━━━━━━━━━┓");
const QString kFormHeadingMiddle = QStringLiteral("┃순위┃  성    명  ┣━━━━━━━╋━━━━━━━╋━━━━━━━┫            주                       소             ┃");
const QString kFormSeparator = QStringLiteral("┣━━╋━━━━━━╋━━━━━━━╋━━━━━━━╋━━━━━━━╋━━━━━━━━━━━━━━━━━━━━━━━━━━┫");
const QString kFormBottomBorder = QStringLiteral("┗━━┻━━━━━━┻━━━━━━━┻━━━━━━━┻━━━━━━━┻━━━━━━━━━━━━━━━━━━━━━━━━━━┛");

namespace {

const QString kFormHeadingStart = QStringLiteral("┃    ┃            ┃");
const QString kFormHeadingEnd = QStringLiteral("┃                                                    ┃");
const QString kFormEmptyRow = QStringLiteral("┃    ┃            ┃              ┃              ┃              ┃                                                    ┃");
const QString kFormEmptyMiddle = QStringLiteral("┃    ┃            ┣━━━━━━━╋━━━━━━━╋━━━━━━━┫                                                    ┃");
// Completes a member's middle line after the number and name cells, so it starts with the junction
// that closes the name cell.
const QString kFormMemberTail = QStringLiteral("┣━━━━━━━╋━━━━━━━╋━━━━━━━┫                                                    ┃");
const QString kBar = QStringLiteral("┃");

bool isBoxDrawing(QChar c) { return c.unicode() >= 0x2500 && c.unicode() <= 0x257F; }

// The text followed by spaces up to `bytes` bytes.
QString padded(const QString &text, int bytes)
{
    // Longer text comes back uncut, so a caller that needs an exact width has to shorten it first,
    // as cell14 does.
    const int missing = bytes - LenH(text);
    return missing > 0 ? text + QString(missing, QLatin1Char(' ')) : text;
}

// A 14-byte cell of the form: the text cut to 14 bytes, then spaces.
QString cell14(const QString &text) { return padded(LeftH(text, 14), 14); }

// One page of a list layout: the members of the page, the heading fonts, the fields and the rules.
class ListPage {
public:
    ListPage(PageContext &page, double originX)
        : m_page(page), m_draw(*page.draw), m_x0(originX), m_width(page.draw->canvas().pageMm().width())
    {
        if (m_page.preview)
            m_draw.canvas().clear();
        if (!m_page.fontName.isEmpty())
            m_draw.canvas().setFontName(m_page.fontName);
        // At least one member per page, because lastSlot divides by this number.
        m_perPage = std::max(1, m_page.recordsPerPage);
        // Members are numbered from 1 across the whole list: with 10 per page, page 2 runs from 11
        // to 20. If the table has 13 rows, last() gives 13 while end() stays 20.
        m_first = m_perPage * (m_page.page - 1) + 1;
        m_end = m_perPage * m_page.page;
        // Without a table the count is 0, so last() falls below first() and the member loops, the
        // only users of field(), do not run.
        m_count = m_page.rows ? m_page.rows->count() : 0;
    }

    double L() const { return m_page.lineHeightMm; }
    int first() const { return m_first; }
    int end() const { return m_end; }
    // The last member of this page: the page's last slot or the last row of the print table.
    int last() const { return std::min(m_end, m_count); }
    int count() const { return m_count; }
    // True for the page's final place, whether or not the list reaches it; with 10 per page on
    // page 2 that is member 20.
    bool lastSlot(int n) const { return (n - m_first + 1) % m_perPage == 0; }

    void size(int box) { m_draw.psPrnFontSize(m_page.sizes[box]); }
    // The title in the heading size, then the list size for everything after it.
    void title(double y, double x)
    {
        size(0);
        text(y, x, m_page.title);
        size(1);
    }
    void text(double y, double x, const QString &s) { m_draw.psPrnText(y, x, s); }
    // A rule across the page from the layout's left origin.
    void rule(double y, double width) { m_draw.psPrnLine(m_x0, y, m_width - 2 * m_x0, y, width); }

    // A caption of the main screen's fields, without its blanks.
    QString caption(int position) const
    {
        return position >= 0 && position < int(m_page.captions.size()) ? xTrim(m_page.captions[position])
                                                                      : QString();
    }
    // Field `name` of member n (from 1); a field that cannot be read prints empty.
    QString field(int n, const QString &name) const
    {
        try {
            // Members count from 1, table rows from 0.
            return m_page.rows->text(n - 1, name);
        } catch (const std::exception &) {
            return {};
        }
    }
    // 회사명, or 그룹 when the company is blank.
    QString companyOrGroup(int n) const
    {
        const QString company = field(n, QStringLiteral("회사명"));
        return TrimSpaces(company).isEmpty() ? field(n, QStringLiteral("그룹")) : company;
    }

    canvas::Canvas &canvas() const { return m_draw.canvas(); }

private:
    PageContext &m_page;
    Primitives &m_draw;
    double m_x0, m_width;
    int m_perPage = 1, m_first = 1, m_end = 0, m_count = 0;
};

// The name must be a null-terminated literal and not nullptr, which is why Print1 tests its table
// entry before calling.
QString F(const char16_t *name) { return QString::fromUtf16(name); }

} // namespace

QString numberCell(int n)
{
    // Right-aligned in four bytes: 7 becomes three blanks and the digit. From 10000 on the digits
    // come out whole and wider than four.
    const QString digits = QString::number(n);
    return padded(QString(), 4 - LenH(digits)) + digits;
}

void Print0(PageContext &page)
{
    ListPage s(page, 3);
    const double L = s.L();
    // Without run settings the company address is the default; the choice holds for the whole page
    // and picks both the caption and the address columns.
    const bool company = !page.run || page.run->address == AddressChoice::Company;
    s.title(17, 69);
    s.rule(30 - L / 2, 2);
    s.text(30, 3, QStringLiteral("  No"));
    s.text(30, 13, s.caption(1));
    s.text(30, 42, s.caption(10));
    s.text(30, 71, s.caption(company ? 3 : 6));
    s.text(30, 155, s.caption(9) + QStringLiteral("or") + s.caption(19));
    s.text(30 + L, 13, s.caption(2));
    s.text(30 + L, 42, s.caption(11));
    s.rule(30 + 2 * L, 2);

    // Each member takes two lines. With a line height of 4 the first five start at 40, 48, 56, 64
    // and 72, and the sixth at 84 because of the extra line.
    double p = 30 + 2.5 * L;
    int c = 0;
    for (int n = s.first(); n <= s.last(); ++n) {
        ++c;
        s.text(p, 3, numberCell(n));
        s.text(p, 13, s.field(n, F(u"성명")));
        s.text(p, 42, s.field(n, F(u"전화1")));
        s.text(p, 71, s.field(n, company ? F(u"주소11") : F(u"주소21")));
        s.text(p, 155, s.companyOrGroup(n));
        s.text(p + L, 13, s.field(n, F(u"직책")));
        s.text(p + L, 42, s.field(n, F(u"전화2")));
        s.text(p + L, 71, s.field(n, company ? F(u"주소12") : F(u"주소22")));
        p += 2 * L;
        if (c % 5 == 0)
            p += L;     // an empty line after every fifth member
    }
    // The closing rule is drawn only under an incomplete group of five.
    if (c % 5 != 0)
        s.rule(p, 2);
}

void Print1(PageContext &page)
{
    ListPage s(page, 3);
    const double L = s.L();
    // Left edges shared by the heading and the member blocks. Both tables below are indexed by
    // these columns, so moving a field means editing the two together; column 0 is the member
    // number, drawn separately.
    static const double columns[] = {3, 13, 42, 71, 98, 125, 155};
    s.title(17, 69);
    s.rule(30 - L / 2, 2);
    // Heading captions by row and column (-1: none).
    static const int heading[5][7] = {
        {-1, 1, 19, 10, 11, 12, 9},
        {-1, -1, 2, 13, 14, -1, 15},
        {-1, -1, 5, 3, -1, -1, 17},
        {-1, -1, 0, -1, -1, -1, 18},
        {-1, -1, 8, 6, -1, -1, -1},
    };
    s.text(30, 3, QStringLiteral("  No"));
    for (int r = 0; r < 5; ++r)
        for (int col = 1; col < 7; ++col)
            if (heading[r][col] >= 0)
                s.text(30 + r * L, columns[col], s.caption(heading[r][col]));
    s.rule(30 + 6 * L, 2);

    // The fields of a member block by row and column (nullptr: none).
    static const char16_t *const block[6][7] = {
        {nullptr, u"성명", u"그룹", u"전화1", u"전화2", u"전화3", u"회사명"},
        {nullptr, nullptr, u"직책", u"전화4", u"전화5", nullptr, u"홈페이지"},
        {nullptr, nullptr, u"우편번호1", u"주소11", nullptr, nullptr, u"비고1"},
        {nullptr, nullptr, u"일자", u"주소12", nullptr, nullptr, u"비고2"},
        {nullptr, nullptr, u"우편번호2", u"주소21", nullptr, nullptr, u"이메일"},
        {nullptr, nullptr, nullptr, u"주소22", nullptr, nullptr, nullptr},
    };
    // A block is six lines high plus a 2 mm gap. With a line height of 4 the first starts at 56,
    // its rule lies at 80 and the next block starts at 82.
    double p = 32 + 6 * L;
    for (int n = s.first(); n <= s.last(); ++n) {
        s.text(p, 3, numberCell(n));
        for (int r = 0; r < 6; ++r)
            for (int col = 1; col < 7; ++col)
                if (block[r][col])
                    s.text(p + r * L, columns[col], s.field(n, F(block[r][col])));
        // The thick rule closes the page, either at its last slot or at the last member of the
        // list; thinner ones separate members.
        s.rule(p + 6 * L, s.lastSlot(n) || n == s.count() ? 2 : 1);
        p += 6 * L + 2;
    }
}

void Print3(PageContext &page)
{
    ListPage s(page, 1);
    const double L = s.L();
    const auto column = [](int i) { return 9 + 23.7 * i; };
    // No title is printed here, so the size set now stays in force for the list as well.
    s.size(0);
    s.rule(14 - L / 2, 2);
    s.text(14, 1, QStringLiteral("  No"));
    static const int heading[] = {1, 10, 11, 12, 13, 14, 2};
    for (int i = 0; i < 7; ++i)
        s.text(14, column(i), s.caption(heading[i]));
    s.text(14, column(7), s.caption(9) + QStringLiteral("or") + s.caption(19));
    s.rule(14 + 1.5 * L, 2);

    static const char16_t *const fields[] = {u"성명", u"전화1", u"전화2", u"전화3", u"전화4", u"전화5", u"직책"};
    double p = 17 + 1.5 * L;
    int c = 0;
    for (int n = s.first(); n <= s.last(); ++n) {
        ++c;
        s.text(p, 1, numberCell(n));
        for (int i = 0; i < 7; ++i)
            s.text(p, column(i), s.field(n, F(fields[i])));
        s.text(p, column(7), s.companyOrGroup(n));
        p += L;
        // Half a line of space after every tenth member on the page, counted from the page's first
        // row.
        if (c % 10 == 0)
            p += L / 2;
    }
    s.rule(p + L, 2);
}

// --- kind 2 ---

std::array<QString, 2> formAddress(const FormAddressFields &f)
{
    // Fifty bytes leave room in the 52-byte address cell, which is padded but not cut later.
    const auto cut = [](const QString &line) { return TrimSpaces(LeftH(line, 50)); };
    if (f.deliveryPlace == QLatin1String("1"))
        return {cut(f.home1), cut(f.home2)};
    QString second = cut(f.company2);
    // The company is joined on without a blank and the result cut again, so the address has
    // priority: after 44 bytes of 주소12 only 6 bytes of the company remain.
    if (f.printCompany == QLatin1String("1"))
        second = cut(second + f.company);
    return {cut(f.company1), second};
}

QString formHeadingLine(const QString &caption1, const QString &caption2, const QString &caption3)
{
    return kFormHeadingStart + cell14(xTrim(caption1)) + kBar + cell14(xTrim(caption2)) + kBar +
           cell14(xTrim(caption3)) + kFormHeadingEnd;
}

// Four lines per member: three telephones with the first address line, the number and name, the
// other two telephones with the group and the second address line, then a border. The border
// doubles as the top of the next member, so only the page's last one closes the box.
QList<QString> formMemberLines(const FormMember &m, bool lastOnPage)
{
    const auto phoneLine = [&](const QString &a, const QString &b, const QString &c, const QString &address) {
        return kFormHeadingStart + cell14(a) + kBar + cell14(b) + kBar + cell14(c) + kBar + padded(address, 52) +
               kBar;
    };
    return {
        phoneLine(m.phones[0], m.phones[1], m.phones[2], m.address[0]),
        kBar + numberCell(m.number) + kBar + padded(LeftH(m.name, 11), 12) + kFormMemberTail,
        phoneLine(m.phones[3], m.phones[4], m.group, m.address[1]),
        lastOnPage ? kFormBottomBorder : kFormSeparator,
    };
}

QList<QString> formEmptyLines(bool lastOnPage)
{
    // Same number of lines as a member, so filled and empty rows take equal height.
    return {kFormEmptyRow, kFormEmptyMiddle, kFormEmptyRow, lastOnPage ? kFormBottomBorder : kFormSeparator};
}

// Each box character becomes a run of its own, and the text between two of them another, with the
// byte column where it starts. "┃  12┃" gives runs at 0, 2 and 6. Since drawing goes by these
// columns, the bars line up even if the text in a cell is drawn narrower or wider than its byte
// count.
QList<TextRun> textRuns(const QString &line)
{
    QList<TextRun> runs;
    int column = 0;
    int start = 0;
    const auto flush = [&](int upTo) {
        // Nothing is emitted for an empty stretch, as between two adjacent box characters.
        if (upTo > start) {
            const QString text = line.mid(start, upTo - start);
            runs.append({column, text});
            column += LenH(text);
        }
        start = upTo;
    };
    for (int i = 0; i < line.size(); ++i) {
        if (isBoxDrawing(line[i])) {
            // First the text gathered before the box character, then the character itself.
            flush(i);
            flush(i + 1);
        }
    }
    flush(int(line.size()));
    return runs;
}

void Print2(PageContext &page)
{
    ListPage s(page, 3);
    s.title(20, 69);
    // A byte column is half the advance of a Hangul syllable in the list font.
    const double cell = s.canvas().textWidth(QStringLiteral("가")) / 2;
    const auto draw = [&](double y, const QString &line) {
        for (const TextRun &run : textRuns(line))
            s.text(y, 3 + run.column * cell, run.text);
    };
    const auto drawRow = [&](double y, const QList<QString> &lines) {
        // Lines lie 3 mm apart whatever the page's line height, so the four lines of a row make up
        // the step of 12 used below.
        for (int i = 0; i < lines.size(); ++i)
            draw(y + 3 * i, lines[i]);
    };

    draw(40, kFormTopBorder);
    draw(43, formHeadingLine(s.caption(10), s.caption(11), s.caption(12)));
    draw(46, kFormHeadingMiddle);
    draw(49, formHeadingLine(s.caption(13), s.caption(14), s.caption(19)));
    draw(52, kFormSeparator);

    double p = 55;
    for (int n = s.first(); n <= s.last(); ++n) {
        FormMember m;
        m.number = n;
        m.name = s.field(n, F(u"성명"));
        for (int i = 0; i < 5; ++i)
            m.phones[i] = s.field(n, F(u"전화") + QString::number(i + 1));
        m.group = s.field(n, F(u"그룹"));
        const auto address = formAddress({s.field(n, F(u"배달장소")), s.field(n, F(u"인쇄추가")),
                                          s.field(n, F(u"회사명")), s.field(n, F(u"주소11")),
                                          s.field(n, F(u"주소12")), s.field(n, F(u"주소21")),
                                          s.field(n, F(u"주소22"))});
        m.address[0] = address[0];
        m.address[1] = address[1];
        // The bottom border depends on the slot, not on the list's last member, because empty rows
        // still follow when the list ends early.
        drawRow(p, formMemberLines(m, s.lastSlot(n)));
        p += 12;
    }
    // After the list's end the page is filled with empty rows, so every page shows its rows and its border.
    if (s.count() < s.end())
        for (int j = std::max(s.first(), s.count() + 1); j <= s.end(); ++j) {
            // With 10 per page and 13 members, page 2 draws empty rows for 14 to 20, and 20 gets
            // the bottom border.
            drawRow(p, formEmptyLines(j == s.end()));
            p += 12;
        }
}

// The function numbers do not follow this order: Print3 serves the pocket phone list and Print2
// the form.
void registerAddressBookRenderers()
{
    registerRenderer(kAddressBookCompact, Print0);
    registerRenderer(kAddressBookFull, Print1);
    registerRenderer(kAddressBookForm, Print2);
    registerRenderer(kPocketPhoneList, Print3);
}

} // namespace print
