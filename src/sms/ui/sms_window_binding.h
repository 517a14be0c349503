#pragma once
// Puts the message window's parts together: the provider controls in the signed-in panel, the picture
// attachment, the top-up button, the send command and the results window.
class frmSms;
struct AppState;

namespace sms {

// Call before the window's load (the provider controls refresh after its automatic sign-in).
void bindSmsWindow(frmSms &window, AppState &state);

} // namespace sms
