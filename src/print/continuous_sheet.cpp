/*
 * Holds the postcard and label windows as data, reads and writes their option and position files,
 * and works out where a line prints and what it shows. The loaders take a kind and fill a
 * ContinuousSettings, whose accessors turn the typed texts into numbers on each call. Options are
 * picked by index, in the option file's line order: top margin, paper length, pitch, rows, left
 * margin, second column, then the postcard's name font size or the label's start row. Box
 * positions stay in the line editor's twips until linePlaceMm converts them to page millimetres.
 */
#include "print/continuous_sheet.h"

#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/option_file.h"
#include "platform/vb.h"
#include "print/option_number.h"
#include "print/primitives.h"

#include <climits>

namespace print {

namespace {

// The first postcard box stands exactly here by design, so its offset is 0; the first label box is
// 120 twips, about 2.1 mm, to the right. Changing this point shifts every line printed from saved
// positions.
const QPoint kOrigin(120, 240);   // the point of the line editor that is the card's or label's corner

// Indexed by option, not by place on screen. Down the frame the boxes run top margin, pitch, left
// margin, second column, paper length, so indices 0, 2, 4, 5 and 1 carry ⓐ to ⓔ.
const std::array<QString, kSheetOptions> kLetters = {QStringLiteral("ⓐ"), QStringLiteral("ⓔ"), QStringLiteral("ⓑ"),
                                                     QString(), QStringLiteral("ⓒ"), QStringLiteral("ⓓ"), QString()};

// The seven-entry arrays must all keep the option file's order, because the accessors and the file
// code share one index. barcodeFile stays empty, which tells the loading and saving code that this
// window has no barcode box.
ContinuousSheetKind makePostcard()
{
    ContinuousSheetKind k;
    k.kind = 11;
    k.source = QStringLiteral("PCard4");
    k.optionFile = QStringLiteral("card4.brv");
    k.positionFile = QStringLiteral("card4julpos.brv");
    // With these values the three card rows start at 45, 145 and 245 mm, and the columns at 50 and
    // 270 mm.
    k.defaults = {QStringLiteral("45"), QStringLiteral("300"), QStringLiteral("100"), QStringLiteral("3"),
                  QStringLiteral("50"), QStringLiteral("220"), QStringLiteral("12")};
    k.maxLength = {3, 7, 3, 1, 2, 3, 2};
    k.labels = {QStringLiteral("mm(위여백)"), QStringLiteral("mm(용지세로)"), QStringLiteral("mm(엽서간격)"),
                QStringLiteral("줄(엽서 세로 줄수)"), QStringLiteral("mm(엽서1 좌측여백)"),
                QStringLiteral("mm(엽서2 좌측여백)"), QStringLiteral("P (이름폰트크기)")};
    k.letters = kLetters;
    k.optionBoxes = {QPoint(420, 300), QPoint(420, 1740), QPoint(420, 660), QPoint(660, 2100),
                     QPoint(540, 1020), QPoint(420, 1380), QPoint(420, 2460)};
    // Ordered by box index, not from top to bottom: box 4 at 1140 stands above box 3 at 1680.
    // lineBoxShown and giLineField use the same index.
    k.designBoxes = {QPoint(120, 240), QPoint(120, 540), QPoint(120, 840), QPoint(180, 1680), QPoint(780, 1140),
                     QPoint(2940, 1620)};
    k.boxSizes = {QSize(6075, 285), QSize(6075, 285), QSize(6075, 285), QSize(6075, 285), QSize(3435, 285),
                  QSize(2295, 285)};
    k.designHonorific = QPoint(4260, 1140);
    k.honorificSize = QSize(1455, 285);
    k.optionsFrame = QRect(7020, 60, 3315, 2595);
    k.editorFrame = QRect(3540, 3900, 6735, 2475);
    k.adjustButton = QRect(8580, 3240, 1695, 555);
    k.hint = QRect(6960, 2880, 1575, 1035);
    k.continueButton = QRect(6960, 6810, 1575, 435);
    k.closeButton = QRect(8640, 6810, 1575, 435);
    k.drawnFeedHoles = true;
    return k;
}

ContinuousSheetKind makeLabel()
{
    ContinuousSheetKind k;
    k.kind = 14;
    k.source = QStringLiteral("PLabel80");
    k.optionFile = QStringLiteral("lbl80.brv");
    k.positionFile = QStringLiteral("lbl80julpos.brv");
    // A non-empty name here is what switches on the barcode branches of storedSheetSettings,
    // loadBarcodePosition and saveBoxPositions.
    k.barcodeFile = QStringLiteral("lbl80BarJulPos.brv");
    // Six rows start at 13, 53 and so on to 213 mm, in columns at 10 and 110 mm, beginning at row
    // 1.
    k.defaults = {QStringLiteral("13"), QStringLiteral("280"), QStringLiteral("40"), QStringLiteral("6"),
                  QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("1")};
    k.maxLength = {5, 5, 5, 5, 5, 5, 2};
    k.labels = {QStringLiteral("mm(위여백)"), QStringLiteral("mm(용지세로)"), QStringLiteral("mm(라벨간격)"),
                QStringLiteral("줄(라벨 세로 갯수)"), QStringLiteral("mm(라벨1 좌측여백)"),
                QStringLiteral("mm(라벨2 좌측여백)"), QStringLiteral("줄(처음 시작줄)")};
    k.letters = kLetters;
    k.optionBoxes = {QPoint(420, 300), QPoint(420, 1740), QPoint(420, 660), QPoint(420, 2100),
                     QPoint(420, 1020), QPoint(420, 1380), QPoint(720, 2460)};
    k.designBoxes = {QPoint(240, 240), QPoint(240, 510), QPoint(240, 780), QPoint(240, 1620), QPoint(840, 1050),
                     QPoint(3000, 1380)};
    k.boxSizes = {QSize(6075, 255), QSize(6075, 255), QSize(6075, 255), QSize(6075, 255), QSize(3015, 255),
                  QSize(2295, 255)};
    k.designBarcode = QPoint(240, 1920);
    k.barcodeSize = QSize(2295, 255);
    k.designHonorific = QPoint(3900, 1050);
    k.honorificSize = QSize(1455, 285);
    k.optionsFrame = QRect(6720, 60, 3375, 2835);
    // Tall enough for the barcode box below the six line boxes.
    k.editorFrame = QRect(3390, 4380, 6675, 2295);
    k.adjustButton = QRect(8400, 3720, 1695, 555);
    k.hint = QRect(6720, 3360, 1575, 1035);
    k.continueButton = QRect(6810, 6780, 1575, 435);
    k.closeButton = QRect(8490, 6780, 1575, 435);
    // Makes loadSheetOptions reset the seventh text; the postcard leaves it off because its
    // seventh text is a font size that must survive reloading.
    k.hasStartRow = true;
    k.trimOnClose = true;
    return k;
}

// Writes x before y for each point, the pair order readPointSets expects.
QList<OptionValue> numberLayout(const QList<QPoint> &points)
{
    QList<OptionValue> layout;
    for (const QPoint &p : points)
        layout << OptionValue::num(p.x()) << OptionValue::num(p.y());
    return layout;
}

// The points of a file of numbers in pairs, `count` points a set; the last whole set wins. Nothing when the file
// holds no whole set or a line that is no 16-bit number.
std::optional<QList<QPoint>> readPointSets(const OptionFile &file, int count, QString &problem)
{
    // Whole division leaves out an unfinished last set. For six boxes, 30 lines make 2 sets, so
    // reading starts at index 12 and ends at 23, and the remaining 6 lines are only reported.
    const int sets = int(file.lines.size()) / (2 * count);
    if (sets == 0) {
        problem = QStringLiteral("위치 파일에 숫자가 모자랍니다");
        return std::nullopt;
    }
    QList<QPoint> points;
    const int first = (sets - 1) * 2 * count;
    for (int i = 0; i < count; ++i) {
        // INT_MIN is the fallback asked for when a line gives no number; being outside the 16-bit
        // range, it cannot be confused with a real coordinate.
        const int x = file.intAt(first + 2 * i, INT_MIN), y = file.intAt(first + 2 * i + 1, INT_MIN);
        if (x == INT_MIN || y == INT_MIN) {
            problem = QStringLiteral("위치 파일에 숫자가 아닌 줄이 있습니다");
            return std::nullopt;
        }
        points << QPoint(x, y);
    }
    // Here a message is set although the points are good, so callers must check the message and
    // the result separately.
    if (file.lines.size() % (2 * count) != 0)
        problem = QStringLiteral("위치 파일 끝의 숫자 몇 개는 쓰지 않았습니다");
    return points;
}

QList<QPoint> toList(const std::array<QPoint, kLineBoxes> &a) { return QList<QPoint>(a.begin(), a.end()); }

} // namespace

const ContinuousSheetKind &postcardSheet()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid while
    // the program runs. Building copies kLetters, which must already be constructed by then.
    static const ContinuousSheetKind k = makePostcard();
    return k;
}

