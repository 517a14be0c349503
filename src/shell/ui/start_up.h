#pragma once
// The program's start: the sign-in window first; after a sign-in the main frame with the member screen in it.
#include <functional>

class MainForm;
class QWidget;
class SecretStore;
struct AppState;

namespace startup {

// Makes the main member screen for a frame (the frame hosts it with setMemberScreen).
using ScreenFactory = std::function<QWidget *(AppState &, MainForm &)>;
// The empty member screen that stands in until the real one is built.
QWidget *placeholderScreen(AppState &state, MainForm &frame);

// Runs the program's event loop; returns its exit code.
int Main(AppState &state, SecretStore &secrets, const ScreenFactory &makeScreen = placeholderScreen);

} // namespace startup
