#pragma once

#include <QPointer>
#include <QTreeWidgetItem>

class TQeltPluginAction;

// A row of the home page's task list: a task (with its action) or a task
// category (with a priority of its own). Rows of one level sort by falling
// priority; other kinds of rows go after them.
class TQeltActionListBoxItem : public QTreeWidgetItem {
public:
    // The item type of every row of this class.
    static constexpr int Type = QTreeWidgetItem::UserType + 1;

    // A task row showing the action's picture and label.
    TQeltActionListBoxItem(QTreeWidget* list, TQeltPluginAction* action);
    TQeltActionListBoxItem(QTreeWidgetItem* parent, TQeltPluginAction* action);
    // A category row.
    TQeltActionListBoxItem(QTreeWidget* list, const QString& text, int priority);
    TQeltActionListBoxItem(QTreeWidgetItem* parent, const QString& text, int priority);

    // Null on a category row, and once the action is gone.
    TQeltPluginAction* action() const;
    int rtti() const { return type(); }
    // The action's priority on a task row, else the row's own.
    int priority() const;

    // Whether this row goes before other in the list's order.
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    void showAction();

    QPointer<TQeltPluginAction> fAction;
    int fPriority = 0;
};
