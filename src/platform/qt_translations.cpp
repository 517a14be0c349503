#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qttext {

bool installKorean(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    // By file name, not by the system's UI languages: the locale of the machine does not matter.
    if (!translator->load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace qttext
