#include "qeltstptmppathpage.h"

#include "hostpath.h"
#include "qeltframe.h"
#include "qeltglobals.h"
#include "qeltlog.h"
#include "qeltpayload.h"
#include "qeltplatform.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltstpmanager.h"
#include "qeltstpmiddialog.h"
#include "qeltstppageaccess.h"
#include "qeltsubstitution.h"
#include "qeltxmlelement.h"
#include "systemdirs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

const char kUnusableText[] = QT_TRANSLATE_NOOP("TStpTmpPathPage", "The path you have entered is incomplete or cannot be created.");

void trace(const QString& text)
{
    qDebug().noquote() << text;
}

} // namespace

TStpTmpPathPage::TStpTmpPathPage(TQeltPluginAction* action)
    : TQeltPluginPage(action, QStringLiteral("StpTmpPathPage"),
                      tr("Please Choose a Directory to extract {product} {version}"), "StpAgreementPage")
    , fSetupManager(stpSetupManager(this))
{
}

TStpTmpPathPage::~TStpTmpPathPage()
{
    TQeltXmlNode::deleteTree(fSetupNode);
}

QString TStpTmpPathPage::title() const
{
    return qeltSubstituteXml(tr("Please Choose a Directory to extract {product} {version}"), fSetupNode, fSetupManager,
                             false);
}

QString TStpTmpPathPage::sideBarImageName() const
{
    return fSetupManager ? fSetupManager->sideBarImage() : QString();
}

TPayload* TStpTmpPathPage::payload() const
{
    return stpPayload(action());
}

int TStpTmpPathPage::requiredKilobytes(TPayload* payload)
{
    const int required = qeltLookupInt(QStringLiteral("min_free_space"));
    if (required == 0 && payload)
        return payload->size(TStr(""), 1024);
    return required;
}

bool TStpTmpPathPage::prepare()
{
    TPayload* handle = payload();
    TQeltXmlNode* root = fSetupManager ? fSetupManager->configRoot() : nullptr;
    replaceSetupNode(nullptr);
    fProductText = QString();

    QString scratch = findLocation(0);
    if (!root || root->isNull() || handle) {
        qeltDebug(QStringLiteral("Contextpath: %1").arg(scratch));
        if (scratch.isEmpty()) {
            qeltDebug(QStringLiteral("Contextpath: %1").arg(scratch));
            scratch = qeltTempDrive();
        }
        qeltDebug(QStringLiteral("setup manager does not have a configuration... Checking Payload"));
        if (!readPayloadConfiguration(handle, scratch))
            qeltDebug(QStringLiteral("Payload could not unpack configuration"));
        if (fSetupNode)
            root = fSetupNode;
    }

    TQeltXmlNode* section = root ? root->child(QStringLiteral("payload")) : TQeltXmlNode::nullNode();
    qeltDebug(QStringLiteral("tmp path free min: %1").arg(qeltLookupInt(QStringLiteral("min_free_space"))));
    fRequired = requiredKilobytes(handle);
    const QString suggested = findLocation(fRequired);
    qeltDebug(QStringLiteral("tmp path suggested: %1").arg(suggested));
    qeltDebug(QStringLiteral("tmp path preferred: %1").arg(QString()));
    fPath = suggested.isNull() ? qeltTempDrive() : suggested;

    bool show = true;
    if (section->isValid()) {
        const QString rel = qeltHostPath(root->value(QStringLiteral("payload.path")));
        if (!rel.isEmpty()) {
            qeltDebug(QStringLiteral("relPath path is: %1").arg(rel));
            fPath = resolvePath(fPath, rel);
            qeltDebug(QStringLiteral("setting fsDefLocation path to: %1").arg(fPath));
        }
        qeltDebug(QStringLiteral("has payload. display tmp page"));
        action()->enableNext(!fPath.isEmpty());
    } else if (fPath == suggested && !fPath.isEmpty()) {
        // A page that skips itself passes its next pages on itself.
        requestNextPages();
        qeltDebug(QStringLiteral("tmp path using: %1").arg(fPath));
        show = false;
    } else {
        qeltDebug(QStringLiteral("no payload. showing tmp page"));
        action()->enableNext(!fPath.isEmpty());
    }

    qeltSetString(kStpTmpPathSymbol, fPath, true);
    qeltDebug(QStringLiteral("tmp path prompting: %1").arg(fPath));
    action()->setInt(QStringLiteral("tmp_path_shown"), show ? 1 : 0, true);
    return show || qeltLookupInt(QStringLiteral("DEBUG")) >= 100;
}

