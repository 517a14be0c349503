#pragma once
// The giro window's print button (인  쇄): it gathers the window's values, has the run planned (planSlipRun), and
// shows the outcome: a refusal with the focus in its box, the message of a run with nobody due (the window then
// closes), the progress of the prepared slips, the question before slips that cannot be told apart, and at last the
// giro number kept and the preview opened on the run's sheets.
#include "giro/giro_layout.h"
#include "giro/giro_options.h"
#include "giro/slip_run_plan.h"
#include "members/field_captions.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;
struct AppState;
namespace print { struct PrintRun; }

namespace giro {

class SlipPrintCommand : public QObject {
    Q_OBJECT
public:
    // What the button reads of the window and does to it.
    struct Window {
        QWidget *window = nullptr;                    // the progress window's and the preview's parent
        std::function<GiroOptions()> options;         // as the boxes hold them now
        std::function<QList<GiroRow>()> rows;         // the layout in its order
        std::function<QStringList()> items;           // the window's item list
        std::function<int()> workYear;
        std::function<int()> progressAfterMs;         // how long the preparation runs before its progress shows
        std::function<void(const BankRefusal &)> refuse;   // the message, and the focus in its box
        std::function<void()> trimDueDate;            // the due-date box written back trimmed
        std::function<void()> close;
    };
    SlipPrintCommand(AppState &state, print::PrintRun &run, const members::Captions &captions, Window window,
                     QObject *parent);

    void printSlips();

private:
    SlipRunValues values(const GiroOptions &o) const;
    bool printDespite(const std::optional<QString> &question);

    AppState &state_;
    print::PrintRun &run_;
    const members::Captions &captions_;
    Window window_;
};

} // namespace giro
