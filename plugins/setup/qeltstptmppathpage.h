#pragma once

#include "qeltpluginpage.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPayload;
class TQeltPluginAction;
class TQeltXmlNode;
class TStpManager;

// Chooses the directory setup extracts its payload into. Before it shows it
// reads the payload's own setup.xml and product-information text, looks for
// a writable candidate with room enough and decides whether the user has to
// see it: a <payload> section in setup.xml makes it show with that section's
// directory; without one the first suitable candidate is taken silently.
// The choice is published as the global string tmp_path (persisted).
class TStpTmpPathPage : public TQeltPluginPage {
    Q_OBJECT
public:
    // Path states of pathState().
    enum EPathState {
        PathUsable = 0, // a writable directory on the way with room enough
        PathUnusable = 1, // incomplete, in the way, or no writable directory up to the top
        PathTooSmall = 5 // writable, but its drive has too little room
    };

    // The action is the install action, which publishes the payload handle
    // as "__payload__"; the plug-in publishes the setup manager.
    explicit TStpTmpPathPage(TQeltPluginAction* action);
    ~TStpTmpPathPage() override;

    QString title() const override;
    QString sideBarImageName() const override;

    // The state of a typed path (see EPathState) and the free kilobytes of
    // the drive judged, 0 when none was.
    int pathState(const QString& path, int& freeKB);
    // The first candidate directory where a file can be created and that
    // has requiredKB free (0: any room); a null text when none has.
    QString findLocation(int requiredKB);
    // rel with its environment references expanded, taken below base when it
    // is relative; native separators.
    QString resolvePath(const QString& base, const QString& rel);
    // The product-information text of file, each line followed by "\n";
    // null when it does not open.
    QString readMidFile(const QString& file);
    // The kilobytes the extraction needs: min_free_space, else the size of
    // everything in the payload (remainder dropped), else 0.
    static int requiredKilobytes(TPayload* payload);
    // The text the state label shows for a state.
    QString stateText(int state, int freeKB) const;

    QString path() const { return fPath; }
    int required() const { return fRequired; }
    QString productText() const { return fProductText; }
    // The <setup> element read from the payload in the last prepare(); null when none was.
    TQeltXmlNode* setupNode() const { return fSetupNode; }

public slots:
    bool build(TQeltFrame* pParent) override;
    bool showing() override;
    bool shown() override;
    // The page's first input takes the focus.
    void setFocus() override;
    bool hiding() override;
    bool prepare() override;
    void browsePath();
    void productInfo();
    void commit() override;
    void pathChange(const QString& path);

protected:
    // Whether path is an existing directory the user can write to. Tests
    // replace it: they run as the super-user, who can write anywhere.
    virtual bool isWritableDirectory(const QString& path) const;
    // The ";"-separated candidates findLocation() tries, environment
    // references unexpanded.
    virtual QString candidateText() const;

private:
    TPayload* payload() const;
    // Extracts setup.xml and the product-information text from the payload
    // into a private directory below scratch, reads them and removes the
    // directory again. False when the configuration could not be extracted.
    bool readPayloadConfiguration(TPayload* payload, const QString& scratch);
    void replaceSetupNode(TQeltXmlNode* node);
    void showPath(const QString& path);
    QString substitutedText(const QString& text) const;

    QLabel* fHeading = nullptr;
    QLabel* fStateLabel = nullptr;
    QLineEdit* fPathEdit = nullptr;
    QPushButton* fBrowseButton = nullptr;
    QPushButton* fProductButton = nullptr;
    QCheckBox* fKeepFiles = nullptr;
    QString fPath;
    TStpManager* fSetupManager;
    QString fProductText;
    TQeltXmlNode* fSetupNode = nullptr;
    int fRequired = 0;
};
