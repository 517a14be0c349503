#pragma once
// The main frame: the window every screen of the program lives in.
#include <QMainWindow>

struct AppState;

class MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MainForm(AppState &state, QWidget *parent = nullptr);

private:
    AppState &state_;
};
