/*
 * Draws one page of a member list in the layout chosen by the run's kind, and can read the rows
 * for it straight from SQLite. A BarePrintTable needs readKeys() first and then read() with a
 * range covering the page, because a row outside that range comes back as empty text. plainPage()
 * works out which members fall on the page, and a layout function places them from top to bottom
 * in millimetres with a running y. Kind 6 first turns a member into a list of placed texts, which
 * both the drawing and the sheet count use, so the two agree.
 */
#include "support/plain_pages.h"

#include "common/app_state.h"
#include "common/byte_text.h"
#include "common/text_helpers.h"
#include "members/field_captions.h"
#include "members/field_positions.h"
#include "platform/fonts.h"
#include "print/address_book_renderers.h"
#include "print/diary_options.h"
#include "print/item_list.h"
#include "print/item_list_render.h"
#include "print/option_number.h"
#include "print/personal_list.h"
#include "print/primitives.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace bench {

// The sort text is appended as it stands, so it must be a whole SQL clause or empty. Nothing is
// read here, and count() stays 0 until readKeys().
BarePrintTable::BarePrintTable(const QString &path, const QString &table, const QString &sort)
    : m_keysSql((QStringLiteral("select rowid from %1 ").arg(table) + sort).toUtf8()), m_table(table)
{
    sqlite3_open_v2(path.toUtf8().constData(), &m_h, SQLITE_OPEN_READONLY, nullptr);
}

// Each reading method finalizes its own statement, so none is left open to make the close fail as
// busy.
BarePrintTable::~BarePrintTable() { sqlite3_close(m_h); }

// Replaces the keys but not the rows already held, which stay as they were until the next read().
size_t BarePrintTable::readKeys()
{
    m_keys.clear();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(m_h, m_keysSql.constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        m_keys.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return m_keys.size();
}

// The range is cut to the keys there are: with 23 keys, first 20 and n 10 leave 3 rows, and a
// first beyond the end leaves none. Zero rows return before the SQL is built, since there would be
// no trailing comma to chop off the placeholders.
void BarePrintTable::read(int first, int n)
{
    m_first = first;
    n = std::max(0, std::min(n, count() - first));
    m_rows.assign(size_t(n), QStringList());
    if (n == 0)
        return;
    sqlite3_stmt *st = nullptr;
    // Three rows give the placeholders "?,?,?". The rowid is asked for in front of the table's own
    // columns, so result column c + 1 is table column c.
    const QByteArray sql = QStringLiteral("select rowid, * from %1 where rowid in (%2)")
                               .arg(m_table, QStringLiteral("?,").repeated(n).chopped(1))
                               .toUtf8();
    sqlite3_prepare_v2(m_h, sql.constData(), -1, &st, nullptr);
    // An "in" list does not fix the order of the rows returned, so each key remembers its place in
    // the page. A key that no longer matches a row leaves an empty list in its place and the rows
    // after it do not move up.
    std::unordered_map<sqlite3_int64, int> slot;
    for (int i = 0; i < n; ++i) {
        const sqlite3_int64 key = m_keys[size_t(first + i)];
        sqlite3_bind_int64(st, i + 1, key);
        slot.emplace(key, i);
    }
    const int columns = sqlite3_column_count(st) - 1;
    // The names are taken once, at the first read that has rows, and count without the rowid, so
    // they index directly into a stored row.
    if (m_columns.isEmpty())
        for (int c = 0; c < columns; ++c)
            m_columns.insert(QString::fromUtf8(sqlite3_column_name(st, c + 1)), c);
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList &row = m_rows[size_t(slot.at(sqlite3_column_int64(st, 0)))];
        row.reserve(columns);
        for (int c = 1; c <= columns; ++c)
            row.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                         sqlite3_column_bytes(st, c)));
    }
    sqlite3_finalize(st);
}

