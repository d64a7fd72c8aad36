// Next and Back through the manager with scripted pages, no widget.
#include "pluginfakes.h"

#include "qeltexception.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <map>

namespace {

// A page is written "name[marks][+extra]:next;pages": the mark "!" declines
// after asking for its next pages, "?" declines without asking, "*" is
// implicit; "+extra" names pages it asks for whenever it is prepared.
struct SNavigationCase {
    const char* name;
    QStringList pages; // of the action Install of the plug-in Setup
    QStringList otherPages; // of the action Tools of the plug-in Other
    const char* steps; // N Next, B Back, n Next and b Back that a receiver refuses
    const char* trail; // the current page after each step, "-" for none
    const char* history; // oldest first, "-" for the home page
    const char* pending; // Install's, newest first, "from:pages"
    const char* satisfied; // Install's, newest first, "from>to:pages"
    const char* logged = nullptr; // a message the log holds
};

QString nameOf(const TQeltPluginPage* page)
{
    return page ? page->objectName() : QStringLiteral("-");
}

QString describe(const QList<SQeltPluginPageRequest*>& requests)
{
    QStringList texts;
    for (const SQeltPluginPageRequest* request : requests) {
        QString text = nameOf(request->from);
        if (request->to)
            text += QLatin1Char('>') + nameOf(request->to);
        texts << text + QLatin1Char(':') + request->pages.join(QLatin1Char(';'));
    }
    return texts.join(QLatin1Char(' '));
}

class NavigationTest : public PluginTest {
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        createPlugins();
    }

    void rebuild()
    {
        fPages.clear();
        resetManager();
        createPlugins();
    }

    void createPlugins()
    {
        fSetup = new TQeltPlugin(fManager.get(), nullptr, "Setup");
        fInstall = new TScriptedAction(fSetup, "Install");
        fOther = new TQeltPlugin(fManager.get(), nullptr, "Other");
        fTools = new TScriptedAction(fOther, "Tools");
        QObject::connect(fManager.get(), &TQeltPluginManager::changing, fManager.get(),
                [this](TQeltPluginPage*, TQeltPluginPage*&, bool, bool& bCancel) { bCancel = fRefuse; },
                Qt::DirectConnection);
    }

    void addPages(TQeltPluginAction* action, const QStringList& written)
    {
        static const QRegularExpression form(QStringLiteral("^(\\w+)([!?*]*)(?:\\+([\\w.;]+))?(?::([\\w.;]*))?$"));
        ASSERT_TRUE(form.isValid());
        for (const QString& text : written) {
            const QRegularExpressionMatch match = form.match(text);
            ASSERT_TRUE(match.hasMatch()) << text.toStdString();
            auto* page = new TScriptedPage(action, match.captured(1), match.captured(4));
            const QString marks = match.captured(2);
            if (marks.contains(QLatin1Char('!')))
                page->answer = TScriptedPage::DeclinesAsking;
            if (marks.contains(QLatin1Char('?')))
                page->answer = TScriptedPage::DeclinesSilently;
            page->setImplicit(marks.contains(QLatin1Char('*')));
            page->alsoRequests = match.captured(3).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            action->addPage(page);
            fPages.push_back(page);
        }
    }

    bool step(char what)
    {
        fRefuse = (what == 'n' || what == 'b');
        const bool forward = (what == 'N' || what == 'n');
        return forward ? fManager->nextPage() : fManager->previousPage();
    }

    QString historyText() const
    {
        QStringList names;
        for (const TQeltPluginPage* page : fManager->history())
            names << nameOf(page);
        return names.join(QLatin1Char(' '));
    }

    TQeltPlugin* fSetup = nullptr;
    TScriptedAction* fInstall = nullptr;
    TQeltPlugin* fOther = nullptr;
    TScriptedAction* fTools = nullptr;
    std::vector<TScriptedPage*> fPages;
    bool fRefuse = false;
};

