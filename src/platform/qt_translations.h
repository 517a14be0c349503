#pragma once
// Qt's own texts (file dialogs, standard buttons) in Korean. The program speaks only Korean, so the catalogue is
// loaded whatever the system's locale says.
class QCoreApplication;

namespace qttext {

// Installs Qt's Korean catalogue (qtbase_ko from Qt's translations folder) on the application. False when the
// catalogue is not there (Qt's texts then stay in English).
bool installKorean(QCoreApplication &app);

} // namespace qttext
