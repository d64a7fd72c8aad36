// What the List page leaves behind after the run: the extracted files
// removed (or kept) and the disk-usage statistics.
#include "qeltstplistpage.h"

#include "qeltfreediskspacemonitor.h"
#include "qeltfreediskspacemonitorcollection.h"
#include "qeltglobals.h"
#include "qeltlog.h"
#include "qeltpayload.h"
#include "qeltplatform.h"
#include "qeltpluginaction.h"
#include "qeltstpmanager.h"
#include "qeltstppageaccess.h"
#include "qeltsubstitution.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

const char kTimeFormat[] = "yyyy-MM-dd-hh-mm-ss";

// The path itself when it is there, else its nearest ancestor that is,
// canonical; empty when nothing of it exists.
QString canonicalExistingPath(const QString& path)
{
    for (QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());;) {
        const QString canonical = QFileInfo(current).canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
        const QString parent = QFileInfo(current).absolutePath();
        if (parent == current)
            return QString();
        current = parent;
    }
}

bool isStrictlyInside(const QString& path, const QString& top)
{
    const QString prefix = top.endsWith(QLatin1Char('/')) ? top : top + QLatin1Char('/');
    return path.startsWith(prefix) && path.size() > prefix.size();
}

} // namespace

void TStpListPage::removeExtractedFiles()
{
    TPayload* handle = payload();
    if (!handle)
        return;
    if (action()->lookupInt(kStpTmpRemoveFilesSymbol) != 0) {
        qeltDebug(QStringLiteral("Not removing temp files."));
        return;
    }
    qeltDebug(QStringLiteral("Removing temp files."));
    handle->cleanup(TStr(""), TStr(""));
    removeEmptyDirectories(qeltLookupString(kStpTmpPathSymbol), qeltLookupString(kStpTmpPathExistSymbol));
}

// Only the directories that setup created on the way to tmp_path may go:
// those strictly inside the deepest directory that existed before. Canonical
// paths keep a link or a "..", or a value left by an earlier run, from
// leading the climb anywhere else.
void TStpListPage::removeEmptyDirectories(const QString& tmpPath, const QString& existingPath)
{
    qeltDebug(QStringLiteral("Extraction path: existing path - %1, added path - %2").arg(existingPath, tmpPath));
    if (tmpPath.isEmpty() || existingPath.isEmpty())
        return;
    const QString top = QFileInfo(existingPath).canonicalFilePath();
    if (top.isEmpty())
        return;
    for (QString current = canonicalExistingPath(tmpPath); isStrictlyInside(current, top);) {
        QDir dir(current);
        if (!qeltIsDirEmpty(dir) || !dir.rmdir(current))
            return;
        current = QFileInfo(current).absolutePath();
    }
}

QStringList TStpListPage::statisticsHeader() const
{
    const QString text = tr("# This file contains disk file usage statistics for {product} {version} {variant}\n"
                            "# to generate this file, available free space was tracked on all mounted\n"
                            "# filesystems. If the software was installed to the System drive or a\n"
                            "# filesystem where temporary files are stored, the results might not \n"
                            "# accurately reflect the amount of space needed to install this software\n"
                            "#\n"
                            "# the columns in the following output are as follows:\n"
                            "# 1) filesystem path\n"
                            "# 2) first sample time\n"
                            "# 3) first sample value\n"
                            "# 4) last sample time\n"
                            "# 5) last sample value\n"
                            "# 6) lowest sample value \n"
                            "# 7) number of samples \n"
                            "#---------------------------------------");
    // The product's values live in the setup manager, which read them from setup.xml.
    QStringList lines;
    for (const QString& line : qeltSubstitute(text, fSetupManager, false).split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

QString TStpListPage::statisticsLine(const TQeltFreeDiskSpaceMonitor& monitor)
{
    // Joined, not filled into "%1 %2 ...": a "%" in a path stays as it is.
    return QStringList{monitor.path(),
                       monitor.firstTime().toString(QLatin1String(kTimeFormat)),
                       QString::number(qint64(monitor.first())),
                       monitor.lastTime().toString(QLatin1String(kTimeFormat)),
                       QString::number(qint64(monitor.last())),
                       QString::number(qint64(monitor.minimum())),
                       QString::number(monitor.count())}
        .join(QLatin1Char(' '));
}

bool TStpListPage::writeStatistics(const QString& path, const QStringList& header,
                                   const QList<TQeltFreeDiskSpaceMonitor*>& monitors)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::System);
    for (const QString& line : header)
        out << line << '\n';
    // A drive that never answered during the run has nothing to report.
    for (const TQeltFreeDiskSpaceMonitor* monitor : monitors) {
        if (monitor->count() > 0)
            out << statisticsLine(*monitor) << '\n';
    }
    return true;
}

void TStpListPage::writeStatisticsFile()
{
    const QString stats = qeltLookupString(QStringLiteral("stats"));
    if (stats.isEmpty())
        return;
    TQeltFreeDiskSpaceMonitorCollection* collection = monitors();
    const QString path = QDir(fStartDirectory).absoluteFilePath(stats);
    writeStatistics(path, statisticsHeader(),
                    collection ? collection->monitors() : QList<TQeltFreeDiskSpaceMonitor*>());
}