TEST_F(NavigationTest, NextAndBackFollowThePagesRequests)
{
    const SNavigationCase cases[] = {
        {"a chain", {"A:B", "B:C", "C"}, {}, "NNN", "A B C", "- A B", "", "B>C:C A>B:B"},
        {"a declining page is skipped", {"A:B;C", "B?", "C"}, {}, "NN", "A C", "- A", "", "A>C:B;C",
         "Page B will not show"},
        {"a declining page's own request is followed", {"A:B", "B!:D", "D"}, {}, "NN", "A D", "- A", "",
         "A>D:B B>D:D"},
        {"and waits behind the current page's names", {"A:B;C", "B!:D", "C", "D"}, {}, "NN", "A C", "- A", "B:D",
         "A>C:B;C"},
        {"back restores the request and drops it", {"A:B", "B"}, {}, "NNB", "A B A", "-", "", ""},
        {"next after back asks anew", {"A:B", "B"}, {}, "NNBN", "A B A B", "- A", "", "A>B:B"},
        {"an earlier page's request is tried after the current page's", {"Z+C:A", "A:B", "B?", "C"}, {}, "NNN",
         "Z A C", "- Z A", "", "A>C:B Z>C:C Z>A:A"},
        {"back makes an earlier page's request pending again", {"Z+C:A", "A:B", "B?", "C"}, {}, "NNNB", "Z A C A",
         "- Z", "Z:C", "Z>A:A"},
        {"and next takes it again", {"Z+C:A", "A:B", "B?", "C"}, {}, "NNNBN", "Z A C A C", "- Z A", "",
         "A>C:B Z>C:C Z>A:A"},
        {"back passes over an implicit page", {"A:P", "P*:Q", "Q"}, {}, "NNNB", "A P Q A", "-", "P:Q", "A>P:P"},
        {"a declining first page is not skipped", {"A?:B", "B"}, {}, "N", "-", "", "", "", "Could not find a new page"},
        {"a declining first page may ask for its next", {"A!:B", "B"}, {}, "N", "B", "-", "", "A>B:B"},
        {"a qualified name leads into another plug-in", {"A:Other.Tools.T"}, {"T"}, "NN", "A T", "- A", "",
         "A>T:Other.Tools.T"},
        {"and back returns to the first", {"A:Other.Tools.T"}, {"T"}, "NNB", "A T A", "-", "", ""},
        {"an action and page name in the same plug-in", {"A:Install.B", "B"}, {}, "NN", "A B", "- A", "",
         "A>B:Install.B"},
        {"an unknown plug-in names no page", {"A:Nosuch.Tools.X;B", "B"}, {}, "NN", "A B", "- A", "",
         "A>B:Nosuch.Tools.X;B", "ERROR Could not find plugin Nosuch.Tools.X in findPage"},
        {"an unknown action names no page", {"A:Setup.Nosuch.X;B", "B"}, {}, "NN", "A B", "- A", "",
         "A>B:Setup.Nosuch.X;B", "ERROR Could not find action Setup.Nosuch.X in findPage"},
        {"a cycle of declining pages ends the search", {"A:B", "B!:C", "C!:B"}, {}, "NN", "A A", "-", "", "",
         "ERROR Page search stopped after 100 requests: the pages decline and name each other"},
        {"a refused next changes nothing", {"A:B", "B"}, {}, "Nn", "A A", "-", "", ""},
        {"a refused next keeps an earlier page's request", {"Z+C:A", "A:B", "B?", "C"}, {}, "NNnN", "Z A A C",
         "- Z A", "", "A>C:B Z>C:C Z>A:A"},
        {"a refused back changes nothing", {"A:B", "B"}, {}, "NNb", "A B B", "- A", "", "A>B:B"},
        {"a refused back to the home page", {"A:B", "B"}, {}, "Nb", "A A", "-", "", ""},
        {"back from the first page reaches the home page", {"A:B", "B"}, {}, "NBB", "A - -", "", "", ""},
    };
    for (const SNavigationCase& c : cases) {
        SCOPED_TRACE(c.name);
        rebuild();
        addPages(fInstall, c.pages);
        addPages(fTools, c.otherPages);
        ASSERT_TRUE(fManager->selectAction(fInstall));
        QStringList trail;
        for (const char* s = c.steps; *s; ++s) {
            step(*s);
            trail << nameOf(fManager->currentPage());
            EXPECT_EQ(nullptr, QGuiApplication::overrideCursor()) << "the wait cursor is taken back";
        }
        EXPECT_EQ(QString(c.trail), trail.join(QLatin1Char(' ')));
        EXPECT_EQ(QString(c.history), historyText());
        EXPECT_EQ(QString(c.pending), describe(fInstall->pendingRequests()));
        EXPECT_EQ(QString(c.satisfied), describe(fInstall->satisfiedRequests()));
        if (c.logged) {
            EXPECT_TRUE(loggedMessages().contains(c.logged)) << loggedMessages().join("\n").toStdString();
        }
        for (const TScriptedPage* page : fPages) {
            if (page->prepared) {
                EXPECT_TRUE(page->sawWaitCursor) << page->objectName().toStdString();
            }
        }
    }
}

TEST_F(NavigationTest, NextIntoAnotherActionAnnouncesIt)
{
    addPages(fInstall, {"A:Other.Tools.T"});
    addPages(fTools, {"T"});
    fManager->selectAction(fInstall);
    std::vector<TQeltPluginAction*> announced;
    QObject::connect(fManager.get(), &TQeltPluginManager::changeAction, fManager.get(),
            [&](TQeltPluginAction* action) { announced.push_back(action); });
    fManager->nextPage();
    EXPECT_TRUE(announced.empty());
    fManager->nextPage();
    EXPECT_EQ(std::vector<TQeltPluginAction*>{fTools}, announced);
    EXPECT_EQ(fTools, fManager->currentAction());
    fManager->previousPage();
    EXPECT_EQ(fInstall, fManager->currentAction());
    EXPECT_EQ(1u, announced.size()) << "Back switches without announcing";
}

