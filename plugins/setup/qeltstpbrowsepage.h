#pragma once

#include "qeltpluginpage.h"

#include <QString>

#include <memory>

class QLabel;
class QPushButton;
class QWidget;
class TStpBrowseValidator;
class TStpInstallAction;
class TStpManager;

// Lets the user point setup at an existing file or directory when setup.xml
// has a <browser> section, typically a place holding files the components
// need. The choice is judged by the setup manager's "browsevalidator", or by
// a default one that accepts everything, and stored for this run as the
// manager's "browsepath", where handlers look for their files last.
class TStpBrowsePage : public TQeltPluginPage {
    Q_OBJECT
public:
    explicit TStpBrowsePage(TStpInstallAction* action);
    ~TStpBrowsePage() override;

    QString title() const override;
    QString sideBarImageName() const override;
    // The <browser> child key, filled in the manager's and then the plug-in's scope; def when absent.
    QString browserText(const QString& key, const QString& def) const;
    // The validator in use; null before the first prepare().
    TStpBrowseValidator* validator() const { return fValidator; }
    // Whether path is accepted and the message for it (null for none), from
    // the validator; a path holding a double quote is refused before it is asked.
    bool judgeTarget(const QString& path, QString& message);

public slots:
    bool prepare() override;
    bool build(TQeltFrame* pParent) override;
    bool showing() override;
    bool shown() override;
    bool hiding() override;
    void setBrowseButtonText(const QString& s);
    // Runs the file dialog; the choice, or a null text when it was cancelled.
    QString selectTarget();
    void setTarget(const QString& path);
    // The target with the host's separators.
    QString target() const;
    void changeTarget();
    // Shows the validator's message, falls back to the destination for a
    // refused path and enables Next for an accepted one.
    bool validateTarget(const QString& path);

signals:
    void newTarget(const QString& path);
    void changeBrowseButtonText(const QString& s);

private:
    QWidget* fBuildFrame = nullptr;
    QLabel* fHead = nullptr;
    QLabel* fMessage = nullptr;
    QPushButton* fButton = nullptr;
    QString fDestination;
    QString fTarget;
    TStpManager* fSetupManager;
    TStpBrowseValidator* fValidator = nullptr;
    std::unique_ptr<TStpBrowseValidator> fOwnValidator;
};
