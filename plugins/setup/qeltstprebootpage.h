#pragma once

#include "qeltpluginpage.h"

#include <QPointer>
#include <QString>

class QCheckBox;
class QLabel;
class TQeltPluginAction;
class TStpManager;

// The last page of the setup task, reached only when a component asked for a
// restart. It explains why and offers to restart the system at once; Next
// ends the wizard either way, restarting first when the box is ticked.
class TStpRebootPage : public TQeltPluginPage {
    Q_OBJECT
public:
    // action is the install action, which owns the page.
    explicit TStpRebootPage(TQeltPluginAction* action);

    QString sideBarImageName() const override;

    // Whether committing the page restarts the system: the user asked for it
    // and a component still needs it.
    static bool restartWanted(bool boxTicked, bool needReboot);
    // The reason the restart request carries, as the log shows it.
    QString rebootReason();

public slots:
    // Always shows; the page is the last one, and the wizard ends after it
    // exactly when a restart is needed.
    bool prepare() override;
    bool build(TQeltFrame* pParent) override;
    // Back would run the installation again, so it is disabled.
    bool showing() override;
    bool shown() override;
    // The page's first input takes the focus.
    void setFocus() override;
    bool hiding() override;
    void commit() override;

private:
    // A text of the page after its own translation: translated once more,
    // with placeholders from the configuration and white space simplified.
    QString pageText(const QString& translated);

    TStpManager* fSetupManager;
    QPointer<QLabel> fHead;
    QPointer<QCheckBox> fRestartBox;
};
