/*
 * Lists the plug-ins' actions of sufficient priority as rows under category rows and tells the
 * widget which one is chosen. showing() only schedules a search through the progress calls;
 * doFindTasks() then refreshes the priorities, rebuilds and sorts the rows, sets the notice and
 * moves on by itself when an action is imperative. A change of the current row runs through
 * selectTask() to setTask(), which updates the widget, the description and the Next button. The
 * category map points into the list, so the two are emptied together, with that connection cut
 * meanwhile. The list is null until build().
 */
#include "qelthomepage.h"

#include "qeltactionlistboxitem.h"
#include "qeltframe.h"
#include "qeltlog.h"
#include "qeltpixmap.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltpluginwidget.h"
#include "qeltsubstitution.h"

#include <QApplication>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The notice and description labels grow with their text, broken at words.
QLabel* makeTextLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    policy.setHeightForWidth(label->sizePolicy().hasHeightForWidth());
    label->setSizePolicy(policy);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// The picture of a category part: "Administrative Tasks" shows administrative_tasks.png.
QString categoryPictureName(const QString& part)
{
    return part.toLower().replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".png");
}

} // namespace

TQeltHomePage::TQeltHomePage(TQeltPluginWidget* widget)
    : TQeltPluginPage(nullptr, QString(), tr("Welcome to the Korvale Tabeko Wizard"))
    , fWidget(widget)
{
}

TQeltHomePage::~TQeltHomePage() = default;

TQeltPluginManager* TQeltHomePage::manager() const
{
    return fWidget ? fWidget->manager() : nullptr;
}

QString TQeltHomePage::sideBarImageName() const
{
    const TQeltPluginManager* pManager = manager();
    return pManager ? pManager->sideBarImageName() : QString();
}

int TQeltHomePage::taskCount() const
{
    return fTaskList ? fTaskList->topLevelItemCount() : 0;
}

TQeltPluginAction* TQeltHomePage::selectedAction() const
{
    if (!fTaskList)
        return nullptr;
    const QList<QTreeWidgetItem*> selected = fTaskList->selectedItems();
    if (selected.isEmpty() || selected.first()->type() != TQeltActionListBoxItem::Type)
        return nullptr;
    return static_cast<TQeltActionListBoxItem*>(selected.first())->action();
}

// Builds missing rows from the top down by recursion: for "A/B" it first asks for "A", whose own
// parent path is empty and ends the recursion, so "A" becomes a top-level row and "B" goes below
// it. Name and priority are looked up by the whole path, the picture by the last part only.
QTreeWidgetItem* TQeltHomePage::findCategoryItem(const QString& path)
{
    if (path.isEmpty() || !fTaskList)
        return nullptr;
    if (QTreeWidgetItem* row = fCategoryRows.value(path, nullptr))
        return row;
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return nullptr;
    const QString last = parts.takeLast();
    QTreeWidgetItem* parent = findCategoryItem(parts.join(QLatin1Char('/')));
    const QString name = TQeltPluginAction::categoryDisplayName(path);
    const int priority = TQeltPluginAction::categoryPriority(path);
    QTreeWidgetItem* row = parent ? new TQeltActionListBoxItem(parent, name, priority)
                                  : new TQeltActionListBoxItem(fTaskList, name, priority);
    row->setIcon(0, QIcon(qeltLoadPixmap(categoryPictureName(last))));
    fCategoryRows.insert(path, row);
    return row;
}

void TQeltHomePage::clearTasks()
{
    if (!fTaskList)
        return;
    // Cut first, so that clearing does not run selectTask() on rows that are going away.
    makeConnections(false);
    fTaskList->clear();
    // The map holds plain pointers to the rows just deleted; findCategoryItem() would otherwise
    // return them.
    fCategoryRows.clear();
    makeConnections(true);
}

bool TQeltHomePage::prepare()
{
    return true;
}

bool TQeltHomePage::build(TQeltFrame* pParent)
{
    if (!TQeltPluginPage::build(pParent))
        return false;
    fMainLayout = new QVBoxLayout(pParent);
    fMainLayout->setObjectName(QStringLiteral("mainLayout"));
    fMainLayout->setContentsMargins(6, 6, 6, 6);
    fMainLayout->setSpacing(6);

    fMainLabel = makeTextLabel(pParent, "mainLabel");
    fMainLayout->addWidget(fMainLabel);

    fTaskList = new QTreeWidget(pParent);
    fTaskList->setObjectName(QStringLiteral("lbTasks"));
    fTaskList->setColumnCount(1);
    fTaskList->setHeaderLabels({tr("Name")});
    fTaskList->setHeaderHidden(true);
    fTaskList->setRootIsDecorated(true);
    fMainLayout->addWidget(fTaskList);

    fTaskDescription = makeTextLabel(pParent, "taskDescription");
    fTaskDescription->setText(tr("Please select a task"));
    fMainLayout->addWidget(fTaskDescription);

    makeConnections(true);
    return true;
}

bool TQeltHomePage::showing()
{
    findTasks();
    // The search has not run yet: this goes by the selection left from before.
    emit enableNext(selectedAction() != nullptr);
    return true;
}

bool TQeltHomePage::hiding()
{
    return true;
}

