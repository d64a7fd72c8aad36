#include "setuptest.h"

#include "qeltlocale.h"
#include "qeltregkey.h"
#include "qeltresourcemonitor.h"
#include "qeltstprequirementspage.h"
#include "qeltxmlnode.h"
#include "volumes.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <cstdlib>

namespace {

constexpr double GiB = 1024.0 * 1024.0 * 1024.0;

struct SBoxCall {
    int count = 0;
    QWidget* parent = nullptr;
    QString caption;
    QString text;
    bool sawArrowCursor = false;
};

SBoxCall& boxCall()
{
    static SBoxCall call;
    return call;
}

void recordBox(QWidget* parent, const QString& caption, const QString& text)
{
    SBoxCall& call = boxCall();
    ++call.count;
    call.parent = parent;
    call.caption = caption;
    call.text = text;
    const QCursor* cursor = QGuiApplication::overrideCursor();
    call.sawArrowCursor = cursor && cursor->shape() == Qt::ArrowCursor;
}

QString requirementsXml(double install, double system, double temp, const QString& more = QString())
{
    return QStringLiteral("<requirements><storage><install><peak>%1</peak></install>"
                          "<system><peak>%2</peak></system><temp><peak>%3</peak></temp></storage>%4</requirements>")
        .arg(install, 0, 'f', 0)
        .arg(system, 0, 'f', 0)
        .arg(temp, 0, 'f', 0)
        .arg(more);
}

const QString kProduct = QStringLiteral("<product>Tabeko</product><version>5</version><variant>Pro</variant>");

class RequirementsPage : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        TStpRequirementsPage::setMessageBoxHook(&recordBox);
        boxCall() = SBoxCall();
    }
    void TearDown() override
    {
        TStpRequirementsPage::setMessageBoxHook(nullptr);
        SetupTest::TearDown();
        qeltClearFakeVolumes();
        ::unsetenv("QELT_REGISTRY_READONLY");
    }

    // The system volume "/" and, when temp is given, the test's own folder
    // (which holds the temporary directory) as a volume of its own.
    void fakeVolumes(double systemFree, double tempFree = -1, double size = 100 * GiB)
    {
        QList<SQeltFakeVolume> volumes{{QStringLiteral("/"), quint64(systemFree), quint64(size), true}};
        if (tempFree >= 0)
            volumes.append({tempPath(), quint64(tempFree), quint64(size), true});
        qeltSetFakeVolumes(volumes);
    }

    TStpRequirementsPage* page()
    {
        if (!fPage)
            fPage = new TStpRequirementsPage(&action());
        return fPage;
    }

    QList<QWidget*> rows() const
    {
        return fPage->frame()->findChildren<QWidget*>(QStringLiteral("volumeRow"));
    }
    QString label(const char* name) const
    {
        return fPage->frame()->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    void expectSetupXmlRequirementsWith(const QString& customText)
    {
        fakeVolumes(10 * GiB);
        createTask();
        publishMonitors();
        publishPayload(writePayload({"--custom-text", customText}));
        loadSetup(requirementsXml(7, 0, 0), "program");
        page()->prepare();
        ASSERT_NE(nullptr, page()->requirements());
        EXPECT_EQ("7", page()->requirements()->value("storage.install.peak"));
        EXPECT_EQ(setupManager().configRoot(), page()->requirements()->parent());
    }

    TStpRequirementsPage* fPage = nullptr;
};