// Turns a row number of the whole list into a place among the rows held: after read(20, 3), rows
// 20 to 22 are places 0 to 2, and 19 or 23 gives the shared empty list.
const QStringList &BarePrintTable::at(int n) const
{
    static const QStringList none;
    const int i = n - m_first;
    return i >= 0 && i < int(m_rows.size()) ? m_rows[size_t(i)] : none;
}

// An unknown name looks up position -1, for which value() returns an empty string, just as it does
// for a row not held.
QString BarePrintTable::text(int n, const QString &name) const { return at(n).value(m_columns.value(name, -1)); }

// The position in the result is the column's position in the table, without the rowid; values are
// strings even for numeric columns.
QVariantList BarePrintTable::row(int n) const
{
    QVariantList out;
    for (const QString &v : at(n))
        out.append(v);
    return out;
}

namespace {

// A size box's points as the renderers take them: none or below 1 is 10.
double points(const PaperPages &pages, int box)
{
    const double s = boxSize(pages.shown, box);
    return s < 1 ? 10 : s;
}

// One page of the list layouts: its members (from 1, over the whole print), the family and the captions.
struct ListPage {
    const PlainLayout &layout;
    PlainPainter &p;
    const PlainRows &rows;
    int page;
    QString family = fonts::family(layout.pages.font);
    // The members below are computed from the ones above, so their order matters. With 10 a page,
    // page 3 has first 21 and end 30; a list of 24 makes last 24. On a page past the list's end
    // last is below first, and the loops over members do not run.
    int perPage = std::max(1, layout.pages.paging.perPage);
    int first = perPage * (page - 1) + 1;
    int end = perPage * page;
    int last = std::min(end, rows.count());
    double L = layout.pages.paging.lineHeight;

