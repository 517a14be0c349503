#pragma once
// Member photos: one file per member and slot in the program folder's 사진/, named <stem><codeman>_<slot> with no
// extension (stored photo folders rely on that name). The stem is the member file's name less its extension, so
// two member files of the same name share one set of photos. The file holds the picked picture's bytes; its
// format is told from its content.
#include <QByteArray>
#include <QString>

namespace photos {

enum class PictureFormat { Unknown, Jpeg, Gif, Bmp, Png, Wmf };

// The format of a picture from its first bytes (a dozen are enough); the file name plays no part.
PictureFormat detectFormat(const QByteArray &head);
PictureFormat detectFileFormat(const QString &path);

QString photoFolder(const QString &appPath);
// "<stem><codeman>_<slot>": the member file's name less its last four bytes (".mdb"), counted in code-page bytes.
QString photoFileName(const QString &dbName, qint64 codeman, int slot = 0);
QString photoPath(const QString &appPath, const QString &dbName, qint64 codeman, int slot = 0);

// What the photo controls show: with a file, the picture and the delete button; without, the add label.
struct PhotoState {
    bool hasPhoto = false;
    QString path;   // the photo file's path, set whether or not it exists
};
PhotoState photoState(const QString &appPath, const QString &dbName, qint64 codeman, int slot = 0);

struct AddResult {
    PhotoState state;   // what the controls show afterwards, from the file as it now is
    QString message;    // for the user when the picture was refused or could not be stored; empty otherwise
};
// Stores a copy of the picked picture as the member's photo, replacing an earlier one. A picture that is not JPEG,
// GIF, BMP or PNG is refused with a message; a failed copy keeps any earlier photo and says so. On success the
// picked file's folder is remembered as the next start folder.
AddResult addPhoto(const QString &appPath, const QString &dbName, qint64 codeman, int slot, const QString &source);

// Deletes the photo file; returns the state afterwards (no photo unless the file could not be removed).
PhotoState removePhoto(const QString &appPath, const QString &dbName, qint64 codeman, int slot = 0);

// 사진/Default.brv: the folder of the picture picked last, ending in "/". The start folder of the next pick is
// that folder, or the user's home folder before the first pick.
QString startFolder(const QString &appPath);
void rememberFolder(const QString &appPath, const QString &pickedFile);

// The two sample members of a new default member file carry this telephone number in 전화1.
inline constexpr const char16_t *kSampleTel = u"02-000-0000";
// The sample photos: when the second sample member is shown and has no photo, brevold.jpg (program folder)
// becomes its photo and sample.jpg becomes member 1's photo unless that exists already. Missing picture files
// are passed over.
void ensureSamplePhotos(const QString &appPath, const QString &dbName, qint64 codeman, const QString &tel1,
                        const QString &name);

} // namespace photos
