#pragma once

#include <QString>
#include <QTemporaryDir>

// A real file system of a few hundred kilobytes (tmpfs) mounted on a temporary folder,
// to make a disk full for real. Only root may mount: mounted() is false otherwise and
// whyNot() says why, for the test's skip message. The destructor unmounts, also when
// the test failed half way.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes = 256 * 1024);
    ~SmallDisk();

    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const QString& whyNot() const { return whyNot_; }
    QString path() const;   // ends with "/"

    // Takes every free byte with a filler file: the next write gets ENOSPC.
    void fill();

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString whyNot_;
};