const ContinuousSheetKind &labelSheet()
{
    static const ContinuousSheetKind k = makeLabel();
    return k;
}

double ContinuousSettings::top() const { return optionNumber(options[0]); }
double ContinuousSettings::paperLength() const { return optionNumber(options[1]); }
double ContinuousSettings::pitch() const { return optionNumber(options[2]); }
double ContinuousSettings::leftMargin() const { return optionNumber(options[4]); }
double ContinuousSettings::secondColumn() const { return optionNumber(options[5]); }
// Meaningful for labels only; on a postcard the same text is the font size, 12 by default.
int ContinuousSettings::startRow() const { return vb::CInt(optionNumber(options[6])); }
// Doubling comes before rounding, so 2.5 rows give 5 items; rounding first would give 4.
int ContinuousSettings::recordsPerPage() const { return vb::CInt(2 * optionNumber(options[3])); }
// The page count is rounded before it is multiplied, so only full pages count: 3 pages of 6 rows
// give 3 x 12 = 36 labels.
int ContinuousSettings::oneMemberLabels() const { return vb::CInt(optionNumber(pages)) * recordsPerPage(); }

ContinuousSettings defaultSheetSettings(const ContinuousSheetKind &kind)
{
    ContinuousSettings s;
    s.options = kind.defaults;
    s.boxes = kind.designBoxes;
    return s;
}

