/*
 * Asks whether the list of cut values should be kept, writes it to a path derived from the
 * application path and reports the result in a message box.
 */
#include "transfer/ui/cut_list_offer.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "platform/safe_file.h"
#include "transfer/import_runs.h"

#include <QDir>
#include <QFileInfo>

namespace transfer {

void offerCutList(const AppState &state, int count, const QString &listText)
{
    // The empty test comes first and short-circuits, so no question appears without a list. It
    // looks at the text, not at `count`.
    if (listText.isEmpty() || MsgBox(cutListQuestion(count), vbYesNo | vbQuestion, state.gsTitle) != vbYes)
        return;
    const QString path = cutListPath(state.gsAppPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // UTF-8 with its mark, so any editor shows the Korean text.
    const safefile::Result written = safefile::write(path, "\xEF\xBB\xBF" + listText.toUtf8());
    MsgBox(written ? QStringLiteral("목록을 저장하였습니다: %1").arg(QDir::toNativeSeparators(path)) : written.message,
           written ? vbInformation : vbExclamation, state.gsTitle);
}

} // namespace transfer
