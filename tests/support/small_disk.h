#pragma once
// A folder on a small file system that a test can fill up or make read-only, for the writers' full-disk paths.
// As root it is a tmpfs mounted for the test (unmounted again at the end); where mounting is not allowed it is a
// plain temporary folder, and "full" or "read-only" is the safe writer's injected failure on its next write.
// Write the earlier files first, then fill(): the injected failure falls on the next write made.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SmallDisk {
public:
    explicit SmallDisk(int kilobytes = 256);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }
    // The folder, ending in "/".
    QString path() const;
    QString filePath(const QString &name) const { return path() + name; }

    // Writes the file at path directly (not through the safe writer), for the earlier file a test expects to stay:
    // false on failure. readFile gives a file's bytes (empty when it cannot be read).
    static bool writeFile(const QString &path, const QByteArray &bytes);
    static QByteArray readFile(const QString &path);

    // Takes up the room left but about `leaveBytes` (rounded down to whole 4 KB pages).
    void fill(qint64 leaveBytes = 0);
    // The file system refuses writes (remounted read-only, or EROFS injected).
    void makeReadOnly();
    // The files in the folder, hidden ones included, without the filler.
    QStringList files() const;

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