std::array<QString, kSheetOptions> loadSheetOptions(const ContinuousSheetKind &kind, const QString &programFolder)
{
    QList<OptionValue> layout;
    for (const QString &d : kind.defaults)
        layout << OptionValue::line(d);
    const OptionFile file = OptionFile::options(programFolder, kind.optionFile, layout);
    std::array<QString, kSheetOptions> options;
    for (int i = 0; i < kSheetOptions; ++i)
        options[i] = file.lineAt(i).trimmed();
    if (kind.hasStartRow)
        options[6] = QStringLiteral("1");
    return options;
}

ContinuousSettings storedSheetSettings(const ContinuousSheetKind &kind, const QString &programFolder, bool barcode)
{
    // Existence is tested before each loader is called, because the loaders create a missing file
    // and this function must not write.
    auto stored = [&](const QString &name) { return OptionFile(OptionFile::optionPath(programFolder, name)).exists(); };
    ContinuousSettings s = defaultSheetSettings(kind);
    if (stored(kind.optionFile))
        s.options = loadSheetOptions(kind, programFolder);
    if (stored(kind.positionFile))
        s.boxes = loadBoxPositions(kind, programFolder, s.boxes);
    // For a postcard the barcode place stays unset even when it is asked for.
    if (barcode && !kind.barcodeFile.isEmpty())
        s.barcode = stored(kind.barcodeFile) ? loadBarcodePosition(kind, programFolder, kind.designBarcode)
                                             : kind.designBarcode;
    return s;
}

// The texts are neither trimmed nor checked here; blanks around them are dropped on the next load.
void saveSheetOptions(const ContinuousSheetKind &kind, const QString &programFolder,
                      const std::array<QString, kSheetOptions> &options)
{
    OptionFile file(OptionFile::optionPath(programFolder, kind.optionFile));
    for (int i = 0; i < kSheetOptions; ++i)
        file.setLine(i, options[i]);
    file.save();
}

std::array<QPoint, kLineBoxes> loadBoxPositions(const ContinuousSheetKind &kind, const QString &programFolder,
                                                const std::array<QPoint, kLineBoxes> &current)
{
    const OptionFile file = OptionFile::options(programFolder, kind.positionFile, numberLayout(toList(current)));
    QString problem;
    const auto points = readPointSets(file, kLineBoxes, problem);
    if (!problem.isEmpty())
        LogLine(kind.source, QStringLiteral("JulPos"), problem + QStringLiteral(": ") + file.path());
    if (!points)
        return current;
    std::array<QPoint, kLineBoxes> boxes;
    // readPointSets returns either nothing or exactly kLineBoxes points, so the copy fills the
    // array without overrunning it.
    std::copy(points->begin(), points->end(), boxes.begin());
    return boxes;
}

