#pragma once

#include "qeltpluginpage.h"
#include "qeltstptypes.h"

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QString>
#include <QStringList>

class QLabel;
class QTreeWidgetItem;
class TPayload;
class TQeltFreeDiskSpaceMonitor;
class TQeltFreeDiskSpaceMonitorCollection;
class TQeltPluginAction;
class TStpListView;

// The page on which the installation runs. It lists the components that will
// be installed, starts the setup manager's run once it is on screen, shows
// the run's progress, messages and state changes, and at the end either
// stays (something failed, or setup.xml asks to show the result) or moves
// on, removes what the Unpack page extracted unless the user chose to keep
// it, and writes the disk-usage statistics file that stats names.
class TStpListPage : public TQeltPluginPage {
    Q_OBJECT
public:
    // The action is the install action, which publishes the payload handle
    // ("__payload__") and the disk-space monitors ("FreeSpaceMonitors").
    explicit TStpListPage(TQeltPluginAction* action);

    QString title() const override;
    QString sideBarImageName() const override;

    // The picture of a handler state in the setup plug-in's collection;
    // empty for a value that has none.
    static QString statePictureName(int state);
    // Whether a handler gets a row: chosen, and its installer not quiet or silent.
    static bool listsHandler(TStpHandler* handler);
    // Removes the empty directories from tmpPath upwards while they lie
    // strictly inside existingPath, the deepest directory that was there
    // before the extraction (both compared canonical). Nothing for an empty
    // path or an existingPath that does not hold tmpPath.
    static void removeEmptyDirectories(const QString& tmpPath, const QString& existingPath);
    // The statistics header: its lines translated, filled from the setup
    // manager's values and simplified one by one.
    QStringList statisticsHeader() const;
    // One statistics line of a monitor that has samples.
    static QString statisticsLine(const TQeltFreeDiskSpaceMonitor& monitor);
    // Writes the header and a line per sampled monitor to path; false, and
    // nothing written, when the file does not open.
    static bool writeStatistics(const QString& path, const QStringList& header,
                                const QList<TQeltFreeDiskSpaceMonitor*>& monitors);

    bool failed() const { return fFailed; }
    QStringList messages() const { return fMessages; }
    // One line for each failed component that has no row (quiet or
    // silent): its display name, with its message when it sent one that
    // is not on the page yet.
    QStringList unlistedFailureLines() const;
    // Whether the installation has run (it runs once per page).
    bool hasRun() const { return fHasRun; }
    // The row of a handler; null when it has none.
    QTreeWidgetItem* row(TStpHandler* handler) const { return fRows.value(handler, nullptr); }

public slots:
    // Points the manager at the extracted files; never skips the page.
    bool prepare() override;
    bool build(TQeltFrame* pParent) override;
    bool showing() override;
    bool shown() override;
    bool hiding() override;
    void reload();
    void start();
    void progUpdate(int pos, int max);
    void progMessage(const QString& message);
    void stateChange(STP::eStatus state, TStpHandler* handler);
    // Only asks the manager to stop; the page stays and the wizard does not close.
    void cancel() override;
    void exceptionMessage(STP::eMessageType mtype, TStpHandler* handler);

protected slots:
    void _startImpl();

private:
    TPayload* payload() const;
    TQeltFreeDiskSpaceMonitorCollection* monitors() const;
    QString substituted(const QString& text) const;
    void connectManager();
    void disconnectManager();
    // The buttons and captions of the end of the run.
    void showResult();
    QString resultHeading(int result) const;
    void showUnlistedFailures();
    void removeExtractedFiles();
    void writeStatisticsFile();

    QLabel* fHeading = nullptr;
    QLabel* fMessage = nullptr;
    TStpListView* fList = nullptr;
    TStpManager* fSetupManager;
    QMap<TStpHandler*, QTreeWidgetItem*> fRows;
    bool fFailed = false;
    QStringList fMessages;
    QList<TStpHandler*> fUnlistedFailures;
    bool fHasRun = false;
    QString fNextCaption;
    QList<QMetaObject::Connection> fConnections;
    // Child installers run in their own directories, and the clean-up may
    // remove them: a relative statistics path means the directory setup
    // started in.
    QString fStartDirectory;
};