// Only setup.xml and the product text are needed here, but the members are
// extracted under their own names: into a private directory made for this
// read alone, so that nothing already in the candidate is read, replaced or
// removed, and gone again whatever happens.
bool TStpTmpPathPage::readPayloadConfiguration(TPayload* handle, const QString& scratch)
{
    if (!handle || scratch.isEmpty())
        return false;
    QTemporaryDir privateDir(QDir(scratch).filePath(QStringLiteral("setup-XXXXXX")));
    if (!privateDir.isValid())
        return false;
    const QString where = QDir::toNativeSeparators(privateDir.path());
    if (!handle->unpack(TStr("config"), TStr(where)))
        return false;
    // The product-information text is optional.
    const bool hasMidFile = handle->unpack(TStr("midfile"), TStr(where));
    qeltDebug(QStringLiteral("unpacked config to %1").arg(where));

    const QString fileName = qeltJoinHostPath(where, QStringLiteral("setup.xml"));
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        TQeltXmlElement document(nullptr, QString());
        document.parse(&file);
        TQeltXmlNode* setup = document.take(QStringLiteral("setup"));
        document.deleteChildren();
        if (setup->isValid()) {
            replaceSetupNode(setup);
            const QString midName = setup->value(QStringLiteral("payload.midfile"));
            if (hasMidFile && !midName.isEmpty())
                fProductText = readMidFile(qeltJoinHostPath(where, midName));
        }
        qeltDebug(QStringLiteral("Successfully loaded configuration from %1").arg(fileName));
        file.close();
    } else {
        qeltDebug(QStringLiteral("Could not open %1 for read").arg(fileName));
    }
    handle->cleanup(TStr("config"), TStr(where));
    handle->cleanup(TStr("midfile"), TStr(where));
    return true;
}

void TStpTmpPathPage::replaceSetupNode(TQeltXmlNode* node)
{
    TQeltXmlNode::deleteTree(fSetupNode);
    fSetupNode = node;
}

QString TStpTmpPathPage::candidateText() const
{
    // No system sets a variable %SYSTEMPDRIVE%: that candidate stays as
    // written and names no directory.
    return QStringLiteral("%TEMP%;%TMP%;%SYSTEMPDRIVE%;") + qeltExtractionRoots().join(QLatin1Char(';'));
}

QString TStpTmpPathPage::findLocation(int requiredKB)
{
    QStringList candidates;
    for (const QString& part : candidateText().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        qeltDebug(QStringLiteral("tmppath findlocation looking at %1").arg(part));
        const QString expanded = qeltHostPath(qeltExpandEnvironment(part));
        qeltDebug(QStringLiteral("tmppath findlocation expanded %1").arg(expanded));
        if (!expanded.isEmpty() && !candidates.contains(expanded))
            candidates << expanded;
    }

    QStringList good;
    for (const QString& candidate : std::as_const(candidates)) {
        QString name = QStringLiteral("tmp.txt");
        int n = 0;
        if (!QFileInfo(candidate).isDir()) {
            qeltDebug(QStringLiteral("tmppath findLocation %1 does not exist").arg(candidate));
        } else if (!qeltUniqueFileName(candidate, name, QStringLiteral("tmp%1.txt"), n, 100)) {
            qeltDebug(QStringLiteral("tmppath findLocation %1 is not writable").arg(candidate));
        } else if (const QString file = qeltJoinHostPath(candidate, name); !qeltCanCreateFile(file, false)) {
            qeltDebug(QStringLiteral("tmppath findLocation file %1 is not writable").arg(file));
        } else if (requiredKB != 0 && qeltFreeSpace(candidate, 1024) < requiredKB) {
            qeltDebug(QStringLiteral("tmppath findLocation %1 does not have enough space %2").arg(candidate).arg(requiredKB));
        } else {
            qeltDebug(QStringLiteral("tmppath findLocation %1 has enough space %2").arg(candidate).arg(requiredKB));
            good << candidate;
        }
    }
    for (const QString& candidate : std::as_const(good))
        qeltDebug(QStringLiteral("Large Enough: %1").arg(candidate));
    if (good.isEmpty()) {
        qeltDebug(QStringLiteral("Can't find a good path"));
        return QString();
    }
    qeltDebug(QStringLiteral("First Large Enough: %1").arg(good.first()));
    return good.first();
}

