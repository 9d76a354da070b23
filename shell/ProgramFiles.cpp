#include "shell/SettingsFolder.h"

#include "shell/Startup.h"
#include "shell/core/Settings.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace Life {

namespace {

// Permission bits say little (root may write anywhere, a read-only mount
// ignores them), so try to create a file there.
bool FolderWritable(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("jorlife-probe-XXXXXX"));
    return probe.open();
}

} // namespace

QString SettingsFolder()
{
    if (FolderWritable(ExeDir))
        return ExeDir;
    QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (own.isEmpty())
        return ExeDir;
    QDir().mkpath(own);
    if (!own.endsWith(QLatin1Char('/')))
        own += QLatin1Char('/');
    return own;
}

QString SettingsFilePath() { return SettingsFolder() + QString::fromLatin1(SettingsFileName); }

QString SnapshotFilePath() { return SettingsFolder() + QStringLiteral("Temp.Sav"); }

} // namespace Life
