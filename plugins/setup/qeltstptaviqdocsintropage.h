#pragma once

#include "qeltpluginpage.h"

class QLabel;
class TStpInstallAction;
class TStpManager;

// The documentation install's welcome page: what is about to happen, and
// where the documentation can be read without installing it. It is the
// first page after the components were chosen, so there is no way back
// from it.
class TStpTaviqDocsIntroPage : public TQeltPluginPage {
    Q_OBJECT
public:
    explicit TStpTaviqDocsIntroPage(TStpInstallAction* action);

    // The title template filled from setup.xml's values, blanks simplified.
    QString title() const override;
    QString sideBarImageName() const override;
    // The welcome text with the documentation address, or the red notice
    // when setup.xml names none; an empty address without a configuration.
    QString welcomeText() const;

public slots:
    bool prepare() override;
    bool build(TQeltFrame* pParent) override;
    bool shown() override;
    bool hiding() override;

private:
    QString documentationUrl() const;

    QLabel* fHead = nullptr;
    TStpManager* fSetupManager;
};
