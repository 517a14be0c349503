/*
 * Loads, adjusts and saves the preview's fonts, sizes, titles, margins, size lock and logo place,
 * kept in several small option files. loadPreviewSettings reads the files with built-in defaults,
 * shownSettings derives from that what the boxes show for one kind, and savePreviewSettings writes
 * the settings back. Sizes are kept as positions in sizeListItems, not as points, and fonts as
 * positions in the font list, so changing either list changes the meaning of saved numbers. Kind
 * 19 shares the settings of kind 7.
 */
#include "print/preview_settings.h"

#include "platform/option_file.h"
#include "platform/paths.h"
#include "print/giro_layout_schema.h"

#include <cmath>

namespace print {

const QStringList &sizeListItems()
{
    // Built once on first use. Entry i is the size kSmallestSize + i, the relation that the
    // position functions below rely on.
    static const QStringList items = [] {
        QStringList sizes;
        for (int s = kSmallestSize; s <= kLargestSize; ++s)
            sizes << QString::number(s);
        return sizes;
    }();
    return items;
}

namespace {

const QString kFontListFile = QStringLiteral("프린터폰트.brv");
const QString kRowsFile = QStringLiteral("font52.brv");
const QString kRouteSizeFile = QStringLiteral("font53.brv");
const QString kLockFile = QStringLiteral("폰트고정.brv");
const QString kText1File = QStringLiteral("GP2800.brv");
const QString kRepairFont = QStringLiteral("굴림체");
constexpr int kLinesPerRow = 6;   // title, font position, size positions of boxes 0 to 3
constexpr int kLabelSizeKind = 13;

// The order here is the file's format: kind k starts at line k * 6, with its title, its font and
// then four sizes. loadPreviewSettings reads by the same offsets, so both must change together.
// The fifth size is left out because it has a file of its own.
QList<OptionValue> rowsLayout(const std::array<KindSettings, kSettingsKinds> &rows)
{
    QList<OptionValue> layout;
    for (const KindSettings &k : rows) {
        layout << OptionValue::line(k.title) << OptionValue::num(k.fontIndex);
        for (int box = 0; box < 4; ++box)
            layout << OptionValue::num(k.sizeIndex[box]);
    }
    return layout;
}

// Box 4 (the route code's size) defaults to each row's box 2.
QList<OptionValue> routeSizeLayout(const std::array<KindSettings, kSettingsKinds> &rows)
{
    QList<OptionValue> layout;
    for (const KindSettings &k : rows)
        layout << OptionValue::num(k.sizeIndex[2]);
    return layout;
}

QList<OptionValue> textLines(const QStringList &defaults)
{
    QList<OptionValue> layout;
    for (const QString &d : defaults)
        layout << OptionValue::value(d);
    return layout;
}

// Left, top and whether the logo is shown, in the order in which they are loaded and saved.
QList<OptionValue> logoLayout()
{
    return {OptionValue::num(0), OptionValue::num(0), OptionValue::value(QStringLiteral("0"))};
}

// The kind goes through settingsKind, so kind 19 reads and writes the logo file of kind 7.
QString logoPath(const QString &programFolder, int printKind)
{
    return paths::withSlash(programFolder) + QStringLiteral("사진/LogoPic%1.brv").arg(settingsKind(printKind));
}

// Margins are kept per giro style, so saving one style leaves the margins of a style with another
// suffix alone.
QString marginName(int giroStyle) { return QStringLiteral("Margine") + giroStyleSuffix(giroStyle) + ".brv"; }

// Rounds to the nearest whole position. The result may lie off the list; shownSettings turns such
// a position into -1.
int labelSizePosition(double points) { return int(std::nearbyint(points - kSmallestSize)); }

// The last position is the difference of the two sizes, since both ends are on the list.
bool onList(int position) { return position >= 0 && position <= kLargestSize - kSmallestSize; }

} // namespace

int settingsKind(int printKind) { return printKind == 19 ? 7 : printKind; }

bool isLogoKind(int printKind)
{
    const int k = settingsKind(printKind);
    return k == 7 || k == 8 || k == 9 || k == 10 || k == 18;
}

int sizePosition(const QString &boxText)
{
    bool ok = false;
    const QString text = boxText.trimmed();
    const int size = text.toInt(&ok);
    // Only the entries' own spelling: "010" or "+10" is typed, not picked.
    if (!ok || QString::number(size) != text || !onList(size - kSmallestSize))
        return -1;
    return size - kSmallestSize;
}

std::array<KindSettings, kSettingsKinds> defaultKindSettings()
{
    std::array<KindSettings, kSettingsKinds> rows;
    const QString book = QStringLiteral("   주     소      록");
    for (int k = 0; k < kSettingsKinds; ++k) {
        // Positions in the size list, not points. Kinds without a case below keep position 0.
        std::array<int, 4> s{};
        switch (k) {
        case 0: case 1: case 4: case 6: s = {10, 5, 5, 5}; break;
        case 2: s = {10, 4, 4, 4}; break;
        case 3: s = {3, 3, 3, 3}; break;
        case 5: s = {5, 5, 5, 5}; break;
        case 7: case 8: case 9: case 11: s = {6, 6, 8, 10}; break;
        case 10: s = {11, 11, 13, 15}; break;
        case 12: s = {6, 6, 7, 8}; break;
        case 13: case 14: s = {5, 5, 6, 7}; break;
        case 18: s = {9, 9, 11, 13}; break;
        default: break;   // 15 to 17: their layouts carry their sizes
        }
        // The fifth box, the route code's size, starts at the third box's position: kind 10 gets
        // 11, 11, 13, 15 and 13.
        rows[k].sizeIndex = {s[0], s[1], s[2], s[3], s[2]};
        if (k == 0 || k == 1 || k == 2 || k == 4)
            rows[k].title = book;
    }
    rows[6].title = QStringLiteral("   개   인   명   단");
    return rows;
}

QStringList defaultFontList(const QString &programTitle)
{
    QStringList fonts{QStringLiteral("돋움체"), QStringLiteral("굴림체"), QStringLiteral("바탕체"),
                      QStringLiteral("궁서체")};
    // The OCR font is offered by default only to a program whose title contains 지로. It goes last
    // so that the positions of the other fonts are the same either way.
    if (programTitle.contains(QStringLiteral("지로")))
        fonts << QStringLiteral("OCR-B-1");
    return fonts;
}

QStringList loadFontList(const QString &programFolder, const QString &programTitle)
{
    const OptionFile fontFile =
        OptionFile::options(programFolder, kFontListFile, textLines(defaultFontList(programTitle)));
    QStringList fonts;
    for (int i = 0; i < fontFile.lines.size(); ++i) {
        const QString font = fontFile.textAt(i);
        // Empty lines are dropped, so a saved font position counts the remaining fonts and not the
        // lines of the file.
        if (!font.isEmpty())
            fonts << font;
    }
    return fonts;
}

void saveFontList(const QString &programFolder, const QStringList &fonts)
{
    // Starts from no lines, so the saved file holds just the fonts given, trimmed, with blank ones
    // left out.
    OptionFile file(OptionFile::optionPath(programFolder, kFontListFile));
    for (const QString &font : fonts)
        if (!font.trimmed().isEmpty())
            file.lines << font.trimmed();
    file.save();
}

// The order of the steps matters: the rows must be read before the route sizes, which take their
// defaults from them, and the font list before font positions are checked against it. Rows are
// read for the whole table, while the lock and the logo are read only for kinds that use them and
// otherwise keep the defaults of PreviewSettings.
PreviewSettings loadPreviewSettings(const QString &programFolder, int printKind, int giroStyle,
                                    const QString &programTitle)
{
    PreviewSettings s;
    s.fonts = loadFontList(programFolder, programTitle);

    const std::array<KindSettings, kSettingsKinds> defaults = defaultKindSettings();
    const OptionFile rows = OptionFile::options(programFolder, kRowsFile, rowsLayout(defaults));
    for (int k = 0; k < kSettingsKinds; ++k) {
        const int first = k * kLinesPerRow;
        KindSettings &row = s.kinds[k];
        row.title = rows.lineAt(first);
        row.fontIndex = rows.intAt(first + 1);
        for (int box = 0; box < 4; ++box)
            row.sizeIndex[box] = rows.intAt(first + 2 + box);
    }
    // The defaults come from the rows just read, so a user's own third size also becomes the route
    // size until one is saved.
    const OptionFile routeSizes = OptionFile::options(programFolder, kRouteSizeFile, routeSizeLayout(s.kinds));
    for (int k = 0; k < kSettingsKinds; ++k)
        s.kinds[k].sizeIndex[4] = routeSizes.intAt(k);

    // A font list shortened below a kind's font takes 굴림체 when the list still has it.
    const int repair = s.fonts.indexOf(kRepairFont);
    // This changes the loaded settings, so a later save writes the repaired position. Without 굴림체
    // in the list the position stays too high, and shownSettings falls back to the first font.
    for (KindSettings &row : s.kinds)
        if (row.fontIndex >= s.fonts.size() && repair >= 0)
            row.fontIndex = repair;

    if (settingsKind(printKind) == kLabelSizeKind)
        s.sizeLock = OptionFile::options(programFolder, kLockFile, {OptionValue::num(0)}).numberAt(0) != 0;
    s.text1 = OptionFile::options(programFolder, kText1File, {OptionValue::value(QStringLiteral("0"))}).textAt(0);
    if (isLogoKind(printKind)) {
        const OptionFile logo = OptionFile::open(logoPath(programFolder, printKind), logoLayout());
        s.logo = {logo.numberAt(0), logo.numberAt(1), logo.textAt(2) == QStringLiteral("1")};
    }
    // The values already in s serve as the defaults and are then replaced by what was read.
    const OptionFile margins =
        OptionFile::options(programFolder, marginName(giroStyle), textLines({s.giroLeft, s.giroTop}));
    s.giroLeft = margins.textAt(0);
    s.giroTop = margins.textAt(1);
    return s;
}

// Works on a copy, so falling back to another font or replacing sizes for display leaves the
// loaded settings as they were. A kind outside the table gets no title, the first font and no size
// chosen in the five boxes.
KindSettings shownSettings(const PreviewSettings &settings, int printKind,
                           const std::optional<std::array<double, 4>> &labelLineSizes)
{
    const int kind = settingsKind(printKind);
    if (kind < 0 || kind >= kSettingsKinds)
        return KindSettings{QString(), 0, {-1, -1, -1, -1, -1}};
    KindSettings shown = settings.kinds[kind];
    if (shown.fontIndex < 0 || shown.fontIndex >= settings.fonts.size())
        shown.fontIndex = 0;
    // Unless the sizes are locked, the label's own line sizes replace the first four; the fifth
    // keeps its saved position.
    if (kind == kLabelSizeKind && !settings.sizeLock && labelLineSizes) {
        for (int box = 0; box < 4; ++box)
            shown.sizeIndex[box] = labelSizePosition((*labelLineSizes)[box]);
    }
    // -1 stands for no entry chosen, the same answer sizePosition gives for a size that is not on
    // the list.
    for (int &position : shown.sizeIndex)
        if (!onList(position))
            position = -1;
    return shown;
}

void savePreviewSettings(const QString &programFolder, int printKind, int giroStyle, const PreviewSettings &settings)
{
    // The layout is filled from the settings themselves, so the rows of the whole table are
    // written, not just the row of the kind on show.
    OptionFile rows(OptionFile::optionPath(programFolder, kRowsFile), rowsLayout(settings.kinds));
    rows.lines = rows.linesToWrite();
    OptionFile routeSizes(OptionFile::optionPath(programFolder, kRouteSizeFile));
    for (int k = 0; k < kSettingsKinds; ++k)
        routeSizes.setNumber(k, settings.kinds[k].sizeIndex[4]);
    OptionFile text1(OptionFile::optionPath(programFolder, kText1File));
    text1.setLine(0, settings.text1);
    OptionFile margins(OptionFile::optionPath(programFolder, marginName(giroStyle)));
    margins.setLine(0, settings.giroLeft);
    margins.setLine(1, settings.giroTop);
    QList<const OptionFile *> files{&rows, &routeSizes, &text1, &margins};

    // Declared outside the test because the list holds pointers: the object must live until
    // saveAll has run. The same holds for the logo below. Either joins the list only for its
    // kinds, so saving another kind does not write these files.
    OptionFile lock(OptionFile::optionPath(programFolder, kLockFile));
    if (settingsKind(printKind) == kLabelSizeKind) {
        lock.setNumber(0, settings.sizeLock ? 1 : 0);
        files << &lock;
    }
    OptionFile logo(logoPath(programFolder, printKind));
    if (isLogoKind(printKind)) {
        logo.setNumber(0, settings.logo.left);
        logo.setNumber(1, settings.logo.top);
        logo.setLine(2, settings.logo.shown ? QStringLiteral("1") : QStringLiteral("0"));
        files << &logo;
    }
    saveAll(files);
}

// Starts from five boxes captioned for an address print and lets the cases change what differs.
// The index of a caption is that of its size box, so both arrays must be changed together.
TopBar topBarFor(int printKind)
{
    TopBar bar;
    bar.captions = {QStringLiteral("주소"), QStringLiteral("회사"), QStringLiteral("성명"), QStringLiteral("우편"),
                    QStringLiteral("집배")};
    bar.sizeShown = {true, true, true, true, true};
    const QString title = QStringLiteral("제목"), list = QStringLiteral("명단");
    switch (settingsKind(printKind)) {
    case 0: case 1: case 2: case 6:
        bar.titleShown = true;
        bar.captions[0] = title;
        bar.captions[1] = list;
        bar.sizeShown[2] = bar.sizeShown[3] = false;
        break;
    case 3: case 5:
        // These kinds have no title box here, so the list size moves to box 0, where the other
        // list kinds have the title size.
        bar.captions[0] = list;
        bar.sizeShown[1] = bar.sizeShown[2] = bar.sizeShown[3] = false;
        break;
    case 4:
        bar.titleShown = true;
        bar.captions[0] = title;
        bar.captions[1] = list;
        bar.captions[2] = QStringLiteral("하단");
        bar.sizeShown[3] = false;
        bar.footerShown = true;
        break;
    case 13:
        bar.lockShown = true;
        break;
    case 15: case 16: case 17:
        bar.sizeHeadingShown = false;
        // Only the route code's box remains, since the layouts of these kinds carry their own
        // sizes.
        bar.sizeShown = {false, false, false, false, true};
        break;
    default:
        break;
    }
    return bar;
}

} // namespace print
