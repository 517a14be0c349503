#pragma once
// Addresses and texts of the publisher that the shell shows or opens, from <settings>/shell.ini (code page 949,
// one "key=value" a line; a key that is missing keeps its default).
//   homepage=       the publisher's home page (the frame's logo); default: the online service's base address
//   remote=         the remote-support page (https only)
//   updater=        the updater program; a bare name is looked up in the program folder
//   map_address=, map_district=, map_tel=, map_fax=   the location-map window's labels
#include <QString>

struct AppState;

struct ShellSettings {
    QString homePage;
    QString remotePage = QStringLiteral("https://remote.brevold.example/remote.htm");
    QString updater = QStringLiteral("Autoupdate");
    QString mapAddress = QStringLiteral("서울특별시 중구 세종대로 000");
    QString mapDistrict = QStringLiteral("(태평로1가) 브레볼드빌딩 5층");
    QString mapTel = QStringLiteral("02-000-0000, 02-000-0001");
    QString mapFax = QStringLiteral("02-000-0002");
};

namespace shellsettings {

QString filePath(const AppState &state);
ShellSettings load(const AppState &state);
// The updater's full path: a name without a folder is taken from the program folder.
QString updaterPath(const AppState &state, const ShellSettings &settings);

} // namespace shellsettings
