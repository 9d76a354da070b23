#include "ui/platform/ProgramFiles.h"

#include "core/formats/Settings.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

// The resources live in a static library, whose registration the linker
// would drop unless something refers to it.
static void RegisterResources() { Q_INIT_RESOURCE(jorlife); }

namespace Life {

QString ExeDir;
QString ExeDirOverride;

void LoadResources()
{
    static const bool loaded = (RegisterResources(), true);
    Q_UNUSED(loaded);
}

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
