#include "qeltstpcomponentpage.h"

#include "qeltframe.h"
#include "qeltpixmap.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltsetuppictures.h"
#include "qeltstphandler.h"
#include "qeltstplistview.h"
#include "qeltstpmanager.h"
#include "qeltstppageaccess.h"
#include "qeltsubstitution.h"

#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

const char* const kBrowsePage = "StpBrowsePage";
const char* const kListPage = "StpListPage";
const char* const kUngrouped = "all";

} // namespace

TStpComponentPage::TStpComponentPage(TQeltPluginAction* action)
    : TQeltPluginPage(action, QStringLiteral("StpComponentPage"), titleTemplate(), kBrowsePage)
    , fSetupManager(stpSetupManager(this))
{
}

QString TStpComponentPage::titleTemplate()
{
    return tr("Please choose components for {product} {version} {variant}");
}

QString TStpComponentPage::title() const
{
    return qeltNormalizeWhiteSpace(qeltSubstitute(titleTemplate(), fSetupManager, false), QeltSimplifyWhiteSpace);
}

QString TStpComponentPage::sideBarImageName() const
{
    return fSetupManager ? fSetupManager->sideBarImage() : QString();
}

bool TStpComponentPage::offeredTicked(TStpHandler* handler, STP::eStatus status)
{
    return handler->needsInstall() || status == STP::eUnknown;
}

QList<SStpComponentRow> TStpComponentPage::componentRows(TStpManager* manager)
{
    // Built back to front, each row put first: a group's rows keep handler
    // order, and the group whose last handler comes first ends up on top.
    QList<QString> groups;
    QMap<QString, QList<SStpComponentRow>> rowsOfGroup;
    if (!manager)
        return {};
    for (int i = manager->handlerCount() - 1; i >= 0; --i) {
        TStpHandler* handler = manager->handler(i);
        if (!handler->interactive())
            continue;
        SStpComponentRow row;
        row.handler = handler;
        row.status = handler->status();
        row.ticked = offeredTicked(handler, row.status);
        row.group = handler->group().isEmpty() ? QString::fromLatin1(kUngrouped) : handler->group();
        row.locked = handler->isDisabled();
        if (!rowsOfGroup.contains(row.group))
            groups.prepend(row.group);
        rowsOfGroup[row.group].prepend(row);
    }
    QList<SStpComponentRow> rows;
    for (const QString& group : groups)
        rows += rowsOfGroup.value(group);
    return rows;
}

bool TStpComponentPage::canTickAny(const QList<SStpComponentRow>& rows)
{
    for (const SStpComponentRow& row : rows) {
        if (row.ticked || !row.locked)
            return true;
    }
    return false;
}

QStringList TStpComponentPage::chosenHandlerPages(TStpManager* manager)
{
    QStringList pages;
    if (!manager)
        return pages;
    for (int i = 0; i < manager->handlerCount(); ++i) {
        TStpHandler* handler = manager->handler(i);
        if (handler->isEnabled())
            pages += handler->pageNames();
    }
    return pages;
}

QStringList TStpComponentPage::nextPageChain(const QStringList& chosenHandlerPages, const QStringList& ownNextPages)
{
    if (chosenHandlerPages.isEmpty())
        return ownNextPages;
    return chosenHandlerPages + QStringList{QString::fromLatin1(kListPage)};
}

QString TStpComponentPage::statePictureName(int status)
{
    switch (status) {
    case STP::eNotInstalled:
    case STP::eInstallWanted:
        return QStringLiteral("setup_uninstalled.png");
    case STP::eInstalling:
        return QStringLiteral("setup_installing.png");
    case STP::ePending:
        return QStringLiteral("setup_pending.png");
    case STP::eDone:
        return QStringLiteral("setup_ok.png");
    case STP::eFailed:
        return QStringLiteral("setup_fail.png");
    default:
        return QString();
    }
}

void TStpComponentPage::requestNextPages()
{
    // The handlers' pages may come and go as the user goes back and changes
    // the choice, so the page's own list is kept to fall back on.
    if (!fChainReplaced)
        fOwnNextPages = nextPages();
    const QStringList chain = nextPageChain(chosenHandlerPages(fSetupManager), fOwnNextPages);
    fChainReplaced = chain != fOwnNextPages;
    setNextPages(chain);
    TQeltPluginPage::requestNextPages();
}

int TStpComponentPage::tickedCount() const
{
    int count = 0;
    for (const QTreeWidgetItem* item : fComponentRows) {
        if (item->checkState(0) == Qt::Checked)
            ++count;
    }
    return count;
}

