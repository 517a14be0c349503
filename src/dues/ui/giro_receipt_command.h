#pragma once
// 자동입금처리(OCR) on the main screen: the open dialog for a receipt file, then the import with the progress
// window, the count message, the result shown in the program's own text window, and the list refreshed.
#include "common/ui/text_viewer.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
struct AppState;

namespace dues {

class GiroReceiptCommand : public QObject {
    Q_OBJECT
public:
    GiroReceiptCommand(AppState &state, QWidget *window);

    // The open dialog, starting in the given folder; an empty path is a cancelled dialog (tests replace it).
    std::function<QString(const QString &startFolder)> chooseFile;
    // RefreshJuso: the main screen shows the new marks.
    std::function<void()> refreshList;

    // xCmdGetNap_Click: the dialog, then takePath.
    void xCmdGetNap_Click();
    // The import of the chosen file; an empty path does nothing.
    void takePath(const QString &path);

    // The result window last shown (null once closed).
    TextViewer *resultWindow() const { return viewer_; }

private:
    AppState &state_;
    QWidget *window_;
    QPointer<TextViewer> viewer_;
};

} // namespace dues
