#pragma once
// A folder on a small file system that a test can fill up or make read-only, for the full-disk and read-only paths
// of the writers and the database layer. As root (CI runs as root) it is a tmpfs mounted for the test (unmounted
// again at the end); where mounting is not allowed it is a plain temporary folder, mounted() is false, and "full" or
// "read-only" is the safe writer's injected failure on its next write.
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

    // Takes up the room left but about `leaveBytes` (rounded down to whole 4 KB pages); with 0 not even a byte is
    // left. True when the disk was filled; false when not mounted (the injected failure stands in).
    bool fill(qint64 leaveBytes = 0);
    // Frees the filler again.
    void unfill();
    // The file system refuses writes (remounted read-only, or EROFS injected).
    void makeReadOnly();
    // Remounts the mounted file system read-only or writable again (files open for writing keep failing their
    // writes); false when not mounted or the remount is refused.
    bool remountReadOnly();
    bool remountWritable();
    // The files in the folder, hidden ones included, without the filler.
    QStringList files() const;

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