bool TStpTmpPathPage::isWritableDirectory(const QString& path) const
{
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

// Walks up from the path to the first directory that is there: the
// extraction creates the rest, so that directory's drive decides the room.
int TStpTmpPathPage::pathState(const QString& path, int& freeKB)
{
    QString p = path;
    if (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))))
        p.chop(1);
    freeKB = 0;

    QString writable;
    for (QString d = p; !d.isEmpty();) {
        const QFileInfo info(d);
        const QString parent = QDir::cleanPath(info.absolutePath());
        trace(QStringLiteral("Checking path: %1").arg(d));
        trace(QStringLiteral("  existance: %1 and writable: %2").arg(info.exists()).arg(isWritableDirectory(d)));
        // Something already there that is no writable directory cannot take
        // the files: extracting would fail, however writable its parent is.
        if (info.exists()) {
            if (!isWritableDirectory(d)) {
                trace(QStringLiteral("  path is not writable: %1").arg(d));
                return PathUnusable;
            }
            writable = d;
            break;
        }
        if (isWritableDirectory(parent)) {
            writable = parent;
            break;
        }
        if (QFileInfo::exists(parent)) {
            trace(QStringLiteral("  path is not writable: %1").arg(parent));
            return PathUnusable;
        }
        if (QDir::cleanPath(info.absoluteFilePath()) == parent)
            break;
        qeltDebug(QStringLiteral("pathState: dir:%1 dirParent:%2").arg(d, parent));
        d = parent;
    }
    if (writable.isEmpty()) {
        trace(QStringLiteral("  can't find a writable parent: %1").arg(p));
        return PathUnusable;
    }
    trace(QStringLiteral("  writable %1").arg(writable));
    freeKB = qeltFreeSpace(writable, 1024);
    if (freeKB < fRequired) {
        trace(QStringLiteral("  path does not have enough space: %1").arg(writable));
        return PathTooSmall;
    }
    return PathUsable;
}

QString TStpTmpPathPage::resolvePath(const QString& base, const QString& rel)
{
    const QString expanded = qeltHostPath(qeltExpandEnvironment(rel));
    if (QFileInfo(expanded).isRelative())
        return qeltJoinHostPath(base, expanded);
    return expanded;
}

QString TStpTmpPathPage::readMidFile(const QString& file)
{
    qeltDebug(QStringLiteral("mid file is: %1").arg(file));
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QTextStream stream(&in);
    stream.setEncoding(QStringConverter::System);
    QString text(QLatin1String(""));
    QString line;
    while (stream.readLineInto(&line))
        text += QStringLiteral("%1\n").arg(line);
    return text;
}

QString TStpTmpPathPage::substitutedText(const QString& text) const
{
    return qeltSubstituteXml(text, fSetupNode, fSetupManager, false);
}

QString TStpTmpPathPage::stateText(int state, int freeKB) const
{
    switch (state) {
    case PathUsable:
        return substitutedText(tr("The path you have entered is writable and contains enough space to install {product}."));
    case PathTooSmall:
        return substitutedText(tr("The path you have entered is on a filesystem which does not have enough free space "
                                  "for setup to unpack the files required to install {product}. The filesystem has %1 "
                                  "free kilobytes but %2 are required.")
                                   .arg(freeKB)
                                   .arg(fRequired));
    default:
        return QCoreApplication::translate("TStpTmpPathPage",
                                           qeltSubstitute(QLatin1String(kUnusableText), plugin(), false).toUtf8().constData());
    }
}

