#pragma once
// frmUser "사용자설정": the organisation data and the refuse-start flag of the user settings.
#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
struct AppState;

class frmUser : public QDialog {
    Q_OBJECT
public:
    explicit frmUser(AppState &state, QWidget *parent = nullptr);

    // Writes the file and gsUser from the boxes and closes.
    void save();

    std::array<QLabel *, 5> Label1{};
    std::array<QLineEdit *, 5> txtData{};
    QCheckBox *Check1 = nullptr;
    std::array<QPushButton *, 2> cmdButton{};
    std::array<QLabel *, 3> Picture1{};
    QTimer *Timer1 = nullptr;

private:
    void Timer1_Timer();

    AppState &state_;
    int picture_ = 0;
};
