#pragma once

#include "qeltpluginpage.h"

#include <QMap>
#include <QPointer>
#include <QString>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class TQeltPluginWidget;

// The wizard's built-in first page: the tasks of every registered plug-in
// grouped by category, the plug-ins' notices (or an introduction) above the
// list and the selected task's description below it. A task of top priority
// starts at once, without waiting for the user.
class TQeltHomePage : public TQeltPluginPage {
    Q_OBJECT
public:
    // Tasks of this priority or more are listed.
    static constexpr int listedPriority = 100;
    // Above this priority a task's category row is open.
    static constexpr int openPriority = 5000;
    // From this priority on a task starts at once.
    static constexpr int imperativePriority = 50000;

    explicit TQeltHomePage(TQeltPluginWidget* widget);
    ~TQeltHomePage() override;

    // The widget's manager.
    TQeltPluginManager* manager() const override;
    // The manager's picture; null without a manager.
    QString sideBarImageName() const override;

    // The number of top-level rows.
    int taskCount() const;
    // The action of the selected row; null without a selection or on a category row.
    TQeltPluginAction* selectedAction() const;
    // The row of a category path, created with its parents when missing;
    // null for an empty path.
    QTreeWidgetItem* findCategoryItem(const QString& path);
    // Forgets every row, as when the tasks they stand for go away.
    void clearTasks();

    QLabel* noticeLabel() const { return fMainLabel; }
    QTreeWidget* taskList() const { return fTaskList; }
    QLabel* descriptionLabel() const { return fTaskDescription; }

public slots:
    bool prepare() override;
    bool build(TQeltFrame* pParent) override;
    // Starts a new task search.
    bool showing() override;
    bool hiding() override;
    // Asks for the search to run 1 ms later, once the screen is updated.
    virtual void findTasks();
    // Rebuilds the list; starts the first task of top priority.
    virtual void doFindTasks();
    virtual void setTask(TQeltPluginAction* pAct);
    // A task row selects its task, a category row none.
    virtual void selectTask(QTreeWidgetItem* item);
    virtual void makeConnections(bool make);

signals:
    void taskChanged(TQeltPluginAction* pAct);

private:
    // A row for the action, below its category's; null when it is not listed.
    QTreeWidgetItem* addTaskRow(TQeltPluginAction* action);
    void showNotice();

    QVBoxLayout* fMainLayout = nullptr;
    QLabel* fMainLabel = nullptr;
    QTreeWidget* fTaskList = nullptr;
    QLabel* fTaskDescription = nullptr;
    QPointer<TQeltPluginWidget> fWidget;
    int fTaskEstimate = 10;
    QMap<QString, QTreeWidgetItem*> fCategoryRows;
};
