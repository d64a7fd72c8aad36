/*
 * Tree items that show either a plugin action, with its icon and label, or a plain text with a
 * fixed priority. The constructors insert the item into the given list or parent and pass Type to
 * the base class, which operator< later uses to recognise items it may cast. Sorting by the first
 * column goes by priority.
 */
#include "qeltactionlistboxitem.h"

#include "qeltpluginaction.h"

#include <QTreeWidget>

TQeltActionListBoxItem::TQeltActionListBoxItem(QTreeWidget* list, TQeltPluginAction* action)
    : QTreeWidgetItem(list, Type)
    , fAction(action)
{
    showAction();
}

TQeltActionListBoxItem::TQeltActionListBoxItem(QTreeWidgetItem* parent, TQeltPluginAction* action)
    : QTreeWidgetItem(parent, Type)
    , fAction(action)
{
    showAction();
}

TQeltActionListBoxItem::TQeltActionListBoxItem(QTreeWidget* list, const QString& text, int priority)
    : QTreeWidgetItem(list, QStringList{text}, Type)
    , fPriority(priority)
{
}

TQeltActionListBoxItem::TQeltActionListBoxItem(QTreeWidgetItem* parent, const QString& text, int priority)
    : QTreeWidgetItem(parent, QStringList{text}, Type)
    , fPriority(priority)
{
}

void TQeltActionListBoxItem::showAction()
{
    if (!fAction)
        return;
    setIcon(0, QIcon(fAction->pixmap()));
    setText(0, fAction->label());
}

TQeltPluginAction* TQeltActionListBoxItem::action() const
{
    return fAction;
}

int TQeltActionListBoxItem::priority() const
{
    return fAction ? fAction->priority() : fPriority;
}

// The list sorts ascending, so "less" means "higher priority".
bool TQeltActionListBoxItem::operator<(const QTreeWidgetItem& other) const
{
    const QTreeWidget* list = treeWidget();
    if (list && list->sortColumn() != 0)
        return QTreeWidgetItem::operator<(other);
    // Must come before the cast below, which is valid only for items of this class.
    if (other.type() != Type)
        return false;
    return priority() > static_cast<const TQeltActionListBoxItem&>(other).priority();
}
