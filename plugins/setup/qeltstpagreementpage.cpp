#include "qeltstpagreementpage.h"

#include "hostpath.h"
#include "qeltframe.h"
#include "qeltglobals.h"
#include "qeltlocale.h"
#include "qeltlog.h"
#include "qeltpayload.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltstpmanager.h"
#include "qeltstppageaccess.h"
#include "qeltstpunpackpage.h"
#include "qeltsubstitution.h"
#include "qeltxmlelement.h"
#include "qeltxmlnode.h"
#include "userlocale.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The lines after a section line that belong to it, whatever they hold.
constexpr int kSectionLines = 3;

// Sets the entry's field of the first key that occurs in the line.
void readIndexValue(const QString& line, SStpLicenseEntry& entry)
{
    const struct {
        const char* key;
        QString SStpLicenseEntry::*field;
    } keys[] = {{"LicenseFile=", &SStpLicenseEntry::licenseFile},
                {"Country=", &SStpLicenseEntry::country},
                {"LCID=", &SStpLicenseEntry::lcid}};
    for (const auto& each : keys) {
        const QString key = QString::fromLatin1(each.key);
        if (line.contains(key)) {
            entry.*each.field = QString(line).remove(key).trimmed();
            return;
        }
    }
}

// An index names .rtf files whose text is shipped as .htm.
QString shippedName(const QString& licenseFile)
{
    return QString(licenseFile).replace(QLatin1String(".rtf"), QLatin1String(".htm"));
}

QString appendedPath(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

} // namespace

TStpAgreementPage::TStpAgreementPage(TQeltPluginAction* action)
    : TQeltPluginPage(action, QStringLiteral("StpAgreementPage"), tr("License Agreement"))
    , fSetupManager(stpSetupManager(this))
{
}

TStpAgreementPage::~TStpAgreementPage()
{
    setSetupNode(nullptr, false);
}

QString TStpAgreementPage::sideBarImageName() const
{
    return fSetupManager ? fSetupManager->sideBarImage() : QString();
}

void TStpAgreementPage::parseLicenseIndex(QTextStream& stream, TLicenseIndex& index)
{
    QString section;
    int linesLeft = 0;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (linesLeft > 0) {
            readIndexValue(line, index[section]);
            --linesLeft;
        } else if (line.contains(QLatin1Char('[')) && line.contains(QLatin1Char(']'))) {
            section = QString(line).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            index.insert(section, SStpLicenseEntry());
            linesLeft = kSectionLines;
        }
    }
}

// Whole numbers, so that 1025 does not choose an entry written for 10250.
bool TStpAgreementPage::lcidListMatches(const QString& lcidText, unsigned lcid)
{
    static const QRegularExpression separators(QStringLiteral("[^0-9]+"));
    const QStringList numbers = lcidText.split(separators, Qt::SkipEmptyParts);
    for (const QString& number : numbers) {
        bool isNumber = false;
        if (number.toUInt(&isNumber) == lcid && isNumber)
            return true;
    }
    return false;
}

SStpLicenseEntry TStpAgreementPage::matchLicenseEntry(const TLicenseIndex& index, unsigned lcid)
{
    for (const SStpLicenseEntry& entry : index) {
        if (lcidListMatches(entry.lcid, lcid))
            return entry;
    }
    return fallbackLicenseEntry();
}

SStpLicenseEntry TStpAgreementPage::fallbackLicenseEntry()
{
    return {QStringLiteral("All Other Countries.htm"), QStringLiteral("Other Countries"), QStringLiteral("0000")};
}

QString TStpAgreementPage::createMissingDirectories(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    const bool isAbsolute = QDir::isAbsolutePath(clean);
    QDir directory = isAbsolute ? QDir::root() : QDir::current();
    QString deepest = isAbsolute ? QDir::toNativeSeparators(QDir::rootPath()) : QStringLiteral(".");
    bool created = false;
    for (const QString& part : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!created && directory.cd(part)) {
            deepest = QDir::toNativeSeparators(directory.absolutePath());
            continue;
        }
        // A level that cannot be made ends the walk: the rest would land in the wrong place.
        if (!directory.mkdir(part) || !directory.cd(part))
            break;
        created = true;
    }
    return deepest;
}

bool TStpAgreementPage::loadTextFile(const QString& file)
{
    QFile input(file);
    if (input.open(QIODevice::ReadOnly)) {
        fAgreementText = QString::fromUtf8(input.readAll());
        fTextContext = QFileInfo(file).absolutePath();
        fTextIsLicense = true;
        return true;
    }
    fAgreementText = QStringLiteral("Could not load license agreement from %1").arg(file);
    fTextIsLicense = false;
    qeltDebug(fAgreementText);
    return false;
}

