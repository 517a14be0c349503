#pragma once
// frmFindMon "찾기": the month, paid state and member class of the payer lists. It opens on the month remembered in
// wolNap.txt and rewrites that file however it closes; its close box (and Esc) is cancel.
#include "dues/payer_lists.h"

#include <QDate>
#include <QDialog>
#include <array>

class QComboBox;
class QPushButton;
class QRadioButton;
struct AppState;

class frmFindMon : public QDialog {
    Q_OBJECT
public:
    // mode: the list-button mode (the tag of xCmdAll); classShown: the main screen's member-kind frame is visible.
    frmFindMon(AppState &state, const QString &mode, bool classShown, const QDate &today, QWidget *parent = nullptr);

    // What the window was closed with (not accepted until confirmed).
    const dues::MonthChoice &choice() const { return choice_; }

    void Command1_Click(int index);

    std::array<QComboBox *, 1> cboFind{};
    std::array<QRadioButton *, 2> OptNap{};
    QComboBox *xCboPyung = nullptr;
    std::array<QPushButton *, 2> Command1{};

public slots:
    void done(int result) override;

private:
    void Form_Unload();

    AppState &state_;
    dues::MonthChoice choice_;
};

// Opens the window modally and returns what it was closed with.
dues::MonthChoice askMonth(AppState &state, const QString &mode, bool classShown, QWidget *parent);
