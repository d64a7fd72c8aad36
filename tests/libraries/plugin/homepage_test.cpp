// The home page's task list: which tasks are listed, open, selected and
// started, in which order and under which categories, and its notice.
#include "widgetfakes.h"

#include "qeltactionlistboxitem.h"
#include "qelthomepage.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTreeWidget>

namespace {

// A row is written with its text, "+" when open, "*" when selected and its
// children in parentheses.
QString describe(const QTreeWidgetItem* row)
{
    QString text = row->text(0);
    if (row->isExpanded())
        text += QLatin1Char('+');
    if (row->isSelected())
        text += QLatin1Char('*');
    QStringList children;
    for (int i = 0; i < row->childCount(); ++i)
        children << describe(row->child(i));
    if (!children.isEmpty())
        text += QStringLiteral("(%1)").arg(children.join(QLatin1Char(' ')));
    return text;
}

class HomePageTest : public WidgetTest {
protected:
    TQeltHomePage* homePage() const { return fWidget->homePage(); }
    void search() { homePage()->doFindTasks(); }

    QString listed() const
    {
        QStringList rows;
        const QTreeWidget* list = homePage()->taskList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << describe(list->topLevelItem(i));
        return rows.join(QLatin1Char(' '));
    }

    QTreeWidgetItem* topRow(int i) const { return homePage()->taskList()->topLevelItem(i); }
};

struct SPriorityCase {
    int priority;
    const char* listed;
    bool started;
};

TEST_F(HomePageTest, ThePriorityDecidesWhetherATaskIsListedOpenedAndStarted)
{
    const SPriorityCase cases[] = {
        {99, "", false},
        {100, "Cat(T)", false},
        {5000, "Cat(T)", false},
        {5001, "Cat+(T)", false},
        {49999, "Cat+(T)", false},
        {50000, "Cat+(T*)", true},
    };
    for (const SPriorityCase& c : cases) {
        SCOPED_TRACE(c.priority);
        rebuild();
        addTask("T", {"A"}, c.priority, "Cat");
        search();
        EXPECT_EQ(QString(c.listed), listed());
        EXPECT_EQ(c.started ? static_cast<TQeltPluginPage*>(page("A")) : homePage(), fWidget->visiblePage());
        // Only a home page still on screen can ask the host to show itself.
        EXPECT_EQ(!c.started, fHost->entries.contains("background(0)"));
    }
}

TEST_F(HomePageTest, OfTwoTasksOfTopPriorityOnlyTheFirstStarts)
{
    addTask("T1", {"A1"}, 50000, "Cat");
    addTask("T2", {"A2"}, 50000, "Cat");
    search();
    EXPECT_EQ("Cat+(T1* T2)", listed());
    EXPECT_EQ(page("A1"), fWidget->visiblePage());
    EXPECT_TRUE(loggedMessages().contains("Setting imperative action: T1"));
    EXPECT_FALSE(loggedMessages().contains("Setting imperative action: T2"));
}

TEST_F(HomePageTest, RowsFallInPriorityUnderTheirCategoryPaths)
{
    addTask("X", {"A"}, 200, "a/b");
    addTask("Y", {"B"}, 900, "a/b");
    addTask("Z", {"C"}, 500, "");
    addTask("W", {"D"}, 300, "c");
    TQeltPluginAction::setCategoryPriority("c", 10);
    search();
    EXPECT_EQ("Z c(W) (b(Y X))", listed()) << "the row of a is named by its display name, null unless set";
    EXPECT_EQ(3, homePage()->taskCount());
    EXPECT_TRUE(loggedMessages().contains("Task: Y ( 900 )"));
    EXPECT_FALSE(topRow(2)->icon(0).isNull()) << "a.png";
    EXPECT_FALSE(topRow(2)->child(0)->icon(0).isNull()) << "b.png";
    EXPECT_TRUE(topRow(1)->icon(0).isNull()) << "there is no c.png";
    EXPECT_EQ(TQeltActionListBoxItem::Type, topRow(0)->type());
}

TEST_F(HomePageTest, TheNoticeIsBoldRedOnWhite)
{
    struct SCase {
        QStringList notices;
        QString text;
        bool notice;
    };
    const QString introduction = "This tool will help you configure your Korvale software. Please select a task "
                                 "from the list below and click the button labeled 'Next' to begin.";
    const QList<SCase> cases = {
        {{}, introduction, false},
        {{"", ""}, introduction, false},
        {{"A", "", "B"}, "A B", true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        rebuild();
        int n = 0;
        for (const QString& notice : c.notices)
            new TNoticePlugin(fManager.get(), QByteArray::number(++n).constData(), notice);
        search();
        const QLabel* label = homePage()->noticeLabel();
        EXPECT_EQ(c.text, label->text());
        EXPECT_EQ(c.notice, label->font().bold());
        EXPECT_EQ(c.notice ? 6 : 0, label->indent());
        EXPECT_EQ(c.notice, label->autoFillBackground());
        const QPalette palette = label->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            EXPECT_EQ(c.notice, palette.color(group, QPalette::WindowText) == QColor(255, 0, 0)) << group;
            EXPECT_EQ(c.notice, palette.color(group, QPalette::Window) == QColor(255, 255, 255)) << group;
        }
    }
}

TEST_F(HomePageTest, TheProgressRangeGrowsWithTheTasksFound)
{
    for (int i = 0; i < 12; ++i)
        addTask(QStringLiteral("T%1").arg(i), {QStringLiteral("P%1").arg(i)});
    homePage()->findTasks();
    waitForTaskSearch();
    homePage()->findTasks();
    EXPECT_EQ((QStringList{"progRange(0,10)", "progRange(0,11)", "progRange(0,12)", "progRange(0,12)"}),
              fHost->only("progRange"));
}

TEST_F(HomePageTest, TheSearchRunsOnceTheShowIsOver)
{
    addTask("T", {"A"});
    fWidget->showHomePage();
    EXPECT_EQ(0, homePage()->taskCount());
    EXPECT_EQ(QStringList{"enableNext(0)"}, fHost->only("enableNext"));
    waitForTaskSearch();
    EXPECT_EQ(1, homePage()->taskCount());
    EXPECT_TRUE(fHost->entries.contains("background(0)"));
    EXPECT_TRUE(fHost->entries.contains("titleChange(Welcome to the Korvale Tabeko Wizard)"));
}

TEST_F(HomePageTest, SelectingARowSelectsItsTask)
{
    TScriptedAction* task = addTask("T", {"A"}, 1000, "Cat");
    search();
    QSignalSpy changed(homePage(), &TQeltHomePage::taskChanged);
    QTreeWidget* list = homePage()->taskList();
    fHost->entries.clear();

    list->setCurrentItem(topRow(0)->child(0));
    EXPECT_EQ(1, changed.size()) << "the selection is connected once";
    EXPECT_EQ(task, fManager->currentAction());
    EXPECT_EQ(task, homePage()->selectedAction());
    EXPECT_EQ(QStringList{"enableNext(1)"}, fHost->only("enableNext"));
    EXPECT_EQ("About T", homePage()->descriptionLabel()->text());

    list->setCurrentItem(topRow(0));
    EXPECT_EQ(nullptr, homePage()->selectedAction());
    EXPECT_EQ(nullptr, fManager->currentAction());
    EXPECT_EQ((QStringList{"enableNext(1)", "enableNext(0)"}), fHost->only("enableNext"));
    EXPECT_EQ("Please select a task", homePage()->descriptionLabel()->text());
}

} // namespace
