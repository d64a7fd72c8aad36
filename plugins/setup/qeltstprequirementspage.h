#pragma once

#include "qeltnumberformatter.h"
#include "qeltpluginpage.h"

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QString>

class QLabel;
class QProgressBar;
class QWidget;
class TQeltFreeDiskSpaceMonitor;
class TQeltFreeDiskSpaceMonitorCollection;
class TQeltPluginAction;
class TQeltXmlNode;
class TStpManager;

// The first page of the install task. It checks, before anything is
// extracted, that the volumes have the space the product needs (from the
// payload's custom data, else setup.xml's <requirements>) and that the user
// may write below HKEY_LOCAL_MACHINE\SOFTWARE. It shows only when space is
// short, lists the volumes that lack it and re-checks every second; the user
// may go on regardless. Without the rights, setup ends.
class TStpRequirementsPage : public TQeltPluginPage {
    Q_OBJECT
public:
    // The exit code of setup after a failed rights test.
    static constexpr int kRightsExitCode = 1;

    // Shows the rights message: the toolkit's critical box unless a test replaced it.
    using TMessageBoxHook = void (*)(QWidget* parent, const QString& caption, const QString& text);

    // One volume as the allocation of needs sees it.
    struct SVolumeSpace {
        QString path;
        double free = 0;
        double size = 0;
    };
    // Bytes still needed: on any volume, on the system volume, on the temporary one.
    struct SSpaceNeeds {
        double install = 0;
        double system = 0;
        double temp = 0;
        bool isMet() const { return install == 0 && system == 0 && temp == 0; }
    };

    explicit TStpRequirementsPage(TQeltPluginAction* action);
    ~TStpRequirementsPage() override;

    // The title filled in the setup manager's scope, white space simplified.
    QString title() const override;
    QString sideBarImageName() const override;

    // The requirements element in use; null until one was found.
    TQeltXmlNode* requirements() const { return fRequirements; }

    // Takes the <requirements> element from the payload's custom data, else
    // from the configuration; stays without one when neither has it.
    virtual void loadRequirements();

    // Whether a key can be created and deleted below HKEY_LOCAL_MACHINE\SOFTWARE.
    static bool checkRights();
    // The built-in rights message for a locale code.
    static QString rightsText(const QString& locale);
    // Answers the hook in force before.
    static TMessageBoxHook setMessageBoxHook(TMessageBoxHook hook);
    // Whether a rights test of this process failed: the installer's entry
    // then ends with kRightsExitCode, whatever else ended the event loop.
    static bool rightsRefused();

    // Takes the needs from the volumes in order, the system need first, then
    // the temporary one, then the install need on the first volume that can
    // hold it whole; answers for each volume whether a system or temporary
    // need found it short. An empty root matches every volume.
    static QList<bool> allocateNeeds(const QList<SVolumeSpace>& volumes, const QString& systemRoot,
                                     const QString& tempRoot, SSpaceNeeds& needs);
    // The title of a volume's row.
    static QString volumeTitle(const QString& path, const QString& systemRoot, const QString& tempRoot);

public slots:
    bool prepare() override;
    bool build(TQeltFrame* pParent) override;
    bool showing() override;
    bool shown() override;
    bool hiding() override;
    void commit() override;
    // A monitor's new sample: its bar and free-space text.
    virtual void monitorTick();
    // Samples every volume, works out the needs, marks the volumes and
    // rewrites heading and message; true when the requirements are met.
    virtual bool checkRequirements();

private:
    TQeltFreeDiskSpaceMonitorCollection* monitors() const;
    SSpaceNeeds peaks() const;
    void storePeaks(const SSpaceNeeds& peaks);
    QString unmetMessage(const SSpaceNeeds& needs);
    QString heading(const QString& fallback);
    void readPayloadSetup();
    bool managerHasConfiguration() const;
    bool usesPayloadSetup() const;
    TQeltXmlNode* setupRoot() const;
    QString filled(const QString& text) const;
    void markVolume(TQeltFreeDiskSpaceMonitor* monitor, bool isShort);
    void showBar(TQeltFreeDiskSpaceMonitor* monitor);
    void refuseForMissingRights();
    QWidget* buildVolumeRow(TQeltFreeDiskSpaceMonitor* monitor);

    QLabel* fHeadLabel = nullptr;
    QLabel* fMessageLabel = nullptr;
    TStpManager* fSetupManager;
    QMap<TQeltFreeDiskSpaceMonitor*, QProgressBar*> fBars;
    TQeltXmlNode* fRequirements = nullptr;
    bool fOwnsRequirements = false;
    QString fMessage;
    QString fHeading;
    TQeltNumberFormatter fSizeFormatter;
    TQeltNumberFormatter fFreeFormatter;
    QString fTitleTemplate;
    // setup.xml's <setup> as the payload carries it, read while the manager
    // has no configuration yet; owned.
    TQeltXmlNode* fPayloadSetup = nullptr;
    bool fPayloadSetupRead = false;
    QMetaObject::Connection fTimerConnection;
};
