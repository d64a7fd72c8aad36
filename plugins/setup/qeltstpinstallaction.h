#pragma once

#include "qeltpluginaction.h"

class TPayload;
class TQeltFreeDiskSpaceMonitorCollection;
class TStpPlugin;

// The installer's one task. It opens the payload appended to the running
// program, starts the free-space monitors and builds the chain of setup
// pages, which depends on whether the payload opened. The monitors are
// published to the pages as "FreeSpaceMonitors", the payload, when it
// opened, as "__payload__".
class TStpInstallAction : public TQeltPluginAction {
    Q_OBJECT
public:
    // The creator adds the action to the plug-in.
    explicit TStpInstallAction(TStpPlugin* plugin);
    // Releases the payload handle and the monitors; extracted files stay.
    ~TStpInstallAction() override;

    // Filled from the setup manager's values each time it is asked, since
    // setup.xml is read only after the action exists.
    QString title() const override;

    TStpPlugin* setupPlugin() const { return fPlugin; }
    // The payload of the running program; null when it has none.
    TPayload* payload() const { return fPayload; }
    TQeltFreeDiskSpaceMonitorCollection* monitors() const { return fMonitors; }

public slots:
    // Alone on its manager the task starts at once; beside other plug-ins it
    // waits on the home page for the user's choice.
    void updatePriority() override;
    // After a failed extraction Back leads to the directory choice also when
    // that page skipped itself: a Back that would go to a page before it (or
    // to the hidden home page) goes to it instead.
    bool pageChanging(TQeltPluginPage* nPageFrom, TQeltPluginPage*& nPageTo, bool bNext) override;
    void pageChanged(TQeltPluginPage* nPageFrom) override;

private:
    void startMonitors();
    void openPayload();
    // The page chain, in the order walked.
    void addPages();
    // Adds page and, when next is given, makes it the page's next-page list.
    void addChainPage(TQeltPluginPage* page, const char* next = nullptr);

    TStpPlugin* fPlugin;
    TPayload* fPayload = nullptr;
    TQeltFreeDiskSpaceMonitorCollection* fMonitors = nullptr;
    // Back is on its way to the directory choice in place of the page the history named.
    bool fBackToDirectoryChoice = false;
};
