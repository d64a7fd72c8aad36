/*
 * Finds shared setup objects through pointer symbols and builds the widgets that pages have in
 * common. The look-ups go from a page or action to the published symbol and turn a missing step
 * into null, so callers must test the result. The pointers travel untyped: a symbol must be
 * published with exactly the type that its look-up casts to, since the static cast checks nothing.
 */
#include "qeltstppageaccess.h"

#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltpluginpage.h"
#include "qeltstplistview.h"

#include <QLabel>
#include <QVBoxLayout>

TStpManager* stpSetupManager(const TQeltPluginPage* page)
{
    const TQeltPlugin* plugin = page ? page->plugin() : nullptr;
    return plugin ? static_cast<TStpManager*>(plugin->lookupPointer(kStpSetupManagerSymbol)) : nullptr;
}

TPayload* stpPayload(const TQeltPluginAction* action)
{
    return action ? static_cast<TPayload*>(action->lookupPointer(kStpPayloadSymbol)) : nullptr;
}

TQeltFreeDiskSpaceMonitorCollection* stpFreeSpaceMonitors(const TQeltPluginAction* action)
{
    void* monitors = action ? action->lookupPointer(kStpFreeSpaceMonitorsSymbol) : nullptr;
    return static_cast<TQeltFreeDiskSpaceMonitorCollection*>(monitors);
}

bool stpHasPageBefore(const TQeltPluginPage* page)
{
    // The home page stands in the history as a null entry, so a last entry of null answers false
    // just as an empty history does.
    const TQeltPluginManager* host = page ? page->manager() : nullptr;
    return host && !host->history().isEmpty() && host->history().last() != nullptr;
}

QVBoxLayout* stpPageLayout(QWidget* frame)
{
    // Constructed on frame, the layout becomes that widget's own, so frame must not have one yet.
    auto* layout = new QVBoxLayout(frame);
    layout->setObjectName(QStringLiteral("mainLayout"));
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    return layout;
}

QLabel* stpWrappedLabel(QWidget* parent, const QString& name, Qt::TextFormat format, QSizePolicy::Policy horizontal,
                        QSizePolicy::Policy vertical)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(format);
    label->setSizePolicy(horizontal, vertical);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setWordWrap(true);
    return label;
}

TStpListView* stpHandlerList(QWidget* parent)
{
    auto* list = new TStpListView(parent);
    list->setObjectName(QStringLiteral("handlerlist"));
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    list->setColumnCount(1);
    list->setHeaderLabels({QStringLiteral("items")});
    list->setSortingEnabled(false);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    return list;
}

QString stpRedText(const QString& html)
{
    return QStringLiteral("<font color=red>%1</font>").arg(html);
}
