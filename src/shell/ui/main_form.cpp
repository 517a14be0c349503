#include "shell/ui/main_form.h"

#include "common/app_state.h"

MainForm::MainForm(AppState &state, QWidget *parent) : QMainWindow(parent), state_(state)
{
    setWindowTitle(state_.gsTitle);
    resize(1024, 720);
}
