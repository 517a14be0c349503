#pragma once
// The tax-invoice frame of the giro window, bound to the widgets the window gives it: xCmdTax opens and closes
// xFrameTax (the date of issue xDtTax and the button xCmdTaxBal); xCmdTaxBal writes the month's sheets. The
// caption of xCmdTaxBal always names the output month that the sheets will read.
#include "platform/desktop.h"
#include "platform/office_program.h"

#include <QObject>
#include <QVector>
#include <functional>

class QComboBox;
class QDateEdit;
class QPushButton;
class QWidget;
struct AppState;

namespace giro {

class TaxFrame : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QPushButton *xCmdTax = nullptr;
        QWidget *xFrameTax = nullptr;
        QDateEdit *xDtTax = nullptr;
        QPushButton *xCmdTaxBal = nullptr;
        QComboBox *cboMonth = nullptr;   // the output month, 0..11
    };
    struct Context {
        std::function<int()> workYear;                    // the tag of xDtJobYear
        std::function<QVector<qint64>()> selectedMembers; // the main selection's members in its order
        desktop::UrlOpener openFolder = desktop::openUrl;
        office::Program office = office::Program::system();   // converts an .xls form to fill it
    };

    TaxFrame(AppState &state, const Widgets &widgets, Context context, QObject *parent = nullptr);

public slots:
    void xCmdTax_Click();
    void xCmdTaxBal_Click();

private:
    void showCaption();

    AppState &state_;
    Widgets w_;
    Context context_;
};

} // namespace giro
