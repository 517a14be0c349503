#include "shell/text_lines.h"

#include "platform/app_error.h"
#include "platform/option_file.h"

namespace shelltext {

std::optional<QStringList> readLines(const QString &path)
{
    OptionFile f(path);
    if (!f.load())
        return std::nullopt;
    return f.lines;
}

bool writeLines(const QString &path, const QStringList &lines)
{
    OptionFile f(path);
    f.lines = lines;
    try {
        f.save();
        return true;
    } catch (const AppError &) {
        return false;
    }
}

} // namespace shelltext
