#pragma once

#include "qeltpluginpage.h"
#include "qeltstplicenseentry.h"

#include <QMap>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;
class QTextEdit;
class QTextStream;
class QVBoxLayout;
class QWidget;
class TPayload;
class TQeltPluginAction;
class TQeltXmlNode;
class TStpManager;

// Shows the licence agreement that setup.xml's <agreement> section names and
// lets the user go on only after choosing to accept it. The text is one file
// (tried for the current locale, then en_US) or, through a licence-agreement
// index, one file per country with a country box preselected from the user's
// locale ID. Before the Unpack page the manager has no configuration yet:
// the page then reads setup.xml and the agreement's group from the payload
// into tmp_path itself. Without an agreement, or a text to show, it skips itself.
class TStpAgreementPage : public TQeltPluginPage {
    Q_OBJECT
public:
    using TLicenseIndex = QMap<QString, SStpLicenseEntry>;

    explicit TStpAgreementPage(TQeltPluginAction* action);
    ~TStpAgreementPage() override;

    QString sideBarImageName() const override;

    // Reads the index's sections into index, a repeated section replacing its
    // earlier entry: a line holding "[" and "]" starts a section, and the
    // three lines after it carry its keys, whatever they hold.
    static void parseLicenseIndex(QTextStream& stream, TLicenseIndex& index);
    // Whether the locale ID is one of the decimal numbers in the lcid text.
    static bool lcidListMatches(const QString& lcidText, unsigned lcid);
    // The first entry, in section order, chosen for the locale ID; else the default entry.
    static SStpLicenseEntry matchLicenseEntry(const TLicenseIndex& index, unsigned lcid);
    // {"All Other Countries.htm", "Other Countries", "0000"}.
    static SStpLicenseEntry fallbackLicenseEntry();
    // Creates the missing directories of path and answers the deepest one
    // that existed before, with native separators ("." when none did).
    static QString createMissingDirectories(const QString& path);

    QString agreementText() const { return fAgreementText; }
    QString textContext() const { return fTextContext; }
    bool mustScroll() const { return fMustScroll; }
    bool isScrolled() const { return fScrolled; }
    bool hasCountries() const { return fHasCountries; }
    const TLicenseIndex& licenseIndex() const { return fLicenseIndex; }

    // Loads the single agreement file for one locale; false keeps a failure text.
    bool loadLocaleText(const QString& locale, const QString& path, const QString& dir);
    // Adds the index's entries; true when the index holds at least one.
    bool readLicenseIndex(const QString& path, const QString& dir);
    // The entry for the user's locale ID.
    SStpLicenseEntry defaultLicenseEntry() const;
    // Loads the text of the country in the box (before the box exists: the default entry's).
    bool loadCountryText(const QString& group, const QString& dir);
    // The countries of the index, sorted.
    QStringList countryNames() const;

public slots:
    bool prepare() override;
    bool build(TQeltFrame* pParent) override;
    bool showing() override;
    bool shown() override;
    // The page's first input takes the focus.
    void setFocus() override;
    bool hiding() override;
    // 0 accepts, anything else rejects.
    void decision(int id);
    // The text view moved to y: the end in view counts as scrolled.
    void textMoving(int x, int y);
    void countryChanged(const QString& s);

private slots:
    void scrollBarMoved(int value);
    void scrollRangeChanged(int minimum, int maximum);

private:
    TQeltXmlNode* configurationFromPayload(TPayload* payload, const QString& destination);
    void unpackGroup(TPayload* payload, const QString& group, const QString& destination);
    bool loadAgreement(TQeltXmlNode* agreement, const QString& destination);
    void setSetupNode(TQeltXmlNode* node, bool owned);
    bool offersBack() const;
    bool loadTextFile(const QString& file);
    void checkTextEnd();
    void showAgreementText();
    void buildHeading(QWidget* parent, QVBoxLayout* layout);
    void buildCountryRow(QWidget* parent, QVBoxLayout* layout);
    void buildChoices(QWidget* parent, QVBoxLayout* layout);

    QLabel* fHeadLabel = nullptr;
    QTextEdit* fTextView = nullptr;
    QButtonGroup* fChoiceGroup = nullptr;
    QRadioButton* fAcceptButton = nullptr;
    QRadioButton* fRejectButton = nullptr;
    TStpManager* fSetupManager;
    QString fAgreementText;
    QString fTextContext;
    QString fAcceptText;
    QString fRejectText;
    bool fMustScroll = true;
    bool fScrolled = false;
    QComboBox* fCountryBox = nullptr;
    TLicenseIndex fLicenseIndex;
    bool fHasCountries = false;
    QString fIndexDirectory;
    TQeltXmlNode* fSetupNode = nullptr;
    // The setup node was read from the payload by the page, not lent by the manager.
    bool fOwnsSetupNode = false;
    // The agreement text is a file's content, not a failure text.
    bool fTextIsLicense = false;
    bool fReplacingText = false;
};