TEST_F(NavigationTest, EveryShownPageIsAnnouncedOnce)
{
    addPages(fInstall, {"A:B", "B"});
    fManager->selectAction(fInstall);
    QStringList shown;
    QObject::connect(fManager.get(), &TQeltPluginManager::changed, fManager.get(),
            [&](TQeltPluginPage* page) { shown << nameOf(page); });
    fManager->nextPage();
    fManager->nextPage();
    fManager->previousPage();
    fManager->previousPage();
    EXPECT_EQ(QStringList({"A", "B", "A", "-"}), shown);
}

TEST_F(NavigationTest, AReceiverMayChooseAnotherPage)
{
    addPages(fInstall, {"A:B", "B", "C"});
    fManager->selectAction(fInstall);
    fManager->nextPage();
    TQeltPluginPage* c = fInstall->findPage("C");
    QObject::connect(fManager.get(), &TQeltPluginManager::changing, fManager.get(),
            [&](TQeltPluginPage*, TQeltPluginPage*& to, bool, bool&) { to = c; }, Qt::DirectConnection);
    EXPECT_TRUE(fManager->nextPage());
    EXPECT_EQ(c, fManager->currentPage());
}

TEST_F(NavigationTest, NextWithoutCurrentActionOrPageDoesNothing)
{
    EXPECT_TRUE(fManager->nextPage());
    EXPECT_FALSE(fManager->previousPage());
    fManager->selectAction(fInstall);
    EXPECT_TRUE(fManager->nextPage()) << "an action without pages finds none";
    EXPECT_EQ(nullptr, fManager->currentPage());
    EXPECT_TRUE(fManager->history().isEmpty());
}

TEST_F(NavigationTest, JumpMovesToANamedPageAndKeepsTheTargetPending)
{
    addPages(fInstall, {"A:B", "B", "C"});
    fManager->selectAction(fInstall);
    fManager->nextPage();
    EXPECT_TRUE(fManager->jump("Setup.Install.C"));
    EXPECT_EQ("C", nameOf(fManager->currentPage()));
    EXPECT_EQ("- A", historyText());
    EXPECT_EQ("A:C", describe(fInstall->pendingRequests()));
}

TEST_F(NavigationTest, JumpToNothingAnswersFalse)
{
    addPages(fInstall, {"A:B", "B"});
    fManager->selectAction(fInstall);
    fManager->nextPage();
    for (const char* target : {"", "Nosuch.Install.B", "Setup.Nosuch.B", "Setup.Install.Nosuch", "Setup"}) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(fManager->jump(target));
        EXPECT_EQ("A", nameOf(fManager->currentPage()));
        EXPECT_TRUE(fInstall->pendingRequests().isEmpty());
    }
}

TEST_F(NavigationTest, ARefusedJumpTakesItsRequestBack)
{
    addPages(fInstall, {"A:B", "B"});
    fManager->selectAction(fInstall);
    fManager->nextPage();
    fRefuse = true;
    EXPECT_FALSE(fManager->jump("Setup.Install.B"));
    EXPECT_EQ("A", nameOf(fManager->currentPage()));
    EXPECT_TRUE(fInstall->pendingRequests().isEmpty());
}

TEST_F(NavigationTest, FindPageResolvesAcrossPlugins)
{
    addPages(fInstall, {"A"});
    addPages(fTools, {"T"});
    EXPECT_EQ(nullptr, fManager->findPage("Install.A")) << "no current action";
    EXPECT_EQ(nullptr, fManager->findPage("A"));
    EXPECT_EQ("T", nameOf(fManager->findPage("Other.Tools.T")));
    fManager->selectAction(fInstall);
    EXPECT_EQ("A", nameOf(fManager->findPage("A")));
    EXPECT_EQ("A", nameOf(fManager->findPage("Install.A")));
    EXPECT_EQ("A", nameOf(fManager->findPage("A.x.y.z"))) << "more than three parts: the first in the current action";
    EXPECT_EQ(nullptr, fManager->findPage("Other.Tools.Nosuch"));
    EXPECT_EQ(nullptr, fManager->findPage(""));
}

TEST_F(NavigationTest, FindPageThrowsForNamesThatNameNothing)
{
    fManager->selectAction(fInstall);
    struct SCase {
        const char* name;
        const char* message;
    };
    for (const SCase& c : {SCase{"Nosuch.Action.Page", "Could not find plugin Nosuch.Action.Page in findPage"},
                           SCase{"Other.Nosuch.Page", "Could not find action Other.Nosuch.Page in findPage"},
                           SCase{"Nosuch.Page", "Could not find action Nosuch.Page in findPage"}}) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        try {
            fManager->findPage(c.name);
            ADD_FAILURE() << "no exception";
        } catch (const TQeltException& exception) {
            EXPECT_STREQ(c.message, exception.message());
        }
        EXPECT_EQ(std::string(c.message) + "\n", testing::internal::GetCapturedStdout());
    }
}

} // namespace
