#pragma once
// The list prints that need no option window: kind 0 the compact address book (two lines a member), kind 1 the
// full address book (six lines), kind 2 the ruled address form and kind 3 the pocket phone list (one line).
// Each draws one page from the page context at fixed millimetre places; the line pitch and the members a page
// holds come from the paging table.
#include <QList>
#include <QString>
#include <array>

namespace print {

struct PageContext;     // print/renderer.h

void Print0(PageContext &page);
void Print1(PageContext &page);
void Print2(PageContext &page);
void Print3(PageContext &page);

// Puts the four layouts in the kind-to-renderer table.
void registerAddressBookRenderers();

// A member's running number right-aligned in four byte places; five digits or more print as they are.
QString numberCell(int n);

// --- the ruled form of kind 2 ---
// Its lines are texts of 124 bytes whose rules are box-drawing characters. They are placed run by run at their
// byte columns, so the table lines up in a proportional family or with box glyphs of a fallback font too.

struct FormMember {
    int number = 0;          // running number in the whole print
    QString name;            // 성명
    QString phones[5];       // 전화1 .. 전화5
    QString group;           // 그룹
    QString address[2];      // the address lines as formAddress gives them
};

// The two address lines of a member: the home address when 배달장소 is "1", else the company address with the
// company name after its second line when 인쇄추가 is "1"; each cut to 50 bytes and trimmed.
struct FormAddressFields {
    QString deliveryPlace, printCompany, company;
    QString company1, company2, home1, home2;
};
std::array<QString, 2> formAddress(const FormAddressFields &fields);

// A caption line of the heading: three caption cells, each caption without spaces and cut to 14 bytes.
QString formHeadingLine(const QString &caption1, const QString &caption2, const QString &caption3);
// The four lines of a member's row; lastOnPage closes it with the bottom border.
QList<QString> formMemberLines(const FormMember &member, bool lastOnPage);
// The four lines of an empty row.
QList<QString> formEmptyLines(bool lastOnPage);

// A line cut into runs: each box-drawing character alone, the text between them together.
struct TextRun {
    int column = 0;          // in bytes from the start of the line
    QString text;
};
QList<TextRun> textRuns(const QString &line);

// The fixed lines of the form.
extern const QString kFormTopBorder;
extern const QString kFormHeadingMiddle;
extern const QString kFormSeparator;
extern const QString kFormBottomBorder;

} // namespace print
