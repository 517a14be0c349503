/*
 * Holds one constant row per envelope screen and hands out a reference to the row asked for. The
 * rows are data for the code that builds the screens: flags for the controls a screen has, and
 * twips for where they stand. A returned row lives until the program ends, so callers can keep the
 * reference. Values inside a row depend on one another: the arrows start on the envelope
 * rectangle's edges and end at the blocks, so moving a block means changing its arrows too.
 */
#include "print/ui/envelope_look.h"

namespace print {

namespace {

// The range stands here as words alone; the table has no numbers for it, so the caption and the
// range in force have to be kept in agreement by hand.
const QString kMargin30 = QStringLiteral("<- 인쇄시 여백(0-30mm)");
const QString kMargin70 = QStringLiteral("<- 인쇄시 여백(10-70mm)");
// Used for the third margin box on Jung, Big and News, so a new wording shows on three screens.
const QString kLeft250 = QStringLiteral("<- 인쇄시 여백(100-250mm)");
const QString kTop99 = QStringLiteral("<- 인쇄시 여백(40-99mm)");
const QString kDocument = QStringLiteral("<- 서류봉투 세로길이(100-300mm,소숫점가능)");

// Sizes by box number, with box 4 the name and box 5 the zip. The first element spells out QSize
// because a bare brace there would be read as the array's inner brace.
const std::array<QSize, 7> kSmallBoxes{QSize(6075, 285), {6075, 285}, {6075, 285}, {6075, 285},
                                       {3435, 285},      {2295, 285}, {4065, 285}};
// Used by the Big row alone. Jung has the same seven sizes written out in its own row, so a change
// here does not reach it.
const std::array<QSize, 7> kLargeBoxes{QSize(6075, 315), {6075, 315}, {6075, 315}, {6075, 315},
                                       {3255, 315},      {2295, 315}, {4065, 285}};

// The table is built on the first call from the constants above, so that call must come after
// their static initialisation.
const std::array<EnvelopeLook, 5> &looks()
{
    // captions, limits and marginBoxes run in parallel: entry 0 of each belongs to Text1(9),
    // entries 1 to 4 to Text1(5) to Text1(8). In each row arrow 1 ends 15 twips above frameSend
    // and arrow 3 ends at its left edge; on PutSend that is y 675 against 690, and x 900. The
    // fields must be written in the order the struct declares them, as designated initialisers
    // require. wrapper and barcodeBox both claim box 6, so a row sets at most one of them.
    static const std::array<EnvelopeLook, 5> table{{
        {.screen = EnvelopeScreen::PutSend,
         .caption = QStringLiteral("편지봉투 인쇄"),
         .size = {11700, 7050},
         .envelope = {420, 300, 11055, 6015},
         .frameSend = {900, 690},
         .frameHeight = 2115,
         .barcodeBox = true,
         .startNumber = true,
         .feedPositions = false,
         .lengthAlways = false,
         .wrapper = false,
         .fontPoints = 11.25,
         .boxSizes = kSmallBoxes,
         .captions = {kMargin30, kMargin30, QStringLiteral("<- 인쇄시 여백(70-130mm)"), kTop99,
                      QStringLiteral("<- 연속용지봉투 세로길이(100-150mm, 소수점가능)")},
         .limits = {2, 3, 0, 0, 0},
         .mark = {9660, 420},
         .markButton = {8940, 720},
         .marginBoxes = {QPoint(2640, 300), {1020, 3000}, {1620, 5460}, {6600, 2280}, {0, 6480}},
         .arrows = {QLine(420, 5380, 5040, 5380), {2520, 300, 2520, 675}, {6480, 300, 6480, 3600},
                    {420, 3190, 900, 3190}},
         .balloon = {9600, 2280}},
        {.screen = EnvelopeScreen::Jung,
         .caption = QStringLiteral("중봉투(연속용지)"),
         .size = {11610, 8070},
         .envelope = {300, 240, 11115, 6975},
         .frameSend = {720, 780},
         .frameHeight = 2595,
         .barcodeBox = true,
         .startNumber = true,
         .feedPositions = false,
         .lengthAlways = true,
         .wrapper = false,
         .fontPoints = 12,
         .boxSizes = {QSize(6075, 315), {6075, 315}, {6075, 315}, {6075, 315}, {3255, 315}, {2295, 315},
                      {4065, 285}},
         .captions = {kMargin70, kMargin70, kLeft250, QStringLiteral("<- 인쇄시 여백(mm)"), kDocument},
         .limits = {2, 2, 0, 0, 5},
         .mark = {9720, 300},
         .markButton = {9000, 780},
         .marginBoxes = {QPoint(2460, 240), {840, 3570}, {1500, 6360}, {6780, 2220}, {0, 7380}},
         .arrows = {QLine(300, 6280, 5220, 6280), {2340, 240, 2340, 765}, {6660, 240, 6660, 4440},
                    {300, 3760, 720, 3760}},
         .balloon = {9660, 2160}},
        {.screen = EnvelopeScreen::Card,
         .caption = QStringLiteral("일반봉투,카드,엽서 인쇄"),
         .size = {11700, 7830},
         .envelope = {360, 300, 11055, 6015},
         .frameSend = {840, 720},
         .frameHeight = 2115,
         .barcodeBox = false,
         .startNumber = false,
         .feedPositions = true,
         .lengthAlways = true,
         .wrapper = false,
         .fontPoints = 11.25,
         .boxSizes = {QSize(6075, 285), {6075, 285}, {6075, 285}, {6075, 285}, {3375, 285}, {2295, 285}, {0, 0}},
         .captions = {kMargin30, kMargin30, QStringLiteral("<- 인쇄시 여백(30-130mm)"), kTop99,
                      QStringLiteral("<- 세로길이(100-150mm,소숫점가능)")},
         .limits = {2, 2, 3, 3, 5},
         .mark = {9600, 420},
         .markButton = {8880, 720},
         // The sender's left margin under the sender block, which grows to show line 7 whole.
         .marginBoxes = {QPoint(2580, 300), {960, 3315}, {1560, 5460}, {6540, 2280}, {0, 6480}},
         .arrows = {QLine(360, 5380, 4980, 5380), {2460, 300, 2460, 705}, {6420, 300, 6420, 3540},
                    {360, 3220, 840, 3220}},
         .balloon = {9540, 2280}},
        {.screen = EnvelopeScreen::Big,
         .caption = QStringLiteral("대봉투(연속용지)"),
         .size = {11610, 8070},
         .envelope = {300, 240, 11115, 6975},
         .frameSend = {900, 780},
         .frameHeight = 2595,
         .barcodeBox = true,
         .startNumber = true,
         .feedPositions = false,
         .lengthAlways = true,
         .wrapper = false,
         .fontPoints = 12,
         .boxSizes = kLargeBoxes,
         .captions = {kMargin70, kMargin70, kLeft250, QStringLiteral("<- 인쇄시 여백(100-230mm)"), kDocument},
         .limits = {2, 2, 3, 3, 5},
         .mark = {9660, 300},
         .markButton = {8985, 780},   // 수정 a pixel left of where it would cover the mark's edge
         .marginBoxes = {QPoint(2640, 240), {1020, 3570}, {1500, 6360}, {6780, 2220}, {0, 7380}},
         .arrows = {QLine(300, 6280, 5220, 6280), {2520, 240, 2520, 765}, {6660, 240, 6660, 4440},
                    {300, 3760, 900, 3760}},
         .balloon = {9600, 2160}},
        {.screen = EnvelopeScreen::News,
         .caption = QStringLiteral("신문띠지 인쇄 셋팅"),
         .size = {11700, 7695},
         .envelope = {420, 300, 11055, 6015},
         .frameSend = {900, 660},
         .frameHeight = 2115,
         .barcodeBox = false,
         .startNumber = false,
         .feedPositions = false,
         .lengthAlways = true,
         .wrapper = true,
         .fontPoints = 11.25,
         .boxSizes = {QSize(6075, 285), {6075, 285}, {6075, 285}, {6075, 285}, {3435, 285}, {2295, 315},
                      {6075, 285}},
         .captions = {kMargin30, QStringLiteral("인쇄시 여백(10-99mm)"), kLeft250,
                      QStringLiteral("<- 인쇄시 여백(20-99mm)"), QStringLiteral("<- 연속용지봉투 세로길이(100-150mm)")},
         .limits = {2, 2, 3, 3, 5},
         .mark = {9600, 420},
         .markButton = {8880, 720},
         // The sender's left margin at its arrow's start, its caption between the sender block (grown to show
         // line 7 whole) and the recipient's check box.
         .marginBoxes = {QPoint(2640, 300), {450, 3000}, {450, 5440}, {7320, 2280}, {0, 6480}},
         .arrows = {QLine(420, 5380, 960, 5380), {2520, 300, 2520, 645}, {7200, 300, 7200, 3540},
                    {420, 3160, 900, 3160}},
         .balloon = {}},
    }};
    return table;
}

} // namespace

// Rows are found by their screen field, so their order is free apart from the first.
const EnvelopeLook &envelopeLook(EnvelopeScreen screen)
{
    for (const EnvelopeLook &look : looks())
        if (look.screen == screen)
            return look;
    // Taken by position, so PutSend has to stay the first row.
    return looks()[0];
}

} // namespace print