void TQeltHomePage::findTasks()
{
    // The leading 1 is what Qt's SLOT macro puts before a slot's signature.
    progressBegin("1doFindTasks()");
    progressMessage(tr("Updating task list..."));
    // The range starts from the action count of the previous search, or 10 at first.
    progressRange(0, fTaskEstimate);
}

void TQeltHomePage::doFindTasks()
{
    if (!fTaskList)
        return;
    makeConnections(false);
    TQeltPluginManager* pManager = manager();
    // Must precede the loop, which reads the priorities for listing and for the imperative choice.
    if (pManager)
        pManager->updatePriorities();
    fTaskList->clear();
    fCategoryRows.clear();

    int count = 0;
    TQeltPluginAction* imperative = nullptr;
    QTreeWidgetItem* imperativeRow = nullptr;
    const QList<TQeltPlugin*> plugins = pManager ? pManager->plugins() : QList<TQeltPlugin*>();
    for (const TQeltPlugin* plugin : plugins) {
        const QList<TQeltPluginAction*> actions = plugin->actions();
        for (TQeltPluginAction* action : actions) {
            QTreeWidgetItem* row = addTaskRow(action);
            // The first action at 50000 or more wins; later ones are merely listed. Its row is not
            // null, since addTaskRow() refuses only priorities below 100.
            if (action->priority() >= imperativePriority && !imperative) {
                qeltDebug(QStringLiteral("Setting imperative action: %1").arg(action->objectName()));
                imperative = action;
                imperativeRow = row;
            }
            // Unlisted actions count too. With an estimate of 10 and 12 actions, the range grows
            // at the 11th and 12th, and the next search starts with 12.
            if (++count > fTaskEstimate)
                progressRange(0, count);
            progressUpdate(count);
        }
    }
    // Rows are sorted once, here: the list does not sort rows as they come.
    fTaskList->sortItems(0, Qt::AscendingOrder);

    showNotice();
    // Reconnected before the row is made current, so that selectTask() passes the imperative
    // action to the widget ahead of next().
    makeConnections(true);
    fTaskList->setCurrentItem(imperativeRow);
    fMainLabel->updateGeometry();
    fMainLayout->invalidate();

    fTaskEstimate = count;
    progressEnd();
    if (imperative && fWidget)
        fWidget->next();
    emit background(false);
}

QTreeWidgetItem* TQeltHomePage::addTaskRow(TQeltPluginAction* action)
{
    const int priority = action->priority();
    if (priority < listedPriority)
        return nullptr;
    // Asked for only after the priority check, so a category without listed tasks gets no row.
    QTreeWidgetItem* parent = findCategoryItem(action->category());
    if (!parent)
        return new TQeltActionListBoxItem(fTaskList, action);
    auto* row = new TQeltActionListBoxItem(parent, action);
    qeltDebug(QStringLiteral("Task: %1 ( %2 )").arg(action->label(), QString::number(priority)));
    if (priority > openPriority)
        parent->setExpanded(true);
    return row;
}

// A plug-in's notice is a warning: bold, red on white. Without one the page
// introduces itself.
void TQeltHomePage::showNotice()
{
    const TQeltPluginManager* pManager = manager();
    QString text = pManager ? pManager->noticeText() : QString();
    // The font still carries the last call's weight, so both branches set it; the palette starts
    // afresh from the application's, so no colour is left over.
    QFont font = fMainLabel->font();
    QPalette palette = QApplication::palette();
    const bool notice = !text.isEmpty();
    if (notice) {
        font.setBold(true);
        // Also while the window is inactive, which Qt 6 draws with a group of its own.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::WindowText, QColor(255, 0, 0));
            palette.setColor(group, QPalette::Window, QColor(255, 255, 255));
        }
    } else {
        text = tr("This tool will help you configure your Korvale software. Please select a task from the list "
                  "below and click the button labeled 'Next' to begin.");
        font.setBold(false);
    }
    fMainLabel->setIndent(notice ? 6 : 0);
    // The background colour is drawn only when the label fills its own.
    fMainLabel->setAutoFillBackground(notice);
    fMainLabel->setFont(font);
    fMainLabel->setPalette(palette);
    fMainLabel->setText(text);
}

// A null action, as from a category row, brings back the prompt and emits enableNext(false).
void TQeltHomePage::setTask(TQeltPluginAction* pAct)
{
    emit taskChanged(pAct);
    if (fWidget)
        fWidget->displayTaskInfo(pAct);
    if (fTaskDescription) {
        fTaskDescription->setText(pAct ? pAct->description()
                                       : qeltSubstitute(tr("Please select a task"), manager(), false));
    }
    emit enableNext(pAct != nullptr);
}

void TQeltHomePage::selectTask(QTreeWidgetItem* item)
{
    // No current row leaves the shown task as it is; a category row passes null on to setTask().
    if (item && item->type() == TQeltActionListBoxItem::Type)
        setTask(static_cast<TQeltActionListBoxItem*>(item)->action());
}

void TQeltHomePage::makeConnections(bool make)
{
    if (!fTaskList)
        return;
    // Repeated calls with true connect once, so setTask() does not run twice for one change.
    if (make)
        connect(fTaskList, &QTreeWidget::currentItemChanged, this, &TQeltHomePage::selectTask, Qt::UniqueConnection);
    else
        disconnect(fTaskList, &QTreeWidget::currentItemChanged, this, &TQeltHomePage::selectTask);
}
