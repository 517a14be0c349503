/*
 * Builds the paths of the saved mappings, checks typed names, and reads and writes the choice
 * lists and the pointer file that names one of them. Reading is lenient by line and strict by
 * file: a line that holds no valid choice becomes "선택 안함", while a file that is there but cannot
 * be opened throws. The saved names, the pointer's name and the default name meet in
 * startingMappingList, which settles what a screen shows first. Nothing is remembered between
 * calls; each function works from the paths and lists it is given.
 */
#include "transfer/mapping_files.h"

#include "common/byte_text.h"
#include "common/text_helpers.h"
#include "platform/app_error.h"
#include "platform/codec.h"
#include "platform/paths.h"
#include "platform/vb.h"
#include "transfer/field_mapping.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace transfer {

namespace {

const QString kExtension = QStringLiteral(".mse");
// A mapping file holds one short line per column; anything past this is not one of ours.
constexpr qint64 kMaxMappingFileBytes = 64 * 1024;
// The longest file name the file systems here take, in bytes.
constexpr int kMaxFileNameBytes = 255;

bool reservedInFileNames(QChar c)
{
    return QStringLiteral("\\/:*?\"<>|").contains(c);
}

QByteArray readCapped(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(AppError::PermissionDenied, QStringLiteral("파일을 읽을 수 없습니다: ") + path,
                       QStringLiteral("mapping_files"));
    // A longer file is not refused: reading stops after 65536 bytes and the caller works with what
    // came before.
    return f.read(kMaxMappingFileBytes);
}

} // namespace

QStringList fieldChoiceTexts(const members::Captions &captions)
{
    // This entry takes index 0, so field position p stands at entry p + 1; the stored choices are
    // these indexes, and reordering the list would change what saved mappings mean.
    QStringList texts{QStringLiteral("선택 안함")};
    for (int p = 0; p < members::kScreenFields; ++p) {
        // Positions 4 and 5 are named after caption 3, and 7 and 8 after caption 6; their own
        // captions are not used here.
        if (p == 4 || p == 7)
            texts << captions[p - 1] + QStringLiteral(" #2");
        else if (p == 5 || p == 8)
            texts << xTrim(captions[p - 2]) + QStringLiteral("-우편번호");
        else
            texts << captions[p];
    }
    texts << QStringLiteral("인물메모") << QStringLiteral("기타메모") << QStringLiteral("인쇄위치");
    return texts;
}

QString mappingFolder(const QString &programFolder)
{
    return paths::withSlash(programFolder) + QStringLiteral("인쇄폼저장/엑셀결합위치");
}

QString mappingFilePath(const QString &programFolder, const QString &name)
{
    return mappingFolder(programFolder) + QLatin1Char('/') + name + kExtension;
}

QString pointerFilePath(const QString &programFolder)
{
    return mappingFolder(programFolder) + QStringLiteral("/결합위치.pos");
}

QStringList savedMappingNames(const QString &folder)
{
    // Hidden files too: a name that begins with a dot is still a saved mapping.
    const QStringList files = QDir(folder).entryList({QStringLiteral("*") + kExtension},
                                                     QDir::Files | QDir::Hidden, QDir::Name);
    QStringList names;
    for (const QString &file : files)
        names << file.chopped(kExtension.size());
    return names;
}

QString mappingNameProblem(const QString &name)
{
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("이름에 줄바꿈이나 조절 문자를 넣을 수 없습니다.");
        if (reservedInFileNames(c))
            return QStringLiteral("이름에 쓸 수 없는 글자(%1)가 있습니다.\n\\ / : * ? \" < > | 는 이름에 쓸 수 없습니다.")
                .arg(c);
    }
    if (name.contains(QStringLiteral("..")))
        return QStringLiteral("이름에 \"..\"를 넣을 수 없습니다.");
    // A character the code page lacks does not survive the trip there and back, so the name comes
    // back different.
    if (codec::fromAnsi(codec::toAnsi(name)) != name)
        return QStringLiteral("이름에 쓸 수 없는 글자가 있습니다.\n한글, 영문, 숫자와 일반 기호로 입력하세요.");
    // Measured in UTF-8 with the extension: 83 Hangul syllables give 249 + 4 = 253 bytes and pass,
    // 84 give 256 and do not.
    if ((name + kExtension).toUtf8().size() > kMaxFileNameBytes)
        return QStringLiteral("이름이 너무 깁니다.");
    return QString();
}

int choiceOfLine(const QString &line)
{
    double value = 0;
    try {
        value = vb::Val(line);
    } catch (const AppError &) {
        return kNotChosen;   // too large to be a number is past the last entry too
    }
    // The range is tested before rounding, so CInt only sees 0 to 37: 2.5 gives 2, 3.5 gives 4,
    // and 37.4 is refused, not rounded down.
    if (value < 0 || value > kChoiceCount - 1)
        return kNotChosen;
    return vb::CInt(value);
}

std::optional<QList<int>> readMappingFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QList<int> choices;
    for (const QString &line : vb::readLines(readCapped(path)))
        choices << choiceOfLine(line);
    return choices;
}

void writeMappingFile(const QString &path, const QList<int> &choices)
{
    vb::SeqWriter w;
    for (const int c : choices)
        w.printNumber(c);
    w.save(path);
}

QList<int> appliedMapping(QList<int> current, const QList<int> &saved)
{
    for (int k = 0; k < current.size() && k < saved.size(); ++k)
        current[k] = saved.at(k);
    return current;
}

std::optional<QString> readPointerName(const QString &path)
{
    // The file found may differ in letter case from the path asked for, so the test and the read
    // below use the found path.
    const QString found = paths::findCaseInsensitive(path);
    if (!QFileInfo(found).isFile())
        return std::nullopt;
    const QStringList lines = vb::readLines(readCapped(found));
    // A pointer file without lines gives an empty name, not std::nullopt, which stands for a file
    // that is not there.
    return lines.isEmpty() ? QString() : lines.first().trimmed();
}

void writePointerName(const QString &path, const QString &name)
{
    vb::writeLines(path, {name});
}

QString defaultMappingName(const QString &memberFileName)
{
    // Counted in bytes, not characters, and the ending itself is not looked at: "회원.mdb" has 8
    // bytes and keeps the first 4, "회원".
    return LeftH(memberFileName, LenH(memberFileName) - 4);
}

MappingList startingMappingList(const QStringList &saved, const std::optional<QString> &pointerName,
                                const QString &defaultName)
{
    if (saved.isEmpty())
        return {{defaultName}, 0};
    const int found = saved.indexOf(pointerName.value_or(defaultName));
    if (found >= 0)
        return {saved, int(found)};
    // With A and B saved and C as the default name, the list becomes A, B, C and A is selected.
    return {saved + QStringList{defaultName}, 0};
}

void rememberMapping(const QString &programFolder, const QString &currentFile, const QString &shownName,
                     const QList<int> &choices)
{
    // The choices go first: if writing them throws, the pointer still names the mapping it named
    // before.
    writeMappingFile(currentFile, choices);
    writePointerName(pointerFilePath(programFolder), shownName);
}

} // namespace transfer