bool TStpComponentPage::prepare()
{
    if (TQeltPluginAction* owner = action())
        owner->enableNext(false);
    const bool shows = fSetupManager && fSetupManager->groupCount() > 0
        && canTickAny(componentRows(fSetupManager));
    if (!shows) {
        requestNextPages();
        return false;
    }
    return true;
}

bool TStpComponentPage::build(TQeltFrame* pParent)
{
    if (!TQeltPluginPage::build(pParent))
        return false;
    qeltRegisterSetupPictures();

    QVBoxLayout* mainLayout = stpPageLayout(pParent);

    const QString heading = fSetupManager
        ? fSetupManager->sectionText(QStringLiteral("chooser"), QStringLiteral("heading"),
                                     tr("Please choose which components you would like Setup to install"))
        : QString();
    fHead = stpWrappedLabel(pParent, QStringLiteral("fpHead"), Qt::AutoText, QSizePolicy::Preferred);
    fHead->setText(qeltSubstitute(heading, plugin(), false));
    mainLayout->addWidget(fHead);

    fList = stpHandlerList(pParent);
    // As wide as its longest row, so that a long name scrolls instead of being cut.
    fList->header()->setStretchLastSection(false);
    fList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    mainLayout->addWidget(fList);

    fMessage = stpWrappedLabel(pParent, QStringLiteral("methodMsg"), Qt::AutoText, QSizePolicy::Preferred);
    fMessage->setText(fSetupManager ? fSetupManager->sectionText(QStringLiteral("chooser"), QStringLiteral("message"),
                                                                tr("Choose components from the list above."))
                                    : QString());
    mainLayout->addWidget(fMessage);

    // A tick changes the check state of an item; nothing else on the list
    // matters to Next.
    connect(fList, &QTreeWidget::itemChanged, this, &TStpComponentPage::selectionChanged);
    reload();
    return true;
}

// A state without a picture gets an empty one of the same size, so that the
// row's text stands in line with the rows above and below it.
QIcon TStpComponentPage::statePicture(int status)
{
    const QString name = statePictureName(status);
    if (!name.isEmpty())
        return QIcon(qeltLoadPixmap(name));
    QPixmap empty(qeltLoadPixmap(QStringLiteral("setup_uninstalled.png")).size());
    empty.fill(Qt::transparent);
    return QIcon(empty);
}

QTreeWidgetItem* TStpComponentPage::ensureGroupRow(const QString& group)
{
    if (QTreeWidgetItem* existing = fGroupRows.value(group, nullptr))
        return existing;
    // A group row carries no check state at all, so no box is drawn for it.
    auto* item = new QTreeWidgetItem(QStringList{group});
    item->setFlags(Qt::ItemIsEnabled);
    item->setIcon(0, qeltLoadPixmap(QStringLiteral("setup_box.png")));
    fList->addTopLevelItem(item);
    item->setExpanded(true);
    fGroupRows.insert(group, item);
    return item;
}

QTreeWidgetItem* TStpComponentPage::createComponentRow(QTreeWidgetItem* groupRow, const SStpComponentRow& row)
{
    auto* item = new QTreeWidgetItem(QStringList{row.handler->displayName()});
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    if (!row.locked)
        flags |= Qt::ItemIsEnabled;
    item->setFlags(flags);
    item->setCheckState(0, row.ticked ? Qt::Checked : Qt::Unchecked);
    item->setIcon(0, statePicture(row.status));
    // Complete before it joins the list, so that filling it is not taken for a tick.
    groupRow->addChild(item);
    fComponentRows.insert(row.handler, item);
    return item;
}

void TStpComponentPage::reload()
{
    fComponentRows.clear();
    fGroupRows.clear();
    if (!fSetupManager || !fList)
        return;
    fList->clear();
    for (const SStpComponentRow& row : componentRows(fSetupManager))
        createComponentRow(ensureGroupRow(row.group), row);
}

bool TStpComponentPage::showing()
{
    if (TQeltPluginManager* pluginManager = manager())
        pluginManager->changeButtonCaption(1, tr("Cancel"));
    emit enableBack(false);
    emit enableNext(tickedCount() > 0);
    return true;
}

void TStpComponentPage::setFocus()
{
    if (fList)
        fList->setFocus(Qt::OtherFocusReason);
}

bool TStpComponentPage::shown()
{
    emit background(false);
    return true;
}

bool TStpComponentPage::hiding()
{
    return true;
}

void TStpComponentPage::start()
{
}

void TStpComponentPage::commit()
{
    for (auto it = fComponentRows.cbegin(); it != fComponentRows.cend(); ++it)
        it.key()->enable(it.value()->checkState(0) == Qt::Checked);
}

void TStpComponentPage::selectionChanged(QTreeWidgetItem* item)
{
    Q_UNUSED(item);
    emit enableNext(tickedCount() > 0);
}