    QString caption(int k) const { return xTrim(members::defaultCaptions()[size_t(k)]); }
    // Members count from 1 in the layouts and rows from 0 in PlainRows; the step between the two
    // is made here.
    QString field(int n, const QString &name) const { return rows.text(n - 1, name); }
    // On a canvas 210 mm wide the line runs from 3 to 204 mm.
    void rule(double y, int dots) { p.line({3, y}, {layout.canvasWidthMm - 2 * 3, y}, dots); }
    // The title in the heading size, then the list size.
    void title(double y)
    {
        // The list size stays set on return, and the layouts that call this draw and measure their
        // members with it without setting a font again.
        p.setFont(family, points(layout.pages, 0));
        p.text(y, 69, layout.pages.shown.title);
        p.setFont(family, points(layout.pages, 1));
    }
};

// Kind 0: the title, the heading and its rules, then two lines a member, an empty line after every fifth.
void addressBook(ListPage s)
{
    // The heading takes two lines from 30 mm and the members start half a line below its lower
    // rule: with L = 4 the rules are at 28 and 38 and the first member is at 40. The address
    // choice switches the caption and both address lines together.
    PlainPainter &p = s.p;
    const double L = s.L;
    const bool company = s.layout.pages.run.address == print::AddressChoice::Company;
    s.title(17);
    s.rule(30 - L / 2, 2);
    p.text(30, 3, QStringLiteral("  No"));
    p.text(30, 13, s.caption(1));
    p.text(30, 42, s.caption(10));
    p.text(30, 71, s.caption(company ? 3 : 6));
    p.text(30, 155, s.caption(9) + QStringLiteral("or") + s.caption(19));
    p.text(30 + L, 13, s.caption(2));
    p.text(30 + L, 42, s.caption(11));
    s.rule(30 + 2 * L, 2);
    double y = 30 + 2.5 * L;
    int c = 0;
    for (int n = s.first; n <= s.last; ++n) {
        ++c;
        p.text(y, 3, print::numberCell(n));
        p.text(y, 13, s.field(n, QStringLiteral("성명")));
        p.text(y, 42, s.field(n, QStringLiteral("전화1")));
        p.text(y, 71, s.field(n, company ? QStringLiteral("주소11") : QStringLiteral("주소21")));
        const QString firm = s.field(n, QStringLiteral("회사명"));
        // A firm of blanks alone counts as missing and gives way to the group, but a firm that is
        // printed keeps its own blanks.
        p.text(y, 155, TrimSpaces(firm).isEmpty() ? s.field(n, QStringLiteral("그룹")) : firm);
        p.text(y + L, 13, s.field(n, QStringLiteral("직책")));
        p.text(y + L, 42, s.field(n, QStringLiteral("전화2")));
        p.text(y + L, 71, s.field(n, company ? QStringLiteral("주소12") : QStringLiteral("주소22")));
        y += 2 * L;
        // Five members therefore take 11 lines, not 10.
        if (c % 5 == 0)
            y += L;
    }
    // Only a group cut short gets a closing rule: seven members leave 7 % 5 = 2 and are ruled off,
    // while five, ten or none are not.
    if (c % 5 != 0)
        s.rule(y, 2);
}

// Kind 1: the heading's captions in five lines between two rules, then per member its number and its fields in six
// lines and seven columns, a rule under it (heavier at the page's last slot).
void memberBlocks(ListPage s)
{
    PlainPainter &p = s.p;
    const double L = s.L;
    static const double columns[] = {3, 13, 42, 71, 98, 125, 155};
    // The numbers are indexes into the default captions and -1 is an empty cell. Column 0 is
    // skipped by the loops because the number is drawn there separately.
    static const int heading[5][7] = {
        {-1, 1, 19, 10, 11, 12, 9},  {-1, -1, 2, 13, 14, -1, 15}, {-1, -1, 5, 3, -1, -1, 17},
        {-1, -1, 0, -1, -1, -1, 18}, {-1, -1, 8, 6, -1, -1, -1},
    };
    // The field names stand in the same columns as the heading's captions; nullptr is an empty
    // cell.
    static const char *const block[6][7] = {
        {nullptr, "성명", "그룹", "전화1", "전화2", "전화3", "회사명"},
        {nullptr, nullptr, "직책", "전화4", "전화5", nullptr, "홈페이지"},
        {nullptr, nullptr, "우편번호1", "주소11", nullptr, nullptr, "비고1"},
        {nullptr, nullptr, "일자", "주소12", nullptr, nullptr, "비고2"},
        {nullptr, nullptr, "우편번호2", "주소21", nullptr, nullptr, "이메일"},
        {nullptr, nullptr, nullptr, "주소22", nullptr, nullptr, nullptr},
    };
    // Converted to QString once, at the first call, so that drawing a page costs no UTF-8
    // conversion per field.
    static const auto names = [] {
        std::array<std::array<QString, 7>, 6> n;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 7; ++c)
                if (block[r][c])
                    n[size_t(r)][size_t(c)] = QString::fromUtf8(block[r][c]);
        return n;
    }();
    s.title(17);
    s.rule(30 - L / 2, 2);
    p.text(30, 3, QStringLiteral("  No"));
    for (int r = 0; r < 5; ++r)
        for (int c = 1; c < 7; ++c)
            if (heading[r][c] >= 0)
                p.text(30 + r * L, columns[c], s.caption(heading[r][c]));
    s.rule(30 + 6 * L, 2);
    // With L = 4 the heading's lower rule is at 54 and the first member at 56. Each member then
    // takes 6 * 4 + 2 = 26 mm, the 2 mm being the gap under its rule.
    double y = 32 + 6 * L;
    for (int n = s.first; n <= s.last; ++n) {
        p.text(y, 3, print::numberCell(n));
        for (int r = 0; r < 6; ++r)
            for (int c = 1; c < 7; ++c)
                if (block[r][c])
                    p.text(y + r * L, columns[c], s.field(n, names[size_t(r)][size_t(c)]));
        // With 8 a page, member 16 on page 2 gives 16 - 9 + 1 = 8, the last slot, and gets the
        // heavy rule. The last member of the list gets it too, wherever it stands on the page.
        s.rule(y + 6 * L, (n - s.first + 1) % s.perPage == 0 || n == s.rows.count() ? 2 : 1);
        y += 6 * L + 2;
    }
}

