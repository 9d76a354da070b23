// SPDX-License-Identifier: GPL-3.0-or-later
// Whole files read and written by the window tests.
#pragma once

#include <QByteArray>
#include <QString>

namespace JorTest {

// The file's bytes; empty when it cannot be opened.
QByteArray ReadAll(const QString &path);
// Replaces the file with `bytes`; a file that cannot be opened fails the test.
void WriteBytes(const QString &path, const QByteArray &bytes);

} // namespace JorTest
