#pragma once
// Saved envelope layouts (the "파일" menu of frmPutSend, frmJung, frmCard and frmBig): 30 lines under
// 인쇄폼저장/<folder>/, the screen's settings record, the six line boxes' positions and the current sender's place.
// The same format on the four screens, so a layout saved on one opens on another (frmNews has none).
#include "print/envelope_settings.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace print {

constexpr int kLayoutLines = 30;

inline const QString kLayoutExistsTitle = QStringLiteral("화일 있슴");
inline const QString kLayoutExistsText = QStringLiteral("같은 이름의 화일이 존재합니다.\n덮어씌우기를 하시겠습니까?");

// 인쇄폼저장/소봉투/ (and 중봉투, 일반봉투, 대봉투) under the program folder, with its final "/"; empty for a screen
// without layouts (frmNews).
QString layoutFolder(const QString &programFolder, int kind);
// What the 열기 and 저장 commands show: the dialog's title ("화일 열기", "새화일 만들기") and the folder it starts
// in, the screen's layout folder, made (with 인쇄폼저장/) when missing; a folder that cannot be made is still named,
// and the dialog falls back from it.
struct LayoutDialog {
    QString title;
    QString folder;
    bool save = false;
};
LayoutDialog layoutDialog(const QString &programFolder, int kind, bool save);

// The caption a screen shows with a layout's path after it.
QString layoutCaptionPrefix(int kind);
// The chosen path with ".txt" added unless it already ends so (in any case).
QString layoutPath(const QString &chosen);

// The 30 lines of the screen's layout; senderPosition -1 when there is no sender.
QStringList layoutLines(const EnvelopeSettings &settings, int senderPosition);

// What a layout's lines change: the record's values and boxes 0..5 that the lines hold (a short file leaves the
// rest as shown, a box position outside 16 bits leaves that box). Returns the sender's place of line 30: 0, the
// first sender, when the file ends before it or line 30 is not a number. The honorific shown stays the program's.
int applyLayout(EnvelopeSettings &settings, const QStringList &lines);

// Writes the file whole; the reason in Korean when it cannot, naming it (empty when written).
QString writeLayout(const QString &path, const QStringList &lines);
// The file's lines; none when it cannot be read or is too large to be a layout.
std::optional<QStringList> readLayout(const QString &path);

} // namespace print