bool TStpAgreementPage::loadLocaleText(const QString& locale, const QString& path, const QString& dir)
{
    setString(QStringLiteral("locale"), locale, true);
    const QString file = qeltJoinHostPath(dir, qeltSubstitute(path, this, false));
    qeltDebug(QStringLiteral("Trying to load agreement text from %1").arg(file));
    return loadTextFile(file);
}

bool TStpAgreementPage::readLicenseIndex(const QString& path, const QString& dir)
{
    QFile file(qeltJoinHostPath(dir, qeltSubstitute(path, this, false)));
    if (file.open(QIODevice::ReadOnly)) {
        QTextStream stream(&file);
        parseLicenseIndex(stream, fLicenseIndex);
    }
    return !fLicenseIndex.isEmpty();
}

SStpLicenseEntry TStpAgreementPage::defaultLicenseEntry() const
{
    return matchLicenseEntry(fLicenseIndex, GetUserDefaultLCID());
}

bool TStpAgreementPage::loadCountryText(const QString& group, const QString& dir)
{
    QString relative = group;
    SStpLicenseEntry chosen = defaultLicenseEntry();
    if (fHasCountries && fCountryBox) {
        const QString country = fCountryBox->currentText();
        for (const SStpLicenseEntry& entry : std::as_const(fLicenseIndex)) {
            if (entry.country == country) {
                chosen = entry;
                break;
            }
        }
    }
    relative = appendedPath(relative, shippedName(chosen.licenseFile));
    const QString file = qeltJoinHostPath(dir, qeltSubstitute(relative, this, false));
    qeltDebug(QStringLiteral("Trying to load agreement text from %1").arg(file));
    if (!QFileInfo::exists(file)) {
        qeltDebug(QStringLiteral("License agreement %1 does not exist").arg(file));
        return false;
    }
    return loadTextFile(file);
}

QStringList TStpAgreementPage::countryNames() const
{
    QStringList names;
    for (const SStpLicenseEntry& entry : fLicenseIndex)
        names.append(entry.country);
    names.sort(Qt::CaseSensitive);
    return names;
}

void TStpAgreementPage::setSetupNode(TQeltXmlNode* node, bool owned)
{
    if (fOwnsSetupNode && fSetupNode != node)
        TQeltXmlNode::deleteTree(fSetupNode);
    fSetupNode = node;
    fOwnsSetupNode = owned;
}

TQeltXmlNode* TStpAgreementPage::configurationFromPayload(TPayload* payload, const QString& destination)
{
    if (!payload->unpack(TStr(QStringLiteral("config")), TStr(destination))) {
        qeltDebug(QStringLiteral("Payload could not unpack configuration"));
        return TQeltXmlNode::nullNode();
    }
    qeltDebug(QStringLiteral("unpacked config to %1").arg(destination));
    TQeltXmlNode* root = TQeltXmlNode::nullNode();
    const QString fileName = QDir(destination).absoluteFilePath(QStringLiteral("setup.xml"));
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        TQeltXmlElement document(nullptr, QString());
        document.parse(&file);
        root = document.take(QStringLiteral("setup"));
        document.deleteChildren();
        qeltDebug(QStringLiteral("Successfully loaded configuration from %1").arg(fileName));
        file.close();
    } else {
        qeltDebug(QStringLiteral("Could not open %1 for read").arg(fileName));
    }
    // The configuration is read; it is extracted again with everything else by the Unpack page.
    payload->cleanup(TStr(QStringLiteral("config")), TStr(destination));
    return root;
}

void TStpAgreementPage::unpackGroup(TPayload* payload, const QString& group, const QString& destination)
{
    // A failure is only logged: the files may be in place already.
    if (payload->unpack(TStr(group), TStr(destination)))
        qeltDebug(QStringLiteral("unpacked group %1 to %2").arg(group, destination));
    else
        qeltDebug(QStringLiteral("could not unpack group %1 to %2").arg(group, destination));
}

bool TStpAgreementPage::loadAgreement(TQeltXmlNode* agreement, const QString& destination)
{
    const QString path = agreement->child(QStringLiteral("path"))->text();
    if (agreement->attribute(QStringLiteral("location")) != QLatin1String("inifile")) {
        return loadLocaleText(qeltLocale(), path, destination)
            || loadLocaleText(QStringLiteral("en_US"), path, destination);
    }
    bool shown = readLicenseIndex(path, destination);
    if (!fHasCountries)
        fIndexDirectory = destination;
    shown = loadCountryText(agreement->attribute(QStringLiteral("group")), destination) && shown;
    fHasCountries = true;
    return shown;
}

