/*
 * Checks the setup page on which the user ticks the components to install. Each test composes
 * component XML, loads it into a new task and builds the page, whose tree has one row per group
 * and below it one row per offered component. Ticks reach the handlers through commit(), and the
 * enabled handlers then decide which pages follow and what start() runs. The expected states come
 * from fake components whose status, page, and quiet or silent mode are written into the XML.
 */
#include "setuptest.h"

#include "qeltframe.h"
#include "qeltpixmap.h"
#include "qeltpluginaction.h"
#include "qeltpluginpage.h"
#include "qeltstpcomponentpage.h"
#include "qeltstpmanager.h"
#include "qeltstplistview.h"

#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTreeWidgetItem>

namespace {

class ComponentPage : public SetupTest {
protected:
    // The task is created first, as the page is constructed on its action. The setup is loaded
    // before the page exists because one test reads title(), with product and version in it,
    // straight after this call.
    TStpComponentPage* createPage(const QString& body)
    {
        createTask();
        loadSetup(body);
        auto* page = new TStpComponentPage(&action());
        action().addPage(page);
        return page;
    }

    // Returns the first handler with that component name, or null when there is none. Tests use it
    // to get from a name to the handler that row() expects.
    TStpHandler* handler(const QString& name) const
    {
        for (int i = 0; i < setupManager().handlerCount(); ++i) {
            if (setupManager().handler(i)->componentName() == name)
                return setupManager().handler(i);
        }
        return nullptr;
    }

    // "group: name name ..." per group row, as the list shows them.
    static QStringList shownRows(const TStpListView* list)
    {
        // Rows are read from top to bottom, so comparing the result checks the order as well as
        // the content. A group Tools with the children A and C becomes "Tools: A C".
        QStringList groups;
        for (int g = 0; g < list->topLevelItemCount(); ++g) {
            const QTreeWidgetItem* group = list->topLevelItem(g);
            QStringList names;
            for (int c = 0; c < group->childCount(); ++c)
                names << group->child(c)->text(0);
            groups << group->text(0) + ": " + names.join(' ');
        }
        return groups;
    }

