// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/ProgramFiles.h"

#include "core/formats/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <unistd.h>

// The installed data folder as seen from the installed bin folder; the build
// works it out from its install directories.
#ifndef JORLIFE_DATA_FROM_BIN
#define JORLIFE_DATA_FROM_BIN "../share/games/jorlife"
#endif

// The resources live in a static library, whose registration the linker
// would drop unless something refers to it.
static void RegisterResources() { Q_INIT_RESOURCE(jorlife); }

namespace Life {

TProgramFilesState ProgramFiles;

void LoadResources()
{
    static const bool loaded = (RegisterResources(), true);
    Q_UNUSED(loaded);
}

namespace {

const char *const SnapshotFileName = "Temp.Sav";

QString WithSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString InstalledDataFolder()
{
    return WithSlash(QDir::cleanPath(ProgramFiles.ExeDir + QStringLiteral(JORLIFE_DATA_FROM_BIN)));
}

QString UserFolder(QStandardPaths::StandardLocation where)
{
    return WithSlash(QStandardPaths::writableLocation(where));
}

// access(2) tells whether the folder can be written without leaving a file
// there, and unlike the permission bits (QFileInfo::isWritable) it answers
// for a read-only mount and for root.
bool KeepsFilesBesideItself()
{
    if (InstalledProgram())
        return false;
    return QFileInfo(ProgramFiles.ExeDir).isDir() && ::access(QFile::encodeName(ProgramFiles.ExeDir).constData(), W_OK) == 0;
}

QString WrittenPath(QStandardPaths::StandardLocation where, const char *name)
{
    const QString own = KeepsFilesBesideItself() ? QString() : UserFolder(where);
    if (own.isEmpty())
        return ProgramFiles.ExeDir + QString::fromLatin1(name);
    QDir().mkpath(own);
    return own + QString::fromLatin1(name);
}

QString StoredPath(QStandardPaths::StandardLocation where, const char *name)
{
    const QString written = WrittenPath(where, name);
    const QString file = QString::fromLatin1(name);
    for (const QString &path : {written, ProgramFiles.ExeDir + file, UserFolder(where) + file,
                                UserFolder(QStandardPaths::AppDataLocation) + file})
        if (QFileInfo::exists(path))
            return path;
    return written;
}

} // namespace

bool InstalledProgram()
{
    return !ProgramFiles.ExeDir.isEmpty() && QFileInfo(InstalledDataFolder()).isDir();
}

QString ProgramDataFolder() { return InstalledProgram() ? InstalledDataFolder() : ProgramFiles.ExeDir; }

QString FieldFilesFolder() { return InstalledProgram() ? WithSlash(QDir::homePath()) : ProgramFiles.ExeDir; }

QString SettingsFilePath() { return WrittenPath(QStandardPaths::AppConfigLocation, SettingsFileName); }

QString SnapshotFilePath() { return WrittenPath(QStandardPaths::AppDataLocation, SnapshotFileName); }

QString StoredSettingsFilePath() { return StoredPath(QStandardPaths::AppConfigLocation, SettingsFileName); }

QString StoredSnapshotFilePath() { return StoredPath(QStandardPaths::AppDataLocation, SnapshotFileName); }

bool WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Unbuffered, so a short write shows in write()'s count: Qt reports a
    // write that stopped part-way as success with fewer bytes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace Life
