#pragma once
// What the program asks of the online service besides the account: the notice files of its public folder and
// the address search.
#include <QString>

struct AppState;

// The notice folder under the service's base address ("<base>/Member").
QString NoticeFolder(const AppState &state);

// The text of a file of a public folder of the service, fetched afresh (never from a cache): its lines, read as
// code page 949 (a line ends at CR or CR LF; a lone LF does not end one), joined by CR LF, with the empty lines
// before the first text dropped. "not" when the download failed (no answer, or a status other than 200); an
// empty text when the downloaded file cannot be read (logged). The file passes through a download file of this
// computer in the program folder, which is deleted afterwards.
QString GetPublicMessage(const AppState &state, const QString &folder, const QString &file);

// Downloads an address to a file; true when the service answered 200 and the file was written.
bool DownloadFile(const QString &address, const QString &path);

// The local name the notice downloads of this computer use, so computers sharing a program folder do not collide.
QString NoticeDownloadName();

// The lines of a notice file's bytes, joined as GetPublicMessage gives them.
QString NoticeText(const QByteArray &bytes);

// The address search's reply for a text ("zip TAB part 1 TAB part 2" lines), or an empty text when it failed or
// the service answered with another status than 200. The request is {"query":"<text>"}.
QString AddressSearch(const AppState &state, const QString &text);

// The address search with its failure told apart from an empty answer: `answered` is false when no answer came
// (no connection, time-out) or the service answered with another status than 200; `reply` is then empty, and
// `failure` says why when no answer came (the web client's failure; empty for an answer of another status).
struct AddressSearchResult {
    bool answered = false;
    QString reply;
    QString failure;
};
AddressSearchResult SearchAddress(const AppState &state, const QString &text);

// What the user is told when the address search did not answer, with the reason of `failure` (web::failureText).
QString AddressSearchFailedText(const QString &failure = QString());
