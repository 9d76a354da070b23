// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Files.h"

#include <QFile>
#include <QTest>

namespace JorTest {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // WriteOnly truncates an existing file. On failure QVERIFY only returns from this function, so
    // the caller keeps running.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace JorTest
