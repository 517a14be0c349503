#pragma once
// The settings of the envelope, card and wrapper screens, one record per print kind (7, 8, 19 on frmPutSend, 18
// frmJung, 9 frmCard, 10 frmBig, 12 frmNews), with their option files under 옵션/: the settings record, the
// phrase file (frmNews: the wrapper phrases), the line-box and barcode-box positions and frmCard's feed position.
// The screens bind their controls to the record; the renderers read it.
//
// Kinds 7, 8 and 19 keep files of their own, so that aligning one printer leaves the others alone: kind 7 under
// the names it has always had, kinds 8 and 19 with the kind before the extension (send8.brv, NorJulPos19.brv ...),
// made from kind 7's files when missing.
#include "common/print_environment.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>

namespace print {

enum class EnvelopeScreen { PutSend, Jung, Card, Big, News };

// The postage-paid mark: box and text offsets in millimetres as typed, the post-office name and the mark text.
struct MarkValues {
    QString top, left, width, height;
    QString postOffice;
    QString inTop, inLeft;
    QString text;
    bool operator==(const MarkValues &) const = default;
};

constexpr int kEnvelopeBoxes = 8;   // PicJul(0..7): lines 1-4, name, zip, barcode (frmNews: phrases 1 and 2)
constexpr int kSenderBoxes = 14;    // txtSend(0..13): seven lines, seven sizes

struct EnvelopeSettings {
    int kind = 7;
    // The margins in millimetres as typed (a comma or a blank stays), the screens' boxes Text1(4..9); which box
    // and which line of the settings record each is, text1Entry says. On the wrapper screen senderLeft and
    // recipientLeft are the first and second columns' left edges and length is the rows' pitch.
    QString honorific;
    QString senderLeft;
    QString recipientLeft;
    QString recipientTop;
    QString length;
    QString senderTop;
    std::array<int, 3> ChkSendMan{1, 1, 0};   // sender, "받는 사람", mark; a stored 2 acts as not ticked
    MarkValues mark;
    int ChkJung = 0;                           // print the phrase
    std::array<QString, 4> txtJung;            // phrase text, left, top (mm), size (points)
    bool threeAcross = true;                   // frmNews optDan(1) "3 단"
    std::array<int, 2> xChkMun{};              // frmNews wrapper phrases 1 and 2
    std::array<QString, 2> xTxtMun, xTxtMunSize;
    int feedPosition = 0;                      // frmCard OptPos(0..3): 좌, 중, 우, 가로
    std::array<QPoint, kEnvelopeBoxes> PicJul; // box Left, Top in screen twips
    // Not kept in these files: the sender shown (the sender file's) and the number of envelopes.
    std::array<QString, kSenderBoxes> txtSend;
    QString txtMan;

    // The check boxes and the phrase by name, in the order their files keep them.
    int senderTicked() const { return ChkSendMan[0]; }
    int recipientCaptionTicked() const { return ChkSendMan[1]; }
    int markTicked() const { return ChkSendMan[2]; }
    const QString &phraseText() const { return txtJung[0]; }
    const QString &phraseLeft() const { return txtJung[1]; }
    const QString &phraseTop() const { return txtJung[2]; }
    const QString &phraseSize() const { return txtJung[3]; }

    bool operator==(const EnvelopeSettings &) const = default;
};

// The margin shown in box Text1(box), 4..9, which is line box - 4 of the settings record; nullptr for any other
// number. The one place that knows these numbers: the record, the saved layouts and the screens go through it.
QString EnvelopeSettings::*text1Entry(int box);
constexpr int kFirstText1 = 4, kLastText1 = 9;

// The differences of the print kinds.
struct EnvelopeVariant {
    EnvelopeScreen screen = EnvelopeScreen::PutSend;
    QString source{};        // the screen's name in the error log
    // The files under 옵션/; empty: none.
    QString settingsFile{}, phraseFile{}, lineBoxFile{}, barcodeFile{}, feedFile{};
    int madeFrom = 0;        // the kind whose files a missing file is made from (0: the defaults)
    bool wholeLineMargins = false;   // lines 1-6 read as values (frmPutSend) rather than whole lines
    bool recordsToEnd = false;       // the settings file is read to its end, the last record winning
    bool lineGroupsToEnd = false;    // the line-box file likewise, in groups of twelve
    int boxes = 7;                   // boxes placed from files: 6 on frmCard, 8 on frmNews (its phrases)
    QPoint reference{};              // the twips that stand for the margins' corner
    int recordLines() const { return screen == EnvelopeScreen::News ? 18 : 17; }
};

// The variant of an envelope kind (7, 8, 9, 10, 12, 18, 19); kind 7's for any other.
const EnvelopeVariant &envelopeVariant(int kind);
bool isEnvelopeKind(int kind);

// What a new program starts with: the settings files' defaults, the boxes at their design places, the honorific
// and the empty sender of the screens.
EnvelopeSettings envelopeDefaults(int kind, const PrintEnvironment &env);

// The loader (SettingLoad, CardDef and JulPos's reading): each missing file written from its defaults (kinds 8
// and 19: a copy of kind 7's when that exists), then read. A short file leaves the values it lacks at their
// defaults; a position file that is short or holds a value out of range leaves those boxes at their design places
// and is logged. The honorific shown is env's, never the file's. Never throws.
EnvelopeSettings loadEnvelopeSettings(const QString &programFolder, int kind, const PrintEnvironment &env);

// The save button: every file of the screen in its order, Env70.brv from env among them, each written even when
// one before failed. Returns a Korean line per file not written, naming it; empty when all were written.
QStringList saveEnvelopeSettings(const QString &programFolder, const EnvelopeSettings &settings,
                                 const PrintEnvironment &env);
// The phrase file alone (written when frmPutSend and frmJung close and after frmBig's preview); a failure as
// above.
QStringList saveEnvelopePhrase(const QString &programFolder, const EnvelopeSettings &settings);

// The start-number box left (txtSu): gsStartNo becomes its leading number in plain decimals ("0012" gives "12",
// "3.50" "3.5", "abc" "0"); the box keeps what was typed.
QString startNumberText(const QString &typed);

// The settings record as its 17 lines (18 on frmNews), which the saved layouts begin with, and read back.
QStringList settingsRecord(const EnvelopeSettings &settings);
// Applies record line `line` (0-based, within one record) to the settings; reads as the variant says.
void applySettingsLine(EnvelopeSettings &settings, int line, const QString &text);

} // namespace print