bool TStpAgreementPage::prepare()
{
    TPayload* payload = stpPayload(action());
    TQeltXmlNode* root = fSetupManager ? fSetupManager->configRoot() : nullptr;
    bool ownsRoot = false;
    // Files lie beside the configuration that the manager found, whatever
    // directory setup was started from.
    QString destination =
        fSetupManager && !fSetupManager->rootPath().isEmpty() ? fSetupManager->rootPath() : QStringLiteral(".");
    bool shown = false;

    if (!root || root->isNull()) {
        qeltDebug(QStringLiteral("setup manager does not have a configuration... Checking Payload"));
        destination = qeltLookupString(kStpTmpPathSymbol);
        root = TQeltXmlNode::nullNode();
        // Without a payload the stored tmp_path is an earlier run's: nothing is made there.
        if (payload && !destination.isEmpty()) {
            qeltSetString(kStpTmpPathExistSymbol, createMissingDirectories(destination), true);
            root = configurationFromPayload(payload, destination);
            ownsRoot = root->isValid();
        } else {
            qeltDebug(QStringLiteral("Payload could not unpack configuration"));
        }
    }

    if (root->isValid()) {
        qeltDebug(QStringLiteral("Checking whether we need to display an agreement"));
        TQeltXmlNode* agreement = root->child(QStringLiteral("agreement"));
        fAcceptText =
            fSetupManager ? fSetupManager->componentText(agreement, QStringLiteral("text_agree"), QString()) : QString();
        fRejectText =
            fSetupManager ? fSetupManager->componentText(agreement, QStringLiteral("text_reject"), QString()) : QString();
        if (agreement->isValid()) {
            fMustScroll = agreement->attribute(QStringLiteral("noscroll")).isEmpty();
            const QString group = agreement->attribute(QStringLiteral("group"));
            if (payload && !group.isEmpty())
                unpackGroup(payload, group, destination);
            setSetupNode(root, ownsRoot);
            ownsRoot = false;
            shown = loadAgreement(agreement, destination);
        }
    }
    if (ownsRoot)
        TQeltXmlNode::deleteTree(root);

    if (!shown)
        requestNextPages();
    qeltDebug(QStringLiteral("AgreementPage prepare returning %1").arg(shown ? 1 : 0));
    return shown;
}

void TStpAgreementPage::buildCountryRow(QWidget* parent, QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("countryRow"));
    auto* label = new QLabel(qeltSubstitute(tr("Country or Region: "), plugin(), false), parent);
    label->setObjectName(QStringLiteral("fpCountryLabel"));
    fCountryBox = new QComboBox(parent);
    fCountryBox->setObjectName(QStringLiteral("countryBox"));
    fCountryBox->setEditable(false);
    fCountryBox->addItems(countryNames());
    fCountryBox->setCurrentText(defaultLicenseEntry().country);
    connect(fCountryBox, &QComboBox::textActivated, this, &TStpAgreementPage::countryChanged);
    row->addWidget(label);
    row->addWidget(fCountryBox, 1);
    layout->addLayout(row);
}

void TStpAgreementPage::buildHeading(QWidget* parent, QVBoxLayout* layout)
{
    const QString text = fMustScroll
        ? tr("A condition of SETUP requires You scroll through the Korvale Software License Agreement "
             "(\"Agreement\"), and then select \"I ACCEPT\" to confirm your acceptance of, and agreement to be "
             "legally bound by, all terms of the Agreement.")
        : tr("In order to continue, setup requires that you indicate your agreement to the following terms and "
             "conditions");
    fHeadLabel = stpWrappedLabel(parent, QStringLiteral("fpHead"), Qt::AutoText);
    fHeadLabel->setText(qeltSubstitute(text, plugin(), false));
    layout->addWidget(fHeadLabel);
}

void TStpAgreementPage::buildChoices(QWidget* parent, QVBoxLayout* layout)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("choiceGroup"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    fChoiceGroup = new QButtonGroup(box);
    fChoiceGroup->setExclusive(true);
    fAcceptButton = new QRadioButton(fAcceptText.isNull() ? tr("I accept the terms and conditions.") : fAcceptText, box);
    fAcceptButton->setObjectName(QStringLiteral("acceptButton"));
    fRejectButton = new QRadioButton(fRejectText.isNull() ? tr("I reject the terms and conditions.") : fRejectText, box);
    fRejectButton->setObjectName(QStringLiteral("rejectButton"));
    fChoiceGroup->addButton(fAcceptButton, 0);
    fChoiceGroup->addButton(fRejectButton, 1);
    column->addWidget(fAcceptButton);
    column->addWidget(fRejectButton);
    connect(fChoiceGroup, &QButtonGroup::idClicked, this, &TStpAgreementPage::decision);
    fAcceptButton->setEnabled(!fMustScroll);
    fRejectButton->setEnabled(!fMustScroll);
    layout->addWidget(box);
}

