#pragma once
// What the print preview keeps per print kind in its settings files: the list title, the font and the five font
// sizes (옵션/font52.brv, 옵션/font53.brv, the font list 옵션/프린터폰트.brv), the size lock of the A4 labels
// (옵션/폰트고정.brv), the giro slips' value (옵션/GP2800.brv), the place of the logo (사진/LogoPic<k>.brv) and the giro
// margins of a giro style (옵션/Margine<s>.brv); and how the preview's top bar is arranged for a kind.
// Kind 19 has no settings of its own: it reads and writes kind 7's.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace print {

inline constexpr int kSettingsKinds = 19;   // kind rows 0..18
inline constexpr int kSizeBoxes = 5;         // cboFontSize(0..4)
inline constexpr int kSmallestSize = 5;      // the size lists run "5" to "25": position + 5 is the size
inline constexpr int kLargestSize = 25;
// The entries of a size list, "5" to "25".
const QStringList &sizeListItems();

// The kind whose rows and files a preview of this print kind uses.
int settingsKind(int printKind);
// The kinds whose envelopes carry a logo: 7, 8, 9, 10 and 18 (and 19 through 7).
bool isLogoKind(int printKind);

// The position of a size box's text in its list ("5" is 0, "25" is 20); a text that is on no entry gives -1.
int sizePosition(const QString &boxText);

struct KindSettings {
    QString title;
    int fontIndex = 0;                            // a position in the font list
    std::array<int, kSizeBoxes> sizeIndex{};      // a position in each size list; -1 none
    bool operator==(const KindSettings &) const = default;
};

struct LogoPlace {
    double left = 0;                              // twips of the canvas
    double top = 0;
    bool shown = false;
    bool operator==(const LogoPlace &) const = default;
};

struct PreviewSettings {
    QStringList fonts;                            // the font list, in file order
    std::array<KindSettings, kSettingsKinds> kinds;
    bool sizeLock = false;                        // 크기고정 of kind 13
    QString text1 = QStringLiteral("0");          // Text1: the giro slips' vertical offset, mm
    LogoPlace logo;                               // logo kinds only
    QString giroLeft = QStringLiteral("0");       // msGiroLeft, as typed
    QString giroTop = QStringLiteral("0");        // msGiroTop
};

// The rows a first run writes.
std::array<KindSettings, kSettingsKinds> defaultKindSettings();
// The font list a first run writes; "OCR-B-1" joins it when the program's title names giro slips.
QStringList defaultFontList(const QString &programTitle);

// The font list (옵션/프린터폰트.brv), one name a line, written with its defaults when missing; and written back
// whole (code page 949), blank lines dropped. The save throws AppError when the file cannot be written.
QStringList loadFontList(const QString &programFolder, const QString &programTitle);
void saveFontList(const QString &programFolder, const QStringList &fonts);

// Reads the files a preview of the print kind needs, writing each missing one with its defaults first (the lock
// file for kind 13 only, the logo file for logo kinds only). A font position past the end of the list becomes the
// position of "굴림체" when the list holds it. A file that cannot be read leaves the defaults; this never throws.
PreviewSettings loadPreviewSettings(const QString &programFolder, int printKind, int giroStyle,
                                    const QString &programTitle);

// The entries the preview's boxes select for the print kind: its title, its font (the first when its position is
// outside the list), its sizes (positions outside the lists select nothing: -1). Kind 13 without the size lock
// takes boxes 0 to 3 from the label window's line boxes 0, 2, 4 and 5 (their font sizes in points).
KindSettings shownSettings(const PreviewSettings &settings, int printKind,
                           const std::optional<std::array<double, 4>> &labelLineSizes = std::nullopt);

// Writes every file back: all kind rows (the print kind's row as the preview left it in settings.kinds), the lock
// for kind 13, the logo place for logo kinds, Text1 and the margins. Every file is tried; the first failure is
// thrown afterwards (AppError).
void savePreviewSettings(const QString &programFolder, int printKind, int giroStyle, const PreviewSettings &settings);

// How the top bar stands for a print kind.
struct TopBar {
    bool titleShown = false;                      // lblTitle "제 목" with txtTitle
    bool sizeHeadingShown = true;                 // lblSize "크 기"
    std::array<QString, kSizeBoxes> captions;     // lblFontSize(0..4)
    std::array<bool, kSizeBoxes> sizeShown{};     // each caption with its box
    bool footerShown = false;                     // txtHa, kind 4's footer
    bool lockShown = false;                       // xChkLock "크기고정", kind 13
    bool operator==(const TopBar &) const = default;
};

TopBar topBarFor(int printKind);

} // namespace print
