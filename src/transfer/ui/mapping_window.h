#pragma once
// What the two import mapping windows (frmGetDbf, frmGetExcel) have alike beside their mapping screen: the window
// itself (fixed size, 굴림체 9.75), the count label gLblCount, the delivery-place choice Option1 under the label
// "주소배달장    소", and the buttons cmdGet(0) (import: the mapping goes to runImport) and cmdGet(1) (close). A
// window that found nothing to show says why when it is first shown and closes.
#include "common/app_state.h"
#include "transfer/field_mapping.h"

#include <QDialog>
#include <functional>

class MappingScreen;
class QLabel;
class QPushButton;
class QRadioButton;

class MappingWindow : public QDialog {
    Q_OBJECT
public:
    // The import: given the mapping on screen, returns true when the window is to close.
    std::function<bool(const transfer::FieldMapping &)> runImport;

    bool hasData() const { return screen != nullptr; }
    // The choice of each column and the delivery place (a window adds what else it offers).
    virtual transfer::FieldMapping mapping() const;

    void cmdGet_Click(int index);

    MappingScreen *screen = nullptr;   // also holds the mapping list and the current mapping file
    QLabel *gLblCount = nullptr;
    QRadioButton *Option1[2] = {nullptr, nullptr};
    QPushButton *cmdGet[2] = {nullptr, nullptr};

protected:
    // Places in twips.
    struct Places {
        double countTop;
        double labelLeft, optionLeft;   // the delivery choice, at top 7080
        double importLeft, closeLeft;   // the buttons, at top 7080
    };
    MappingWindow(AppState &state, const QString &source, const QString &caption, double width, double height,
                  QWidget *parent);
    // The controls beside the screen, once the screen is made.
    void placeControls(const Places &places);
    // Nothing to show: the message the first showing gives before the window closes.
    void setFailure(const QString &message) { failure_ = message; }
    // Runs a handler as the top of an event of this window.
    void run(const QString &procedure, const std::function<void()> &handler);

    void showEvent(QShowEvent *event) override;

    AppState &state_;
    QString source_;

private:
    QString failure_;
    bool shown_ = false;
};