QPoint loadBarcodePosition(const ContinuousSheetKind &kind, const QString &programFolder, QPoint current)
{
    if (kind.barcodeFile.isEmpty())
        return current;
    const OptionFile file = OptionFile::options(programFolder, kind.barcodeFile, numberLayout({current}));
    QString problem;
    const auto points = readPointSets(file, 1, problem);
    if (!problem.isEmpty())
        LogLine(kind.source, QStringLiteral("JulPos"), problem + QStringLiteral(": ") + file.path());
    return points ? points->first() : current;
}

// The two files are saved one after the other: a failure on the first leaves the barcode file
// untouched, and a failure on the second leaves the new box positions in place. For a postcard the
// barcode argument is ignored.
void saveBoxPositions(const ContinuousSheetKind &kind, const QString &programFolder,
                      const std::array<QPoint, kLineBoxes> &boxes, QPoint barcode)
{
    OptionFile positions(OptionFile::optionPath(programFolder, kind.positionFile), numberLayout(toList(boxes)));
    positions.save();
    if (!kind.barcodeFile.isEmpty())
        OptionFile(OptionFile::optionPath(programFolder, kind.barcodeFile), numberLayout({barcode})).save();
}

// A label name box at x 840 and 3015 wide puts the honorific at 3885.
QPoint honorificPlace(QPoint nameBox, int nameBoxWidth) { return QPoint(nameBox.x() + nameBoxWidth + 30, nameBox.y()); }

QPointF boxOffsetMm(QPoint twips)
{
    return QPointF((twips.x() - kOrigin.x()) / kTwipsPerMm, (twips.y() - kOrigin.y()) / kTwipsPerMm);
}

// With the postcard defaults, row 2 and column 1 start at 50 + 220 = 270 mm across and 45 + 100 =
// 145 mm down. The box at (780, 1140) adds about 11.6 and 15.9 mm, giving roughly (281.6, 160.9).
QPointF linePlaceMm(const ContinuousSettings &settings, QPoint box, int row, int column)
{
    const QPointF offset = boxOffsetMm(box);
    const double left = settings.leftMargin() + (column == 1 ? settings.secondColumn() : 0);
    const double top = settings.top() + settings.pitch() * (row - 1);
    return QPointF(left + offset.x(), top + offset.y());
}

bool lineBoxShown(int box, int lineCount)
{
    if (box == 2)
        return lineCount != 0;
    if (box == 3)
        return lineCount != 0 && lineCount != 1;
    return true;
}

// The order of the tests matters, as the first match decides. Home and company fields are swapped
// in pairs by the member's OptWhere: a line set to field 3 shows field 6 when OptWhere is not 0. A
// field number outside txtData, negative ones included, gives an empty text.
std::array<QString, kLineBoxes> lineTexts(const members::RecordValues &m, const PrintEnvironment &env)
{
    const bool company = m.OptWhere == 0;
    auto field = [&](int f) { return f >= 0 && f < int(m.txtData.size()) ? m.txtData[f] : QString(); };
    auto companyName = [&] { return m.ChkAdd && company ? field(9) : QString(); };
    std::array<QString, kLineBoxes> texts;
    for (int i = 0; i < kLineBoxes; ++i) {
        const int f = env.giLineField[i];
        QString t = field(f);
        // Boxes 4 and 5 fall past this test and would show field 9 as stored, without the ChkAdd
        // condition.
        if (f == 9 && i <= 3)
            t = companyName();
        else if (i <= 1 && (f == 3 || f == 6))
            t = field(company ? 3 : 6);
        else if (i <= 1 && (f == 4 || f == 7))
            t = field(company ? 4 : 7);
        else if (i == 4 && f == 1 && env.giTitleIncl == 0)
            t = env.giTitlePos != 0 ? field(1) + QStringLiteral(" ") + field(2)
                                    : field(2) + QStringLiteral(" ") + field(1);
        else if (i == 5 && (f == 5 || f == 8))
            t = field(company ? 5 : 8);
        texts[i] = t;
    }
    return texts;
}

std::optional<QString> startRowRefusal(const QString &startRow, const QString &rows)
{
    // Compared unrounded, so a start of 0.6 is refused although startRow() would round it to 1. A
    // start of 7 with 6 rows gets the first message.
    const double r = optionNumber(startRow), n = optionNumber(rows);
    if (r > n)
        return QStringLiteral("처음 시작 줄수가 전체 줄수보다 클 수 없습니다");
    if (r < 1)
        return QStringLiteral("처음 시작 줄수가 0보다 작을 수 없습니다.");
    return std::nullopt;
}

} // namespace print