// Kind 2: the ruled form, each line's runs (box characters alone) at their byte columns, a column half the advance
// of a Hangul syllable; four lines a member 3 mm apart, empty rows after the list's end.
void ruledForm(ListPage s)
{
    PlainPainter &p = s.p;
    s.title(20);
    // Must be measured after title(), which leaves the list size set. A syllable 4 mm wide gives
    // cells of 2 mm, so a run at column 10 starts at 3 + 10 * 2 = 23 mm.
    const double cell = p.widthMm(QStringLiteral("가")) / 2;
    // Each run is placed by its own column, so a glyph wider or narrower than its cells cannot
    // push the later runs of the line out of the grid.
    const auto draw = [&](double y, const QString &line) {
        for (const print::TextRun &run : print::textRuns(line))
            p.text(y, 3 + run.column * cell, run.text);
    };
    const auto drawRow = [&](double y, const QList<QString> &lines) {
        for (int i = 0; i < lines.size(); ++i)
            draw(y + 3 * i, lines[i]);
    };
    // The five heading lines stand 3 mm apart like the members' lines, so the first member at 55
    // joins the separator at 52 without a gap.
    draw(40, print::kFormTopBorder);
    draw(43, print::formHeadingLine(s.caption(10), s.caption(11), s.caption(12)));
    draw(46, print::kFormHeadingMiddle);
    draw(49, print::formHeadingLine(s.caption(13), s.caption(14), s.caption(19)));
    draw(52, print::kFormSeparator);
    static const QString phones[5] = {QStringLiteral("전화1"), QStringLiteral("전화2"), QStringLiteral("전화3"),
                                      QStringLiteral("전화4"), QStringLiteral("전화5")};
    double y = 55;
    for (int n = s.first; n <= s.last; ++n) {
        print::FormMember m;
        m.number = n;
        m.name = s.field(n, QStringLiteral("성명"));
        for (int i = 0; i < 5; ++i)
            m.phones[i] = s.field(n, phones[i]);
        m.group = s.field(n, QStringLiteral("그룹"));
        const auto address = print::formAddress(
            {s.field(n, QStringLiteral("배달장소")), s.field(n, QStringLiteral("인쇄추가")),
             s.field(n, QStringLiteral("회사명")), s.field(n, QStringLiteral("주소11")),
             s.field(n, QStringLiteral("주소12")), s.field(n, QStringLiteral("주소21")),
             s.field(n, QStringLiteral("주소22"))});
        m.address[0] = address[0];
        m.address[1] = address[1];
        // The flag marks the page's last slot: with 10 a page, member 20 gives 20 - 11 + 1 = 10
        // and sets it.
        drawRow(y, print::formMemberLines(m, (n - s.first + 1) % s.perPage == 0));
        y += 12;
    }
    // Goes on from the y the members ended at. With 13 members and 10 a page, page 2 fills slots
    // 11 to 13 and draws 14 to 20 empty, 20 with the last-slot flag. The maximum keeps a page
    // wholly past the list to its own slots.
    for (int j = std::max(s.first, s.rows.count() + 1); j <= s.end; ++j) {
        drawRow(y, print::formEmptyLines(j == s.end));
        y += 12;
    }
}