TEST_F(RequirementsPage, NeedsAreAllocatedOverTheVolumesInOrder)
{
    using SVolume = TStpRequirementsPage::SVolumeSpace;
    using SNeeds = TStpRequirementsPage::SSpaceNeeds;
    const struct {
        const char* what;
        QList<SVolume> volumes;
        QString systemRoot;
        QString tempRoot;
        SNeeds needs;
        SNeeds left;
        QList<bool> shortVolumes;
    } cases[] = {
        {"system first, then the temporary need fails on the same volume",
         {{"/", 2.5 * GiB, 10 * GiB}}, "/", "/", {0, 2 * GiB, 1 * GiB}, {0, 0, 1 * GiB}, {true}},
        {"an install need that no volume holds marks none short",
         {{"/", 1 * GiB, 100 * GiB}, {"/data", 4 * GiB, 10 * GiB}}, "/", "/", {5 * GiB, 0, 0}, {5 * GiB, 0, 0},
         {false, false}},
        {"the install need goes to the first volume that holds it",
         {{"/", 1 * GiB, 100 * GiB}, {"/data", 6 * GiB, 10 * GiB}}, "/", "/", {5 * GiB, 0, 0}, {0, 0, 0},
         {false, false}},
        {"the install need must fit in the volume's size too",
         {{"/", 6 * GiB, 4 * GiB}}, "/", "/", {5 * GiB, 0, 0}, {5 * GiB, 0, 0}, {false}},
        {"the install need takes what the system need left",
         {{"/", 3 * GiB, 10 * GiB}}, "/", "/", {2 * GiB, 2 * GiB, 0}, {2 * GiB, 0, 0}, {false}},
        {"free space equal to the need fits",
         {{"/", 2 * GiB, 10 * GiB}}, "/", "/tmp", {0, 2 * GiB, 0}, {0, 0, 0}, {false}},
        {"the temporary need only on its own volume",
         {{"/", 1 * GiB, 10 * GiB}, {"/tmp", 3 * GiB, 10 * GiB}}, "/", "/tmp", {0, 1 * GiB, 2 * GiB}, {0, 0, 0},
         {false, false}},
        {"a short temporary volume is marked, the system one is not",
         {{"/", 1 * GiB, 10 * GiB}, {"/tmp", 1 * GiB, 10 * GiB}}, "/", "/tmp", {0, 1 * GiB, 2 * GiB},
         {0, 0, 2 * GiB}, {false, true}},
        {"an empty root matches every volume, marking the small ones",
         {{"/", 1 * GiB, 10 * GiB}, {"/data", 3 * GiB, 10 * GiB}}, "", "/", {0, 2 * GiB, 0}, {0, 0, 0},
         {true, false}},
        {"no needs: nothing to take",
         {{"/", 0, 0}}, "/", "/", {0, 0, 0}, {0, 0, 0}, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SNeeds needs = c.needs;
        EXPECT_EQ(c.shortVolumes, TStpRequirementsPage::allocateNeeds(c.volumes, c.systemRoot, c.tempRoot, needs));
        EXPECT_EQ(c.left.install, needs.install);
        EXPECT_EQ(c.left.system, needs.system);
        EXPECT_EQ(c.left.temp, needs.temp);
    }
}

TEST_F(RequirementsPage, TheRightsTextFollowsTheLocale)
{
    const QString english = QStringLiteral("You must have administrator privileges to install this software.");
    const struct {
        const char* locale;
        QString text;
    } cases[] = {
        {"de_AT", QString::fromUtf8("Sie benötigen Administratorrechte, um diese Software installieren zu können.")},
        {"zh_HK", english},
        {"zh_TW", QString::fromUtf8("要安裝此程式，您必須具有管理員權限。")},
        {"ja_JP", QString::fromUtf8("このソフトウェアをインストールするには、管理者権限が必要です。")},
        {"ja", english},
        {"fr_CA", QString::fromUtf8("Vous devez disposer de privilèges d'administrateur pour installer ce logiciel.")},
        {"ko_KR", QString::fromUtf8("이 소프트웨어를 설치하려면 관리자 권한이 있어야 합니다.")},
        {"C", english},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, TStpRequirementsPage::rightsText(c.locale)) << c.locale;
}

TEST_F(RequirementsPage, RowsAreTitledByTheirVolume)
{
    EXPECT_EQ("System & Temporary (/)", TStpRequirementsPage::volumeTitle("/", "/", "/"));
    EXPECT_EQ("System (/)", TStpRequirementsPage::volumeTitle("/", "/", "/tmp"));
    EXPECT_EQ("Temporary (/tmp)", TStpRequirementsPage::volumeTitle("/tmp", "/", "/tmp"));
    EXPECT_EQ("/data", TStpRequirementsPage::volumeTitle("/data", "/", "/tmp"));
}

TEST_F(RequirementsPage, WithoutRequirementsThePageSkipsItselfAndPassesItsNextPagesOn)
{
    fakeVolumes(10 * GiB);
    createTask();
    publishMonitors();
    EXPECT_FALSE(page()->prepare());
    EXPECT_EQ(nullptr, page()->requirements());
    ASSERT_EQ(1, action().pendingRequests().size());
    EXPECT_EQ(QStringList{"StpComponentPage"}, action().pendingRequests().front()->pages);
    EXPECT_EQ(0, boxCall().count);
}

TEST_F(RequirementsPage, MetRequirementsSkipThePage)
{
    fakeVolumes(10 * GiB);
    createTask();
    publishMonitors();
    loadSetup(kProduct + requirementsXml(0, 0, 0), "program");
    EXPECT_FALSE(page()->prepare());
    EXPECT_NE(nullptr, page()->requirements());
    EXPECT_EQ(1, action().pendingRequests().size());
}

TEST_F(RequirementsPage, CustomDataComesBeforeSetupXmlAndTheHeadingStillFromSetupXml)
{
    fakeVolumes(900, 800);
    const QString archive = writePayload({"--custom-text", requirementsXml(1000, 0, 0)});
    createTask();
    publishMonitors();
    publishPayload(archive);
    loadSetup(kProduct + requirementsXml(0, 0, 0, "<heading>{product} {version} {variant} needs room:</heading>"), "program");
    // setup.xml asks for nothing; the custom data's 1000 bytes are not free on any volume.
    EXPECT_TRUE(page()->prepare());
    EXPECT_EQ("1000", page()->requirements()->value("storage.install.peak"));
    EXPECT_EQ("1000 bytes", page()->lookupString("install_peak"));

    showPage(*page());
    EXPECT_EQ("Tabeko 5 Pro needs room:", label("fpHead"));
    EXPECT_TRUE(label("methodMsg").startsWith("\n1000 bytes of disk space are required for installation of the software"));
    EXPECT_FALSE(label("methodMsg").contains("system volume"));
}

TEST_F(RequirementsPage, CustomDataThatIsNotXmlLeavesSetupXmlInForce)
{
    expectSetupXmlRequirementsWith(QStringLiteral("not xml at all"));
}

TEST_F(RequirementsPage, CustomDataWithAnotherTopElementLeavesSetupXmlInForce)
{
    expectSetupXmlRequirementsWith(QStringLiteral("<other><requirements/></other>"));
}

TEST_F(RequirementsPage, ASharedVolumeShortOfTheTemporaryNeedIsMarkedAndNamed)
{
    qeltSetFakeVolumes({{QStringLiteral("/"), quint64(2.5 * GiB), quint64(10 * GiB), true},
                        {path("data"), quint64(50 * GiB), quint64(100 * GiB), true}});
    createTask();
    publishMonitors();
    loadSetup(kProduct + requirementsXml(0, 2 * GiB, 1 * GiB), "program");
    EXPECT_TRUE(page()->prepare());
    showPage(*page());

    const QList<QWidget*> volumeRows = rows();
    ASSERT_EQ(2, volumeRows.size());
    EXPECT_FALSE(volumeRows[0]->isHidden());
    EXPECT_TRUE(volumeRows[1]->isHidden());
    EXPECT_EQ("System & Temporary (/)", volumeRows[0]->findChild<QLabel*>("title")->text());
    EXPECT_EQ(path("data"), volumeRows[1]->findChild<QLabel*>("title")->text());
    const QLabel* freeSpace = volumeRows[0]->findChild<QLabel*>("freeSpace");
    EXPECT_EQ(QColor("#FF0000"), freeSpace->palette().color(QPalette::WindowText));
    EXPECT_EQ("2 gigabytes free", freeSpace->text());
    EXPECT_EQ(75, volumeRows[0]->findChild<QProgressBar*>("bar")->value());

    EXPECT_EQ("Tabeko 5 Pro cannot be installed at this time because the following resources on this computer are "
              "not sufficient:",
              label("fpHead").simplified());
    const QString message = label("methodMsg");
    EXPECT_TRUE(message.startsWith("\n1024 megabytes of disk space are required on the temporary volume ( / ) \n\nIf you free"));
    EXPECT_FALSE(message.contains("system volume"));
    EXPECT_EQ("2 gigabytes", page()->readSetting("system_peak"));
    // Exactly 1024 megabytes stay in megabytes.
    EXPECT_EQ("1024 megabytes", page()->readSetting("temp_peak"));
    EXPECT_EQ("/", page()->readSetting("system_volume_path"));
    EXPECT_EQ("/", page()->readSetting("temp_volume_path"));
}

TEST_F(RequirementsPage, FreeingSpaceWhileShownMeetsTheRequirementsAndLeavingStopsTheChecks)
{
    fakeVolumes(1 * GiB, 1 * GiB);
    createTask();
    publishMonitors();
    loadSetup(kProduct + requirementsXml(0, 0, 2 * GiB), "program");
    EXPECT_TRUE(page()->prepare());
    // Ticks come faster than once a second, so that the test need not wait long.
    TQeltResourceMonitor::setInterval(20);
    showPage(*page());
    ASSERT_FALSE(rows()[1]->isHidden());
    EXPECT_EQ("Temporary (" + tempPath() + ")", rows()[1]->findChild<QLabel*>("title")->text());

    fakeVolumes(1 * GiB, 3 * GiB);
    EXPECT_TRUE(QTest::qWaitFor([&] { return label("methodMsg").isEmpty(); }, 10000));
    EXPECT_EQ("The system meets the requirements for installing Tabeko 5 Pro.", label("fpHead"));
    for (QWidget* row : rows())
        EXPECT_TRUE(row->isHidden());

    page()->hiding();
    fakeVolumes(1 * GiB, 1 * GiB);
    QTest::qWait(200);
    EXPECT_EQ("The system meets the requirements for installing Tabeko 5 Pro.", label("fpHead"));
}

TEST_F(RequirementsPage, ShownAsksForTheWindow)
{
    fakeVolumes(10 * GiB);
    createTask();
    publishMonitors();
    int background = -1;
    QObject::connect(page(), &TQeltPluginPage::background, [&](bool enable) { background = enable; });
    EXPECT_TRUE(page()->shown());
    EXPECT_EQ(0, background);
}

TEST_F(RequirementsPage, TheTitleIsFilledFromTheConfiguration)
{
    fakeVolumes(10 * GiB);
    createTask();
    publishMonitors();
    loadSetup(kProduct, "program");
    EXPECT_EQ("System Requirements for Tabeko 5 Pro", page()->title());
}

TEST_F(RequirementsPage, RightsAllowedLeaveNoKeyBehind)
{
    fakeVolumes(10 * GiB);
    createTask();
    publishMonitors();
    EXPECT_FALSE(page()->prepare());
    EXPECT_EQ(0, boxCall().count);
    EXPECT_FALSE(TStpRequirementsPage::rightsRefused());
    TRegKey probe(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Korvale\\qvkfw"), KEY_READ);
    ASSERT_EQ(ERROR_SUCCESS, probe.open());
    EXPECT_EQ(0, probe.subKeyCount());
}

TEST_F(RequirementsPage, RightsDeniedShowTheLocalisedTextAndEndSetupWithAnErrorCode)
{
    fakeVolumes(10 * GiB);
    createTask();
    publishMonitors();
    loadSetup(requirementsXml(0, 0, 0), "program");
    ::setenv("QELT_REGISTRY_READONLY", "HKEY_LOCAL_MACHINE", 1);
    qeltSetLocale(QStringLiteral("de_AT"));
    EXPECT_FALSE(TStpRequirementsPage::checkRights());

    EXPECT_FALSE(page()->prepare());
    EXPECT_EQ(1, boxCall().count);
    EXPECT_EQ("Install", boxCall().caption);
    EXPECT_EQ(QString::fromUtf8("Sie benötigen Administratorrechte, um diese Software installieren zu können."),
              boxCall().text);
    EXPECT_EQ(nullptr, boxCall().parent);
    EXPECT_TRUE(boxCall().sawArrowCursor);
    EXPECT_EQ(nullptr, QGuiApplication::overrideCursor());
    // No next page is asked for, so the navigation prepares no other page.
    EXPECT_TRUE(action().pendingRequests().isEmpty());
    EXPECT_TRUE(TStpRequirementsPage::rightsRefused());
    EXPECT_EQ(TStpRequirementsPage::kRightsExitCode, QCoreApplication::exec());
    qeltSetLocale(QString());
}

} // namespace