    static QStringList rowNames(const QList<SStpComponentRow>& rows)
    {
        QStringList names;
        for (const SStpComponentRow& row : rows)
            names << row.group + "/" + row.handler->componentName();
        return names;
    }
};

// A component with a display name, a group (none when null) and further children.
QString component(const QString& name, const QString& group, const QString& children = QString(),
                  const QString& attributes = QString())
{
    // A null group leaves the group element out altogether, whereas an empty but non-null string
    // would still write one. The tests rely on this to make ungrouped components.
    QString body = "<display_name>" + name + "</display_name>" + children;
    if (!group.isNull())
        body += "<group>" + group + "</group>";
    QString xml = fakeComponent(name, body);
    // The attributes are put in directly after the name by text replacement, so that component A
    // can get disabled="True". This depends on fakeComponent() writing the name as the first
    // attribute; with any other layout replace() would find nothing and return the XML unchanged.
    if (!attributes.isEmpty())
        xml.replace("<component name=\"" + name + "\"", "<component name=\"" + name + "\" " + attributes);
    return xml;
}

TEST_F(ComponentPage, GroupsAreOrderedByTheirLastComponentAndRowsByHandlerOrder)
{
    // In the first case A, B and C are handlers 0, 1 and 2. The last component of Tools is 2 and
    // that of Docs is 1, so Docs comes first, although Tools appears first in the configuration.
    // Inside Tools, A stays ahead of C. A component without a group is listed under "all" when
    // another one has a group.
    const struct {
        const char* what;
        QString body;
        QStringList shown;
    } cases[] = {
        {"two groups", component("A", "Tools") + component("B", "Docs") + component("C", "Tools"),
         {"Docs: B", "Tools: A C"}},
        {"an ungrouped component goes to all", component("A", QString()) + component("B", "Docs"),
         {"all: A", "Docs: B"}},
        {"quiet and silent components are left out",
         component("A", "Tools", "<ui>quiet</ui>") + component("B", "Tools") + component("C", "Docs", "<ui>silent</ui>"),
         {"Tools: B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TStpComponentPage* page = createPage(c.body);
        TQeltFrame* frame = &buildPage(*page);
        const auto* list = frame->findChild<TStpListView*>("handlerlist");
        ASSERT_TRUE(list);
        EXPECT_EQ(c.shown, shownRows(list));
    }
}

TEST_F(ComponentPage, GroupRowsHaveNoBoxAndComponentRowsShowTheirState)
{
    // The value of disabled is compared with case: "True" fixes a row, while "true" leaves it
    // changeable. Fixed and NotFixed differ only in this.
    const QString body = component("New", "Tools") + component("Older", "Tools", "<fake_status>1</fake_status>")
        + component("Current", "Tools", "<fake_status>4</fake_status>")
        + component("Broken", "Tools", "<fake_status>5</fake_status>")
        + component("Unknown", "Tools", "<fake_status>6</fake_status>")
        + component("Fixed", "Tools", QString(), "disabled=\"True\"")
        + component("NotFixed", "Tools", QString(), "disabled=\"true\"");
    TStpComponentPage* page = createPage(body);
    buildPage(*page);

    const QTreeWidgetItem* group = page->groupRow("Tools");
    ASSERT_TRUE(group);
    // Qt draws a check box whenever an item has check state data, so the data must be absent;
    // clearing the checkable flag alone would still show a box.
    EXPECT_FALSE(group->data(0, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(group->flags() & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(group->isExpanded());
    EXPECT_FALSE(group->icon(0).isNull());

    const struct {
        const char* name;
        bool ticked;
        bool changeable;
        bool picture;
    } rows[] = {
        {"New", true, true, true},
        {"Older", true, true, true},
        {"Current", false, true, true},
        {"Broken", false, true, true},
        // Not worked out until it runs, as documentation trees are: offered like a new one.
        {"Unknown", true, true, false},
        {"Fixed", true, false, true},
        {"NotFixed", true, true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QTreeWidgetItem* item = page->row(handler(r.name));
        ASSERT_TRUE(item);
        EXPECT_EQ(r.ticked ? Qt::Checked : Qt::Unchecked, item->checkState(0));
        // A fixed row remains checkable, so its box and tick are still shown. It is the missing
        // enabled flag that stops the user from changing it.
        EXPECT_TRUE(item->flags() & Qt::ItemIsUserCheckable);
        EXPECT_EQ(r.changeable, bool(item->flags() & Qt::ItemIsEnabled));
        // A state without a picture of its own gets an empty one of the same
        // size, so that every row's text starts at the same place.
        const QSize size = qeltLoadPixmap("setup_uninstalled.png").size();
        ASSERT_FALSE(item->icon(0).isNull());
        const QImage shown = item->icon(0).pixmap(size).toImage();
        EXPECT_EQ(size, shown.size());
        // The icon is non-null for each row, so the pixels have to tell a real picture from an
        // empty one: an empty one has an alpha of 0 everywhere.
        bool anyPainted = false;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                anyPainted = anyPainted || qAlpha(shown.pixel(x, y)) != 0;
        EXPECT_EQ(r.picture, anyPainted);
    }
    // The ticked rows are New, Older, Unknown, Fixed and NotFixed. Fixed counts although the user
    // cannot change it.
    EXPECT_EQ(5, page->tickedCount());
}

TEST_F(ComponentPage, StatePictures)
{
    // Statuses 0 and 1 share one picture. For 6 and 7 the name is empty, which agrees with the
    // transparent icon of the Unknown row in the test above.
    const struct {
        int status;
        const char* picture;
    } cases[] = {
        {0, "setup_uninstalled.png"}, {1, "setup_uninstalled.png"}, {2, "setup_installing.png"},
        {3, "setup_pending.png"},     {4, "setup_ok.png"},          {5, "setup_fail.png"},
        {6, ""},                      {7, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.picture, TStpComponentPage::statePictureName(c.status)) << c.status;
}

TEST_F(ComponentPage, AnUntickedComponentIsNeitherRunNorChained)
{
    TStpComponentPage* page = createPage(component("Kept", "Tools", "<fake_page/>")
                                         + component("Dropped", "Tools", "<fake_page/>")
                                         + component("Quiet", "Tools", "<ui>quiet</ui>"));
    buildPage(*page);
    ASSERT_TRUE(page->prepare());
    page->row(handler("Dropped"))->setCheckState(0, Qt::Unchecked);
    // Handlers are looked at only after commit(), which carries the ticks over to their enabled
    // state.
    page->commit();
    EXPECT_TRUE(handler("Kept")->isEnabled());
    EXPECT_FALSE(handler("Dropped")->isEnabled());
    // Not offered, so not the page's to disable.
    EXPECT_TRUE(handler("Quiet")->isEnabled());

    page->requestNextPages();
    // Dropped has a page too, but it is left out because its handler is now disabled. Quiet stays
    // enabled and adds nothing, as it was given no page.
    EXPECT_EQ(QStringList({"Page_Kept", "StpListPage"}), page->nextPages());

    setupManager().start();
    // The journal follows handler order and includes Quiet, which had no row: leaving a component
    // off the list must not keep it from running.
    EXPECT_EQ(QStringList({"setup:Kept", "setup:Quiet"}), TStpFakeKind::journal());
}

TEST_F(ComponentPage, NextPagesAreTheChosenHandlersPagesThenTheListElseBrowse)
{
    const QStringList own = {"StpBrowsePage"};
    // With no handler pages the page's own list is returned as it is. With some, the own list is
    // dropped and the list page is put at the end.
    EXPECT_EQ(own, TStpComponentPage::nextPageChain({}, own));
    EXPECT_EQ(QStringList({"DocA", "DocB", "StpListPage"}), TStpComponentPage::nextPageChain({"DocA", "DocB"}, own));

    TStpComponentPage* page = createPage(component("Docs", "Docs", "<fake_page/>") + component("App", "Tools"));
    // Until requestNextPages() is called, the page still names its own successor, even though Docs
    // has a page to offer.
    EXPECT_EQ(QStringList({"StpBrowsePage"}), page->nextPages());
    buildPage(*page);
    page->requestNextPages();
    EXPECT_EQ(QStringList({"Page_Docs", "StpListPage"}), page->nextPages());
    // Going back and dropping the documentation brings the Browse page back.
    page->row(handler("Docs"))->setCheckState(0, Qt::Unchecked);
    // The order matters: commit() disables the handler first, so that requestNextPages() no longer
    // finds its page. The result is worked out afresh, and the earlier "Page_Docs" does not
    // linger.
    page->commit();
    page->requestNextPages();
    EXPECT_EQ(QStringList({"StpBrowsePage"}), page->nextPages());
    ASSERT_FALSE(action().pendingRequests().isEmpty());
    EXPECT_EQ(page, action().pendingRequests().front()->from);
}

TEST_F(ComponentPage, LeavingWithNextGoesToTheDocumentationPagesInsteadOfBrowse)
{
    for (bool documentation : {false, true}) {
        SCOPED_TRACE(documentation);
        TStpComponentPage* page =
            createPage(component("App", "Tools", documentation ? "<fake_page/>" : QString()));
        // Both ordinary successors are registered as real pages, because findNextPage() returns a
        // page object and not just a name. Browse is present in both passes, so reaching Page_App
        // shows that it was passed over and not merely absent.
        action().addPage(new TQeltPluginPage(&action(), "StpBrowsePage", "Browse"));
        action().addPage(new TQeltPluginPage(&action(), "StpListPage", "List"));
        buildPage(*page);
        ASSERT_TRUE(pluginManager().selectAction(&action()));
        ASSERT_TRUE(page->prepare());
        action().setPage(page);
        // Unlike the test above, this one does not call requestNextPages() itself. Leaving the
        // page through commit() and findNextPage() has to be enough to bring in the documentation
        // page.
        page->commit();
        const TQeltPluginPage* next = action().findNextPage();
        ASSERT_TRUE(next);
        EXPECT_EQ(documentation ? "Page_App" : "StpBrowsePage", next->objectName());
    }
}

TEST_F(ComponentPage, PrepareSkipsThePageWhenThereIsNothingToChoose)
{
    // The page is worth showing when at least one offered row is ticked or can be ticked. Status 4
    // makes a row start unticked and disabled="True" makes it fixed; either alone still shows the
    // page, but both together leave nothing to choose. A lone component without a group is not
    // enough to show it.
    const struct {
        const char* what;
        QString body;
        bool shows;
    } cases[] = {
        {"grouped components", component("A", "Tools"), true},
        {"no group anywhere", component("A", QString(), "<fake_page/>"), false},
        {"no configuration", QString(), false},
        {"every grouped component quiet or silent",
         component("A", "Tools", "<ui>quiet</ui>") + component("B", "Tools", "<ui>silent</ui>"), false},
        {"every row fixed and unticked",
         component("A", "Tools", "<fake_status>4</fake_status>", "disabled=\"True\""), false},
        {"a fixed row that is ticked", component("A", "Tools", QString(), "disabled=\"True\""), true},
        {"an unticked row the user can tick", component("A", "Tools", "<fake_status>4</fake_status>"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TStpComponentPage* page = createPage(c.body);
        // The spy starts after the page has been created, so it counts just the signal from
        // prepare(). That signal turns Next off whether or not the page is shown.
        QSignalSpy next(&pluginManager(), &TQeltPluginManager::nextEnableChange);
        EXPECT_EQ(c.shows, page->prepare());
        ASSERT_EQ(1, next.count());
        EXPECT_FALSE(next.at(0).at(0).toBool());
        // A skipped page still asks for what follows it, so that its
        // documentation pages are not lost.
        EXPECT_EQ(!c.shows, !action().pendingRequests().isEmpty());
        // The page names can be checked only where the component has a page of its own, as in the
        // case without groups. The other skipped cases are only checked for having a request at
        // all.
        if (!c.shows && c.body.contains("fake_page")) {
            EXPECT_EQ(QStringList({"Page_A", "StpListPage"}), action().pendingRequests().front()->pages);
        }
    }
}

TEST_F(ComponentPage, NextNeedsATickedRowAndBackIsDisabled)
{
    // Status 4 leaves B unticked, so A is the one row that keeps Next enabled at the start.
    TStpComponentPage* page = createPage(component("A", "Tools") + component("B", "Tools", "<fake_status>4</fake_status>"));
    buildPage(*page);
    QSignalSpy next(page, &TQeltPluginPage::enableNext);
    QSignalSpy back(page, &TQeltPluginPage::enableBack);
    QSignalSpy caption(&pluginManager(), &TQeltPluginManager::buttonCaption);
    page->showing();
    ASSERT_EQ(1, back.count());
    EXPECT_FALSE(back.at(0).at(0).toBool());
    ASSERT_EQ(1, caption.count());
    EXPECT_EQ(1, caption.at(0).at(0).toInt());
    EXPECT_EQ("Cancel", caption.at(0).at(1).toString());
    ASSERT_EQ(1, next.count());
    EXPECT_TRUE(next.takeFirst().at(0).toBool());

    // Changing a row is enough to send the signal, with no further call to the page. Unticking A
    // leaves 0 ticked rows and disables Next; ticking B brings the count back to 1, and it does
    // not matter that B began unticked.
    page->row(handler("A"))->setCheckState(0, Qt::Unchecked);
    ASSERT_EQ(1, next.count());
    EXPECT_FALSE(next.takeFirst().at(0).toBool());
    page->row(handler("B"))->setCheckState(0, Qt::Checked);
    ASSERT_EQ(1, next.count());
    EXPECT_TRUE(next.takeFirst().at(0).toBool());
}

TEST_F(ComponentPage, TextsComeFromTheChooserSectionOrTheirDefaults)
{
    // A missing chooser section selects the built-in texts. When the section is there, {product}
    // is replaced in both the heading and the message, so "Pick parts of {product}" becomes "Pick
    // parts of Demo".
    const struct {
        const char* what;
        QString chooser;
        QString heading;
        QString message;
    } cases[] = {
        {"defaults", QString(), "Please choose which components you would like Setup to install",
         "Choose components from the list above."},
        {"from setup.xml",
         "<chooser><heading>Pick parts of {product}</heading><message>Tick one for {product}.</message></chooser>",
         "Pick parts of Demo", "Tick one for Demo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TStpComponentPage* page = createPage("<product>Demo</product><version>2.1</version>" + c.chooser
                                             + component("A", "Tools"));
        // The title is ready before the widgets are built and does not depend on the chooser
        // section, so both cases expect the same one. The two labels can be read only from the
        // built frame.
        EXPECT_EQ("Please choose components for Demo 2.1", page->title());
        TQeltFrame* frame = &buildPage(*page);
        EXPECT_EQ(c.heading, frame->findChild<QLabel*>("fpHead")->text());
        EXPECT_EQ(c.message, frame->findChild<QLabel*>("methodMsg")->text());
    }
}

} // namespace
