#pragma once

#include "qeltpluginpage.h"

#include <QDir>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;
class TStpInstallAction;
class TStpManager;

// Where the documentation is copied to. Every show starts again from the
// default: the main product's installation's "Help" directory when the
// registry records one and it can be written, else "Help" in the home
// directory. A choice must be writable and have room for the install
// action's "src_size" megabytes; leaving the page, by Next or Back, stores
// it as the action's "destination_path", where the handler reads it.
class TStpGetDestinationPage : public TQeltPluginPage {
    Q_OBJECT
public:
    explicit TStpGetDestinationPage(TStpInstallAction* action);

    QString title() const override;
    QString sideBarImageName() const override;
    // The destination directory's absolute path with the host's separators.
    QString destinationText() const;

    // The main product's "Help" directory as the registry records it; null
    // when the key or value cannot be read.
    virtual QString registryDestination();
    virtual QString homeDestination();
    // registryDestination(), or homeDestination() when that is null or
    // cannot be written or created.
    virtual QString defaultDestination();
    // freeMB = whole megabytes free on path's drive (0 when it cannot be
    // asked); whether requiredMB fit.
    virtual bool hasEnoughSpace(const QString& path, int requiredMB, int& freeMB);
    // The message validateDestination() shows for d (null for none) and whether d is valid.
    QString judgeDestination(const QString& d, bool& valid);

public slots:
    bool prepare() override;
    bool build(TQeltFrame* pParent) override;
    bool showing() override;
    bool hiding() override;
    virtual void setDestination(const QString& d);
    // Asks the user for a directory and validates the choice.
    virtual void changeDestination();
    // Shows what judgeDestination() says, falls back to the default for an
    // invalid d and enables Next for a valid one.
    virtual bool validateDestination(const QString& d);

signals:
    void newDestination(const QString& d);

private:
    QWidget* fParent = nullptr;
    QLabel* fHead = nullptr;
    QLabel* fMessage = nullptr;
    QPushButton* fButton = nullptr;
    QLabel* fIndicator = nullptr;
    QDir fDestination;
    TStpManager* fSetupManager;
};
