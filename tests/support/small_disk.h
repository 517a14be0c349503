#pragma once
// A small file system of its own for tests of full and read-only disks: a tmpfs mounted on a temporary folder
// (as root; CI runs as root), which a test fills to the last byte or remounts read-only. Where mounting is not
// allowed (not root), mounted() is false and the test injects the failure another way.
#include <QString>
#include <QTemporaryDir>

class SmallDisk {
public:
    explicit SmallDisk(int kilobytes = 2048);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }
    // The folder, ending in "/".
    QString path() const;
    // Writes a filler file until the disk has no byte left; true when it got there.
    bool fill();
    // Frees the filler again.
    void unfill();
    // Makes the whole file system read-only (files open for writing keep failing their writes).
    bool remountReadOnly();
    bool remountWritable();

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
