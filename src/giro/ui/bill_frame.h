#pragma once
// The subscription-bill controls of the giro window, bound to the widgets the window gives it: the button xCmdMa
// ("청구서 인쇄"), the box xChkChungKu ("바로인쇄") and a small frame beside them with the issuer's settings.
// All of them show only for the bill accounts. The issuer's settings are read from their option file when bound
// and written back when the window saves its options or a run starts.
#include "platform/desktop.h"
#include "platform/office_program.h"
#include "platform/option_file.h"

#include <QDateTime>
#include <QObject>
#include <QVector>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
struct AppState;

namespace giro {

struct Issuer;

class BillFrame : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QPushButton *xCmdMa = nullptr;
        QCheckBox *xChkChungKu = nullptr;
        QWidget *issuerFrame = nullptr;   // holds the six boxes below
        QLineEdit *issuerName = nullptr, *issuerTel = nullptr, *issuerFax = nullptr;
        QLineEdit *issuerBank = nullptr, *issuerAccount = nullptr, *issuerHolder = nullptr;
        QComboBox *cboMonth = nullptr;    // the output month, 0..11
    };
    struct Context {
        std::function<int()> workYear;
        std::function<QVector<qint64>()> selectedMembers;
        std::function<bool()> arrearsItem;   // the layout has a "미수포함금액" or "미수금액" row
        desktop::UrlOpener open = desktop::openUrl;
        office::Program office = office::Program::system();
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    };

    BillFrame(AppState &state, const Widgets &widgets, Context context, QObject *parent = nullptr);

    bool available() const { return available_; }
    Issuer issuer() const;
    // Writes the issuer's settings; throws AppError when the file cannot be written.
    void save();

public slots:
    void xCmdMa_Click();

private:
    AppState &state_;
    Widgets w_;
    Context context_;
    OptionFile file_;
    bool available_ = false;
};

} // namespace giro