bool TStpTmpPathPage::build(TQeltFrame* pParent)
{
    if (!TQeltPluginPage::build(pParent))
        return false;
    QVBoxLayout* layout = stpPageLayout(pParent);

    // Plain text: the product's name comes from setup.xml and is no markup.
    fHeading = stpWrappedLabel(pParent, QStringLiteral("fpHead"), Qt::PlainText);
    fHeading->setText(qeltSubstitute(tr("Setup needs to extract some files to begin installing software. Please "
                                        "choose a directory in which Setup can store these files:"),
                                     plugin(), false));
    layout->addWidget(fHeading);

    auto* block = new QGridLayout;
    auto* fileLabel = new QLabel(tr("Extract to:"), pParent);
    fileLabel->setObjectName(QStringLiteral("lblFile"));
    fileLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    block->addWidget(fileLabel, 0, 0);
    fPathEdit = new QLineEdit(pParent);
    fPathEdit->setObjectName(QStringLiteral("pathLine"));
    showPath(QDir::toNativeSeparators(fPath));
    block->addWidget(fPathEdit, 0, 1);
    fBrowseButton = new QPushButton(tr("Browse..."), pParent);
    fBrowseButton->setObjectName(QStringLiteral("pbBrowse"));
    block->addWidget(fBrowseButton, 0, 2);
    block->addItem(new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 3);
    block->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
    fKeepFiles = new QCheckBox(tr("Leave files on disk after Setup has finished."), pParent);
    fKeepFiles->setObjectName(QStringLiteral("chkKeepFiles"));
    block->addWidget(fKeepFiles, 1, 1, 1, 3);
    layout->addLayout(block);

    fStateLabel = stpWrappedLabel(pParent, QStringLiteral("fileMsg"), Qt::PlainText);
    layout->addWidget(fStateLabel);
    layout->addStretch();

    // An empty text would open a dialog without rows.
    if (!fProductText.isEmpty()) {
        fProductButton = new QPushButton(tr("Product Information"), pParent);
        fProductButton->setObjectName(QStringLiteral("lblProductInfo"));
        fProductButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        layout->addWidget(fProductButton);
        connect(fProductButton, &QPushButton::clicked, this, &TStpTmpPathPage::productInfo);
    }
    connect(fPathEdit, &QLineEdit::textChanged, this, &TStpTmpPathPage::pathChange);
    connect(fBrowseButton, &QPushButton::clicked, this, &TStpTmpPathPage::browsePath);
    return true;
}

bool TStpTmpPathPage::showing()
{
    const QString stored = qeltLookupString(kStpTmpPathSymbol);
    pathChange(stored);
    emit enableBack(false);
    showPath(QDir::toNativeSeparators(stored));
    return true;
}

// The extraction path is the page's first input.
void TStpTmpPathPage::setFocus()
{
    if (fPathEdit)
        fPathEdit->setFocus(Qt::OtherFocusReason);
}

bool TStpTmpPathPage::shown()
{
    emit background(false);
    return true;
}

bool TStpTmpPathPage::hiding()
{
    if (fPathEdit)
        qeltSetString(kStpTmpPathSymbol, QDir::toNativeSeparators(fPathEdit->text()), true);
    return true;
}

void TStpTmpPathPage::commit()
{
    const bool keep = fKeepFiles && fKeepFiles->isChecked();
    action()->setInt(kStpTmpRemoveFilesSymbol, keep ? 1 : 0, true);
}

void TStpTmpPathPage::pathChange(const QString& path)
{
    int freeKB = 0;
    const int state = pathState(path, freeKB);
    if (fStateLabel)
        fStateLabel->setText(stateText(state, freeKB));
    emit enableNext(state == PathUsable);
}

void TStpTmpPathPage::browsePath()
{
    QFileDialog dialog(frame(), tr("Choose a directory"), fPath);
    dialog.setObjectName(tr("get temporary directory"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().first();
    if (chosen.isEmpty())
        return;
    fPath = QDir::toNativeSeparators(chosen);
    showPath(fPath);
}

// A path longer than the field is shown from its beginning, where the
// volume and the first directories tell the user where it lies.
void TStpTmpPathPage::showPath(const QString& path)
{
    if (!fPathEdit)
        return;
    fPathEdit->setText(path);
    fPathEdit->setCursorPosition(0);
}

void TStpTmpPathPage::productInfo()
{
    TStpMidDialog dialog(fProductText, frame());
    dialog.setWindowTitle(tr("Product Information"));
    dialog.exec();
}