bool TStpAgreementPage::build(TQeltFrame* pParent)
{
    if (!TQeltPluginPage::build(pParent))
        return false;
    QVBoxLayout* layout = stpPageLayout(pParent);
    if (fHasCountries)
        buildCountryRow(pParent, layout);
    else
        buildHeading(pParent, layout);
    fTextView = new QTextEdit(pParent);
    fTextView->setObjectName(QStringLiteral("textView"));
    fTextView->setReadOnly(true);
    showAgreementText();
    connect(fTextView->verticalScrollBar(), &QScrollBar::valueChanged, this, &TStpAgreementPage::scrollBarMoved);
    connect(fTextView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &TStpAgreementPage::scrollRangeChanged);
    layout->addWidget(fTextView, 1);
    buildChoices(pParent, layout);
    return true;
}

void TStpAgreementPage::showAgreementText()
{
    if (!fTextView)
        return;
    // Relative references (pictures, links) resolve against the file's folder.
    fTextView->document()->setBaseUrl(fTextContext.isEmpty() ? QUrl()
                                                             : QUrl::fromLocalFile(fTextContext + QLatin1Char('/')));
    // While the text is replaced the view passes through an empty document,
    // which must not count as read; the end is checked once it is laid out.
    fReplacingText = true;
    // A failure text names a path, which must not be taken for markup.
    if (fTextIsLicense)
        fTextView->setText(fAgreementText);
    else
        fTextView->setPlainText(fAgreementText);
    fReplacingText = false;
    if (fTextView->isVisible())
        QTimer::singleShot(0, this, &TStpAgreementPage::checkTextEnd);
}

bool TStpAgreementPage::showing()
{
    const bool accepted = fAcceptButton && fAcceptButton->isChecked();
    emit enableNext(accepted && (!fMustScroll || fScrolled));
    emit enableBack(offersBack());
    return true;
}

// With a <payload> section the user chose the directory on the page before.
// After a failed extraction the manager is still unconfigured, and Back is
// the only way to another directory: when the directory choice skipped
// itself, Back leads there although no page comes before this one.
bool TStpAgreementPage::offersBack() const
{
    const auto* unpack = action() ? qobject_cast<TStpUnpackPage*>(action()->findPage(QStringLiteral("StpUnpackPage")))
                                  : nullptr;
    if (unpack && unpack->skippedDirectoryChoice())
        return true;
    if (!stpHasPageBefore(this))
        return false;
    if (fSetupManager && fSetupManager->hasSetupElement(QStringLiteral("payload")))
        return true;
    return unpack && unpack->failed();
}

// The country box, else the text, which the keyboard scrolls.
void TStpAgreementPage::setFocus()
{
    if (fCountryBox)
        fCountryBox->setFocus(Qt::OtherFocusReason);
    else if (fTextView)
        fTextView->setFocus(Qt::OtherFocusReason);
}

bool TStpAgreementPage::shown()
{
    emit background(false);
    // A text that needs no scrolling moves nothing: once the view has its
    // size, such a text counts as read.
    QTimer::singleShot(0, this, &TStpAgreementPage::checkTextEnd);
    return true;
}

bool TStpAgreementPage::hiding()
{
    return true;
}

void TStpAgreementPage::decision(int id)
{
    if (id == 0)
        emit enableNext(!fMustScroll || fScrolled);
    else
        emit enableNext(false);
}

void TStpAgreementPage::textMoving(int x, int y)
{
    Q_UNUSED(x);
    if (!fTextView || y < fTextView->verticalScrollBar()->maximum())
        return;
    fScrolled = true;
    fAcceptButton->setEnabled(true);
    fRejectButton->setEnabled(true);
}

void TStpAgreementPage::countryChanged(const QString& s)
{
    Q_UNUSED(s);
    const QString group = fSetupNode ? fSetupNode->child(QStringLiteral("agreement"))->attribute(QStringLiteral("group"))
                                     : QString();
    const QString before = fAgreementText;
    const bool loaded = loadCountryText(group, fIndexDirectory);
    if (loaded || fAgreementText != before)
        showAgreementText();
}

void TStpAgreementPage::scrollBarMoved(int value)
{
    textMoving(fTextView ? fTextView->horizontalScrollBar()->value() : 0, value);
}

void TStpAgreementPage::scrollRangeChanged(int minimum, int maximum)
{
    Q_UNUSED(minimum);
    Q_UNUSED(maximum);
    if (!fReplacingText)
        checkTextEnd();
}

void TStpAgreementPage::checkTextEnd()
{
    if (fTextView && fTextView->isVisible())
        scrollBarMoved(fTextView->verticalScrollBar()->value());
}
