#pragma once

#include "qeltpluginpage.h"

#include <QString>

class QLabel;
class TPayload;
class TQeltPluginAction;
class TStpManager;

// Extracts the whole payload into the directory the Temporary-directory
// page chose (tmp_path), points a setup manager that has no configuration
// yet at the extracted setup.xml, loads the catalogues that waited for the
// extracted files and moves on by itself. Implicit: Back never returns here.
// After a failure it stays; leaving it by Back removes what the failed
// extraction left, so that the user can choose another directory.
class TStpUnpackPage : public TQeltPluginPage {
    Q_OBJECT
public:
    // The action is the install action, which publishes the payload handle
    // as "__payload__"; the plug-in publishes the setup manager.
    explicit TStpUnpackPage(TQeltPluginAction* action);

    // Whether the last extraction failed; the page then stays.
    bool failed() const { return fFailed; }
    // After a failed extraction Back has to reach the directory choice. When
    // that page skipped itself it is not in the history, and Back would pass
    // it by: the page Back has to lead to then; otherwise null.
    TQeltPluginPage* skippedDirectoryChoice() const;

public slots:
    bool prepare() override;
    bool build(TQeltFrame* pParent) override;
    // Starts the extraction from the event loop, once the page is on screen.
    bool showing() override;
    bool shown() override;
    bool hiding() override;
    void unpack();

private:
    // Extracts everything into destination; false, with the reason on the
    // page, when that failed.
    bool extractTo(TPayload* payload, const QString& destination);
    void loadPendingTranslations(const QString& directory);
    void showWorking();
    void showFailure(const QString& destination);
    void removeFailedExtraction();

    QLabel* fHeading = nullptr;
    TStpManager* fSetupManager;
    bool fFailed = false;
    // Where the last extraction failed, until what it left is removed.
    QString fFailedDestination;
};