// Kind 4: title, date and page number, a rule, the captions of the ticked items, a rule, then the page's members in
// their columns (each value cut to its width), a rule after each when set, and the footer.
void itemList(ListPage s)
{
    PlainPainter &p = s.p;
    const PaperPages &pages = s.layout.pages;
    const members::Captions &captions = members::defaultCaptions();
    // Used when the run carries no item list settings. It must outlive set, which may refer to it.
    const print::ItemListSettings fallback{print::openingItemRows(), true, print::itemTexts(captions)};
    const auto *settings = pages.run.settingsAs<print::ItemListSettings>();
    const print::ItemListSettings &set = settings ? *settings : fallback;
    const QStringList texts = set.itemTexts.isEmpty() ? print::itemTexts(captions) : set.itemTexts;
    const double body = points(pages, 1);
    const print::ItemListGeometry g = print::itemListGeometry(body);
    const double lh = g.lineHeight, x0 = 3, y0 = 14;
    const bool a4Portrait = !pages.run.options.continuousPaper && !pages.run.options.landscape;
    // A column holds its x and the index of its row in the list it was made from, so upper columns
    // may only be used with set.rows.upper, and lower ones with set.rows.lower.
    const auto upper = print::itemColumns(set.rows.upper, texts, captions, g.cell, s.layout.canvasWidthMm);
    const auto lower = print::itemColumns(set.rows.lower, texts, captions, g.cell, s.layout.canvasWidthMm);
    const bool secondLine = print::hasSecondLine(set.rows);
    const int recordLines = print::itemRecordLines(secondLine, set.separatorLine);
    const QString rule(456, QLatin1Char('-'));
    // A width must be above 0 and below 1e6 to be converted, which keeps the cast to int in range;
    // 12.7 becomes 12 and anything else, even not-a-number, becomes 0.
    const auto width = [](const print::ItemRow &row) {
        const double w = print::optionNumber(row.width);
        return w > 0 && w < 1e6 ? int(w) : 0;
    };

    p.setFont(s.family, points(pages, 0));
    p.text(y0 + 1, a4Portrait ? 36 : 56, pages.shown.title);
    p.setFont(s.family, body);
    // The date is that of the day of drawing, so the same rows give another page tomorrow.
    p.text(y0 + 2 * lh, x0, QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")));
    p.text(y0 + 2 * lh, a4Portrait ? 175 : 178, QStringLiteral("Page : ") + QString::number(s.page));
    p.text(y0 + 3 * lh, x0, rule);
    p.text(y0 + 4 * lh, x0, QStringLiteral("  No"));
    for (const print::ItemColumn &c : upper)
        p.text(y0 + 4 * lh, c.x, print::itemCaption(set.rows.upper[c.row], texts, captions));
    if (secondLine)
        for (const print::ItemColumn &c : lower)
            p.text(y0 + 5 * lh, c.x, print::itemCaption(set.rows.lower[c.row], texts, captions));
    p.text(y0 + 6 * lh, x0, rule);
    const auto values = [&](double y, const QList<print::ItemColumn> &columns, const print::ItemLine &line,
                            const QVariantList &member) {
        for (const print::ItemColumn &c : columns)
            p.text(y, c.x, LeftH(print::itemValue(line[c.row].item, member), width(line[c.row])));
    };
    // The heading keeps room for a second caption line even when there is none, so members start
    // at the same height either way.
    double y = y0 + 7 * lh;
    for (int n = s.first; n <= s.last; ++n) {
        const QVariantList member = s.rows.row(n - 1);
        p.text(y, x0, QString::number(n).rightJustified(4, QLatin1Char(' ')));
        values(y, upper, set.rows.upper, member);
        if (secondLine)
            values(y + lh, lower, set.rows.lower, member);
        // The separator takes the record's last line: with recordLines 3 it stands two lines below
        // the member's first.
        if (set.separatorLine)
            p.text(y + (recordLines - 1) * lh, x0, rule);
        y += recordLines * lh;
    }
    // The footer follows directly under the last member, so it moves up on a page that is not
    // full.
    p.setFont(s.family, points(pages, 2));
    p.text(y, x0, pages.state.printEnv.gsFooter);
}

// Kind 6's lines of member `row`: every screen field as caption and value (past the twentieth only those with a
// value), then the memos line by line, 60 lines a sheet.
struct PersonalText {
    int sheet;
    double y, x;
    QString text;
};
// Each y counts from the top of its own sheet, and the caller adds the sheet's offset. Memos are
// included only when the run has personal sheet settings that ask for them.
std::vector<PersonalText> personalTexts(const PlainLayout &layout, const PlainRows &rows, int row)
{
    const auto *settings = layout.pages.run.settingsAs<print::PersonalSheetSettings>();
    const bool memos = settings && settings->memoPage;
    const double lineHeight = points(layout.pages, 1) * 0.4, y0 = 17, x0 = 6;
    const members::Captions &captions = members::defaultCaptions();
    std::vector<PersonalText> out;
    int sheet = 0, lines = 0;
    double offset = 13;
    // Called before each line is placed, with advance() after it. A new sheet starts only when a
    // further line needs it, so a member that exactly fills a sheet does not add an empty one.
    const auto next = [&] {
        if (lines == print::kPersonalSheetLines) {
            ++sheet;
            lines = 0;
            offset = 13;
        }
        return y0 + offset;
    };
    const auto advance = [&] {
        offset += lineHeight;
        ++lines;
    };
    const QVariantList member = rows.row(row);
    for (int i = 0; i < members::kScreenFields; ++i) {
        const QString value = member.value(i).toString();
        if (i > 19 && value.isEmpty())
            continue;
        const double y = next();
        out.push_back({sheet, y, x0, xTrim(captions[size_t(i)])});
        out.push_back({sheet, y, x0 + 33,
                       (captions[size_t(i)].trimmed().isEmpty() ? QStringLiteral("  ") : QStringLiteral(": ")) + value});
        advance();
    }
    if (memos)
        for (const QString &name : {QStringLiteral("메모1"), QStringLiteral("메모2")}) {
            QString memo = rows.text(row, name);
            if (memo.isEmpty())
                continue;
            // Line feeds go first and carriage returns split, so a CR LF pair is one break, and a
            // line feed alone joins its neighbours. An empty line within a memo still takes up a
            // line.
            memo.remove(QChar(10));
            const QStringList split = memo.split(QChar(13));
            for (int k = 0; k < split.size(); ++k) {
                const double y = next();
                if (k == 0) {
                    out.push_back({sheet, y, x0, name});
                    out.push_back({sheet, y, x0 + 33, QStringLiteral(": ")});
                }
                out.push_back({sheet, y, x0 + 36, split[k]});
                advance();
            }
        }
    return out;
}

// Kind 6: one member a page, its title, then its lines, each continuation sheet below the one before (the preview).
void personal(ListPage s)
{
    PlainPainter &p = s.p;
    // Font sizes are rounded to whole points here, while the line spacing in personalTexts() comes
    // from the unrounded size.
    p.setFont(s.family, std::lrint(points(s.layout.pages, 0)));
    p.text(17, 72, s.layout.pages.shown.title);
    p.setFont(s.family, std::lrint(points(s.layout.pages, 1)));
    const double sheetHeight = s.layout.sheetHeightMm;
    const print::BottomGuard guard = s.layout.pages.run.options.continuousPaper
                                         ? print::BottomGuard::none()
                                         : print::BottomGuard::standardPage(sheetHeight);
    // The bottom limits are tested within a text's own sheet, before the offset is added: on 297
    // mm sheets, y 30 of sheet 1 is drawn at 327. Members are not moved apart, so more than one a
    // page would overprint each other.
    for (int n = s.first; n <= s.last; ++n)
        for (const PersonalText &t : personalTexts(s.layout, s.rows, n - 1))
            if (!guard.drops(t.y) && t.y < sheetHeight)
                p.text(t.sheet * sheetHeight + t.y, t.x, t.text);
}

} // namespace

// The rows of this page must already be held by rows. A kind without a layout here draws nothing.
void plainPage(const PlainLayout &layout, PlainPainter &p, const PlainRows &rows, int page)
{
    const ListPage s{layout, p, rows, page};
    switch (layout.pages.run.kind) {
    case 0: addressBook(s); break;
    case 1: memberBlocks(s); break;
    case 2: ruledForm(s); break;
    case 4: itemList(s); break;
    case 6: personal(s); break;
    default: break;
    }
}

// Sheet numbers only grow along the list, so the last line tells the count.
int plainPersonalSheets(const PlainLayout &layout, const PlainRows &rows, int row)
{
    const std::vector<PersonalText> lines = personalTexts(layout, rows, row);
    return lines.empty() ? 1 : lines.back().sheet + 1;
}

} // namespace bench
