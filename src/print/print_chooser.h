#pragma once
// The print-type chooser (frmPrint) as values: the twenty print kinds in screen order with their captions, places
// and colours, the window each opens, the rules that show and place the option frames for a kind, and the six
// option files the chooser keeps its choices in.
#include "print/print_kind.h"
#include "print/print_run.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace print {

struct PrintKind {
    int kind = 0;
    QString caption;
    int top = 0;                 // twips, in the kinds' column
    QColor colour;               // invalid: the window's text colour
    QString window;              // the window the chooser opens for it
    bool layoutFile = false;     // DefNorDbName runs first (지로/ravo.mdb)
    bool hidden = false;
};

// The kinds in the order they stand on screen (0, 1, 2, 4, 5, 3, 6, 7, 19, 8, 18, 10, 9, 11, 12, 13, 14, 15, 16, 17).
const QList<PrintKind> &printKinds();
// The entry of a kind 0..19.
const PrintKind &printKind(int kind);
// Kinds 0 to 3 go straight to the preview; every other kind opens its option window.
bool opensPreviewDirectly(int kind);

// Where the chooser's option controls stand and whether they show (optjong_Click). Tops are twips.
struct ChooserLayout {
    bool paperFrame = true;      // Frame1 "용지"
    int paperTop = 0;
    bool orientFrame = false;    // Frame2 with 세로/가로 and 2단
    int orientTop = 600;
    bool twoUp = false;          // xChkTwo
    bool codeBoxes = false;      // xChkBarCode and xChkJBCode
    bool giroStyle = false;      // xCboRavoStyle
    bool paperToA4 = false;      // OptPaper(0) is selected again

    bool operator==(const ChooserLayout &) const = default;
};
constexpr int kPaperFrameHeight = 555;
// The layout after a kind is clicked, from the one before (the paper frame keeps its place for some kinds).
ChooserLayout chooserLayout(int kind, const ChooserLayout &before = {});

// What the chooser restores and keeps: the kind and its options (the paper choice is never kept).
struct ChooserState {
    int kind = 0;
    ChooserOptions options;
    bool operator==(const ChooserState &) const = default;
};

// The option files under 옵션/, in the order they are read.
inline const QString kKindFile = QStringLiteral("인쇄종류.brv");
inline const QString kRemoveFile = QStringLiteral("무주소.brv");
inline const QString kGiroStyleFile = QStringLiteral("지로스타일.brv");
inline const QString kPrnSuFile = QStringLiteral("PrnSu2.brv");
inline const QString kOrientFile = QStringLiteral("PrnOrient.brv");

// Form_Load: makes each missing file with its defaults, then reads them. A value out of its range (a kind outside
// 0..19, a style outside 0..2, an orientation other than 0 or 1) gives that control's default; a box is ticked only
// by "1".
ChooserState loadChooserOptions(const QString &programFolder);
// Form_Unload: writes 인쇄종류, 집배코드, 무주소, 지로스타일 and PrnOrient (PrnSu2 is only made). Every file is
// written even when one before it fails; returns the failures' descriptions (logged already).
QStringList saveChooserOptions(const QString &programFolder, const ChooserState &state);

} // namespace print
