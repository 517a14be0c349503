#pragma once
// frmAboutBrv: the program's title, version and the warning against unauthorised copying.
#include <QDialog>

class QLabel;
class QPushButton;
struct AppState;

namespace about {
inline constexpr int kMajor = 6;
inline constexpr int kMinor = 0;
// "버전 6.0": plain decimal numbers, no leading zeros.
QString versionText(int major, int minor);
} // namespace about

class frmAboutBrv : public QDialog {
    Q_OBJECT
public:
    explicit frmAboutBrv(const AppState &state, QWidget *parent = nullptr);

    QLabel *picIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *lblDisclaimer = nullptr;
    QPushButton *cmdOK = nullptr;
};
