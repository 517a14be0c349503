/*
 * Moves the address-print settings between the option file, the dialogs' boxes and state.printEnv.
 * Opening makes sure the file exists and then reads it into the state; saving goes the other way,
 * file first and state second, so a failed write leaves the values in memory as they were.
 */
#include "print/address_print_settings.h"

#include "common/app_state.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/option_file.h"
#include "platform/vb.h"
#include "members/field_captions.h"

#include <algorithm>

namespace print {

namespace {
const QString kEnvFile = QStringLiteral("Env70.brv");
}

PrintEnvironment openAddressSettings(AppState &state, const QString &source)
{
    if (!OptionFile(OptionFile::optionPath(state.gsAppPath, kEnvFile)).exists()) {
        try {
            savePrintEnvironment(state.gsAppPath, state.printEnv);
        } catch (const AppError &e) {
            // The read below then falls back on the defaults, as at start-up.
            LogError(source, QStringLiteral("Form_Load"), e);
        }
    }
    state.printEnv = loadPrintEnvironment(state.gsAppPath, state.printEnv.giZipLookup);
    return state.printEnv;
}

int chosenEntry(int index, const QString &text, const QStringList &items)
{
    return index >= 0 && index < items.size() && items[index] == text ? index : 0;
}

// Rounds through text to seven significant digits: 2.3456789 becomes "2.345679" and then 2.345679.
double spacingValue(const QString &text) { return QString::number(vb::Val(text), 'g', 7).toDouble(); }

QString saveAddressSettings(AppState &state, const PrintEnvironment &values, const QString &source)
{
    try {
        savePrintEnvironment(state.gsAppPath, values);
    } catch (const AppError &e) {
        LogError(source, QStringLiteral("Command1_Click"), e);
        return e.description;
    }
    state.printEnv = values;
    // Runs on the copy in memory after the file is written, so a -1 stays in the file while the
    // state holds 0. The empty text returned below means success.
    for (int &field : state.printEnv.giLineField)
        field = std::max(field, 0);
    return {};
}

QString titleLabel(const QString &caption, bool position)
{
    return members::menuCaption(caption) + (position ? QStringLiteral(" 인쇄위치") : QStringLiteral(" 인쇄포함"));
}

} // namespace print
