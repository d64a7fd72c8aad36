#pragma once

// A plug-in widget bound to the test's manager, as the wizard window binds
// its own, and a record of what the widget tells its host.
#include "pluginfakes.h"

#include "qeltpluginwidget.h"

#include <QStringList>

#include <memory>

class TQeltFrame;

// The widget's signals to its host, in order, written "name(argument)";
// texts as they are, booleans as 0 or 1, a null text as "null".
class THostRecord : public QObject {
    Q_OBJECT
public:
    explicit THostRecord(TQeltPluginWidget* widget);

    QStringList entries;
    // The entries whose text starts with prefix.
    QStringList only(const QString& prefix) const;

private:
    void add(const QString& name, const QString& argument = QString());
};

class WidgetTest : public PluginTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A task named name of the plug-in Setup with pages written as the
    // navigation tests write them ("A:B", "L" for a page, "L$" for a last page).
    TScriptedAction* addTask(const QString& name, const QStringList& pages, int priority = 1000,
                             const QString& category = QString());
    TScriptedPage* page(const QString& name) const;
    // A fresh manager with the plug-in Setup bound to the same widget, for a table's next case.
    void rebuild();
    // Processes events until the home page's deferred search has run.
    void waitForTaskSearch();

    TQeltPlugin* fSetup = nullptr;
    std::unique_ptr<TQeltPluginWidget> fWidget;
    std::unique_ptr<THostRecord> fHost;
    QList<TScriptedPage*> fPages;
};
