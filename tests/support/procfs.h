// What the soak test and the benchmarks measure with: a clock that several processes share and
// the process's resident memory. Linux only (/proc, CLOCK_MONOTONIC).
#pragma once

#include <QByteArray>
#include <QFile>
#include <ctime>

namespace nulajka::testing {

// CLOCK_MONOTONIC in nanoseconds: the same clock in every process, so that a child's "painted
// at" can be compared with the parent's "started at".
inline qint64 monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

inline double monotonicMs()
{
    return monotonicNs() / 1e6;
}

// A field of /proc/self/status in kB (VmRSS: resident now; VmHWM: the peak; RssAnon: the
// resident anonymous pages), or -1.
inline qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

inline qint64 residentKb()
{
    return statusKb("VmRSS");
}
inline qint64 peakResidentKb()
{
    return statusKb("VmHWM");
}
// The resident memory of the process's own, anonymous pages: its heap and the like, without the
// files it maps and the memory it shares with other processes.
inline qint64 anonymousResidentKb()
{
    return statusKb("RssAnon");
}

} // namespace nulajka::testing
