#pragma once

#include "qeltpluginpage.h"
#include "qeltstpcomponentrow.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QIcon;
class QLabel;
class QTreeWidgetItem;
class TQeltPluginAction;
class TStpListView;

// Lets the user choose the components to install: a check list of the
// interactive components under their group names, with each one's state.
// Leaving it with Next enables the ticked handlers, disables the others and
// chains the pages that the chosen handlers added, then the List page, in
// place of the Browse page. It shows only when setup.xml groups components.
class TStpComponentPage : public TQeltPluginPage {
    Q_OBJECT
public:
    // action is the install action, which owns the page.
    explicit TStpComponentPage(TQeltPluginAction* action);

    // The title filled from the setup manager's values, white space simplified.
    QString title() const override;
    QString sideBarImageName() const override;
    // Chains the pages of the chosen handlers and then "StpListPage" when
    // there are any, else the page's own next pages, and asks for them.
    void requestNextPages() override;

    // The rows for the manager's interactive handlers in the order shown:
    // groups by the position of their last handler, each group's rows in
    // handler order.
    static QList<SStpComponentRow> componentRows(TStpManager* manager);
    // Whether a handler is offered ticked: it needs installing, or its status
    // is not known yet (a kind that works it out only when it runs).
    static bool offeredTicked(TStpHandler* handler, STP::eStatus status);
    // Whether the user can end up with a ticked row, so that Next can be
    // reached at all.
    static bool canTickAny(const QList<SStpComponentRow>& rows);
    // The pages that follow: the pages of the handlers the user kept (in
    // handler order) and "StpListPage", or ownNextPages when there are none.
    static QStringList nextPageChain(const QStringList& chosenHandlerPages, const QStringList& ownNextPages);
    // The pages added by the handlers that are enabled, in handler order.
    static QStringList chosenHandlerPages(TStpManager* manager);
    // The picture of a handler state in the setup plug-in's collection;
    // empty for a state that has none.
    static QString statePictureName(int status);
    // The state's picture; for a state without one an empty picture of the same size.
    static QIcon statePicture(int status);

    // The number of ticked component rows; Next needs one.
    int tickedCount() const;
    // The component row of a handler; null when it has none.
    QTreeWidgetItem* row(TStpHandler* handler) const { return fComponentRows.value(handler, nullptr); }
    QTreeWidgetItem* groupRow(const QString& group) const { return fGroupRows.value(group, nullptr); }

public slots:
    // Skips the page (after asking for the pages that follow it) when no
    // component is grouped or no row could ever be ticked.
    bool prepare() override;
    bool build(TQeltFrame* pParent) override;
    bool showing() override;
    bool shown() override;
    // The page's first input takes the focus.
    void setFocus() override;
    bool hiding() override;
    void reload();
    void start();
    void commit() override;
    void selectionChanged(QTreeWidgetItem* item);

private:
    static QString titleTemplate();
    QTreeWidgetItem* ensureGroupRow(const QString& group);
    QTreeWidgetItem* createComponentRow(QTreeWidgetItem* groupRow, const SStpComponentRow& row);

    TStpManager* fSetupManager;
    QPointer<QLabel> fHead;
    QPointer<QLabel> fMessage;
    QPointer<TStpListView> fList;
    QMap<TStpHandler*, QTreeWidgetItem*> fComponentRows;
    QMap<QString, QTreeWidgetItem*> fGroupRows;
    // The next pages the page had before the handlers' pages replaced them.
    QStringList fOwnNextPages;
    bool fChainReplaced = false;
};
