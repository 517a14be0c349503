#pragma once
// Stands in the frame for the main member screen until that screen is built: an empty content panel, the
// help and settings commands of the shell, and the unload that saves the frame's placement.
#include <QWidget>

class MainForm;
struct AppState;

class MemberScreenPlaceholder : public QWidget {
    Q_OBJECT
public:
    MemberScreenPlaceholder(AppState &state, MainForm &frame);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    AppState &state_;
    MainForm &frame_;
};
