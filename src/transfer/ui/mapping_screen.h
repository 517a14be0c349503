#pragma once
// The mapping screen both import windows show (frmGetDbf for outside tables, frmGetExcel for sheets): a grey
// viewport holding a canvas that carries a grid of the source, one field box cboField(i) per source column over
// it and an arrow from each column up to its box, a scroll bar that moves the canvas sideways (boxes and columns
// move together), and the saved mappings: the list xCboPosition, whose entries apply their file when selected, and
// the button xCmdPosSave "위치 저장".
#include "common/app_state.h"
#include "members/field_captions.h"

#include <QList>
#include <QObject>
#include <QString>

class QComboBox;
class QFrame;
class QPushButton;
class QScrollBar;
class QTableView;
class QWidget;

class MappingScreen : public QObject {
    Q_OBJECT
public:
    // Places of the window's own controls, in twips; they differ between the two windows.
    struct Layout {
        double viewportWidth = 0;   // PicFloorOrg, at 60,60, 6675 high
        double gridLeft = 0, gridTop = 0, gridHeight = 0;   // on the canvas
        double scrollWidth = 0;     // HScroll1, at 60,6720, 255 high
        double saveTop = 0, saveHeight = 0;   // xCmdPosSave at left 2160; xCboPosition at 60,7140
    };

    // Builds the screen on the window for `columns` source columns (1..72), with `grid` (already given its model)
    // put on the canvas. Errors of its events are logged under `source` (the window's name).
    MappingScreen(QWidget *window, AppState &state, const QString &source, const members::Captions &captions,
                  int columns, QTableView *grid, const Layout &layout);

    // The opening: the folder made, the saved mappings listed and the one to show selected and applied.
    void open();

    // The entry chosen in each field box, box i for source column i.
    QList<int> choices() const;
    void setChoices(const QList<int> &choices);
    // The mapping list's text, and the file the last selected entry names (a completed merge rewrites it).
    QString mappingName() const;
    const QString &currentMappingFile() const { return msPosFile; }

    // Events (also run when code selects an entry of the list).
    void xCboPosition_Click();
    void xCmdPosSave_Click();
    void HScroll1_Change();

    QFrame *PicFloorOrg = nullptr;
    QWidget *PicWorker = nullptr;
    QList<QComboBox *> cboField;
    QTableView *grid = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QComboBox *xCboPosition = nullptr;
    QPushButton *xCmdPosSave = nullptr;

private:
    void guarded(const char *procedure, const std::function<void()> &handler);
    void sizeGridColumns();
    void scrollToBox(int column);
    bool eventFilter(QObject *watched, QEvent *event) override;

    AppState &state_;
    QString source_;
    QString msPosDir;
    QString msPosFile;
};
