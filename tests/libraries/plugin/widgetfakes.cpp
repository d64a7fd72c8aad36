#include "widgetfakes.h"

#include "qelthomepage.h"

#include <QCoreApplication>
#include <QTest>

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

THostRecord::THostRecord(TQeltPluginWidget* widget)
{
    connect(widget, &TQeltPluginWidget::enableNext, this, [this](bool b) { add("enableNext", flag(b)); });
    connect(widget, &TQeltPluginWidget::enableBack, this, [this](bool b) { add("enableBack", flag(b)); });
    connect(widget, &TQeltPluginWidget::enableCancel, this, [this](bool b) { add("enableCancel", flag(b)); });
    connect(widget, &TQeltPluginWidget::background, this, [this](bool b) { add("background", flag(b)); });
    connect(widget, &TQeltPluginWidget::titleChange, this, [this](const QString& s) { add("titleChange", s); });
    connect(widget, &TQeltPluginWidget::imageChange, this, [this](const QString& s) { add("imageChange", s); });
    connect(widget, &TQeltPluginWidget::shutdown, this, [this] { add("shutdown"); });
    connect(widget, &TQeltPluginWidget::progBegin, this, [this] { add("progBegin"); });
    connect(widget, &TQeltPluginWidget::progEnd, this, [this] { add("progEnd"); });
    connect(widget, &TQeltPluginWidget::progRange, this,
            [this](int min, int max) { add("progRange", QStringLiteral("%1,%2").arg(min).arg(max)); });
}

QStringList THostRecord::only(const QString& prefix) const
{
    QStringList chosen;
    for (const QString& entry : entries) {
        if (entry.startsWith(prefix))
            chosen << entry;
    }
    return chosen;
}

void THostRecord::add(const QString& name, const QString& argument)
{
    if (argument.isNull() && name != QLatin1String("shutdown") && !name.startsWith(QLatin1String("prog")))
        entries << name + QStringLiteral("(null)");
    else if (argument.isNull())
        entries << name;
    else
        entries << QStringLiteral("%1(%2)").arg(name, argument);
}

void WidgetTest::SetUp()
{
    PluginTest::SetUp();
    fSetup = new TQeltPlugin(fManager.get(), nullptr, "Setup");
    fWidget = std::make_unique<TQeltPluginWidget>(nullptr, "Widget");
    fWidget->setManager(fManager.get(), false);
    fHost = std::make_unique<THostRecord>(fWidget.get());
}

void WidgetTest::TearDown()
{
    fHost.reset();
    fWidget.reset();
    PluginTest::TearDown();
}

void WidgetTest::rebuild()
{
    fWidget->setManager(nullptr, false);
    fPages.clear();
    resetManager();
    fSetup = new TQeltPlugin(fManager.get(), nullptr, "Setup");
    fWidget->setManager(fManager.get(), false);
    fHost->entries.clear();
}

TScriptedAction* WidgetTest::addTask(const QString& name, const QStringList& pages, int priority,
                                     const QString& category)
{
    auto* action = new TScriptedAction(fSetup, name, priority);
    if (!category.isNull())
        action->setCategory(category);
    for (const QString& written : pages) {
        const QString head = written.section(QLatin1Char(':'), 0, 0);
        const bool last = head.endsWith(QLatin1Char('$'));
        const QString pageName = last ? head.chopped(1) : head;
        auto* page = new TScriptedPage(action, pageName,
                                       written.contains(QLatin1Char(':')) ? written.section(QLatin1Char(':'), 1) : QString());
        page->setLastPage(last);
        action->addPage(page);
        fPages << page;
    }
    return action;
}

TScriptedPage* WidgetTest::page(const QString& name) const
{
    for (TScriptedPage* candidate : fPages) {
        if (candidate->objectName() == name)
            return candidate;
    }
    return nullptr;
}

void WidgetTest::waitForTaskSearch()
{
    const qsizetype ends = fHost->only("progEnd").size();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fHost->only("progEnd").size() > ends; })) << "the search ran";
}
