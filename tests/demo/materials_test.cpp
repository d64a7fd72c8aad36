#include "demotesttools.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>

using demotest::childTexts;
using demotest::Document;
using demotest::sourceFile;

namespace {

const QString kProductCode = QStringLiteral("{3AF29AFD-4B4E-47CA-9ADB-4F4CF100CE05}");

class DemoMaterialsTest : public IsolatedTest {};

int filesBelow(const QString& directory)
{
    int count = 0;
    QDirIterator it(directory, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

struct LicenceEntry {
    QString licenseFile, country, lcid;
};

// Reads a licence index as the Agreement page does: a line with "[" and "]"
// starts a section, and the three lines after it may each set one key.
QMap<QString, LicenceEntry> readLicenceIndex(const QString& path)
{
    QMap<QString, LicenceEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    QTextStream in(&file);
    QString section;
    int valueLines = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (valueLines == 0 && line.contains('[') && line.contains(']')) {
            section = QString(line).remove('[').remove(']');
            entries[section] = LicenceEntry();
            valueLines = 3;
            continue;
        }
        if (valueLines == 0)
            continue;
        --valueLines;
        LicenceEntry& entry = entries[section];
        for (const auto& [key, field] : {std::pair{"LicenseFile=", &LicenceEntry::licenseFile},
                                         std::pair{"Country=", &LicenceEntry::country},
                                         std::pair{"LCID=", &LicenceEntry::lcid}}) {
            if (line.contains(QLatin1String(key))) {
                entry.*field = QString(line).remove(QLatin1String(key)).trimmed();
                break;
            }
        }
    }
    return entries;
}

TEST_F(DemoMaterialsTest, SetupConfigurationNamesTheFourComponentsInOrder)
{
    Document document(sourceFile("setup.xml"));
    ASSERT_TRUE(document.parsed);
    TQeltXmlNode* setup = document.root.child("setup");
    ASSERT_TRUE(setup->isValid());

    EXPECT_EQ("Ostrel Taviq", setup->value("product"));
    EXPECT_EQ("5.2", setup->value("version"));
    EXPECT_EQ((QStringList{"msiruntime", "ostreltaviq", "taviqtools", "taviqdocs"}),
              [&] {
                  QStringList names;
                  for (TQeltXmlNodeIterator it = setup->begin("component"); it != setup->end(); ++it)
                      names.append(it.current()->attribute("name"));
                  return names;
              }());
    EXPECT_EQ((QStringList{"msiRuntime", "msi", "instexe", "tqdocsinstaller"}),
              childTexts(setup, "component", "handler"));
    // Only the package counts as a product, so a run after it is installed
    // finds everything up to date.
    EXPECT_EQ((QStringList{"system", "product", "support", "support"}), childTexts(setup, "component", "role"));
    EXPECT_EQ((QStringList{"runtime/instmsi", "OstrelTaviq.msi", "tools/taviqtools-setup", QString()}),
              childTexts(setup, "component", "installer"));
    EXPECT_EQ("short", setup->value("component(name=ostreltaviq).fail"));
}

TEST_F(DemoMaterialsTest, DocumentationComponentCountsTheFilesOfTheTree)
{
    Document document(sourceFile("setup.xml"));
    ASSERT_TRUE(document.parsed);
    TQeltXmlNode* docs = document.root.find("setup.component(name=taviqdocs)");
    ASSERT_TRUE(docs->isValid());
    EXPECT_EQ("Help", docs->value("srcdir"));
    EXPECT_EQ(filesBelow(sourceFile("docs")), docs->value("filecount").toInt());
    EXPECT_GE(docs->value("size").toInt(), 1);
    EXPECT_TRUE(QFileInfo::exists(sourceFile("docs/index.html")));
    EXPECT_TRUE(QFileInfo::exists(sourceFile("docs/images/tide-chart.png")));
}

TEST_F(DemoMaterialsTest, PayloadSectionNamesTheProductInformation)
{
    Document document(sourceFile("setup.xml"));
    ASSERT_TRUE(document.parsed);
    EXPECT_EQ("MID.txt", document.root.value("setup.payload.midfile"));
    EXPECT_FALSE(document.root.value("setup.payload.path").isEmpty());

    QFile file(sourceFile("MID.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_GE(lines.size(), 4);
    for (const QString& line : lines)
        EXPECT_GE(line.split(':', Qt::SkipEmptyParts).size(), 2) << line.toStdString();
    EXPECT_TRUE(lines.contains("Product code:" + kProductCode));
}

TEST_F(DemoMaterialsTest, LicenceIndexNamesTwoCountriesWhoseTextsExist)
{
    Document document(sourceFile("setup.xml"));
    ASSERT_TRUE(document.parsed);
    TQeltXmlNode* agreement = document.root.find("setup.agreement");
    ASSERT_TRUE(agreement->isValid());
    EXPECT_EQ("inifile", agreement->attribute("location"));
    EXPECT_FALSE(agreement->attribute("noscroll").isEmpty());
    const QString group = agreement->attribute("group");
    ASSERT_EQ("license", group);
    ASSERT_EQ("license/license.ini", agreement->value("path"));

    const QMap<QString, LicenceEntry> entries = readLicenceIndex(sourceFile("license/license.ini"));
    ASSERT_EQ(2, entries.size());
    QStringList countries;
    for (const LicenceEntry& entry : entries) {
        countries.append(entry.country);
        EXPECT_FALSE(entry.lcid.isEmpty());
        const QString file = QString(entry.licenseFile).replace(".rtf", ".htm");
        EXPECT_TRUE(QFileInfo::exists(sourceFile(group + "/" + file))) << file.toStdString();
    }
    EXPECT_EQ((QStringList{"Deutschland", "Other Countries"}), countries);
    // A user whose locale no entry lists gets the page's default entry, which
    // is the second one here.
    EXPECT_EQ("All Other Countries.htm", entries.value("002").licenseFile);
    EXPECT_TRUE(entries.value("002").lcid.contains("1033"));
    EXPECT_TRUE(entries.value("001").lcid.contains("1031"));
}

TEST_F(DemoMaterialsTest, RequirementsGiveThreePeaks)
{
    Document document(sourceFile("requirements.xml"));
    ASSERT_TRUE(document.parsed);
    TQeltXmlNode* requirements = document.root.take("requirements");
    ASSERT_TRUE(requirements->isValid());
    for (const char* path : {"storage.install.peak", "storage.system.peak", "storage.temp.peak"}) {
        bool isNumber = false;
        EXPECT_GT(requirements->value(path).toDouble(&isNumber), 0.0) << path;
        EXPECT_TRUE(isNumber) << path;
    }
    TQeltXmlNode::deleteTree(requirements);
}

TEST_F(DemoMaterialsTest, MenuHasInstallUninstallWebsiteAndExit)
{
    Document document(sourceFile("brisca.xml"));
    ASSERT_TRUE(document.parsed);
    TQeltXmlNode* menu = document.root.find("brisca.menu");
    ASSERT_TRUE(menu->isValid());
    QStringList actions;
    for (TQeltXmlNodeIterator it = menu->begin("menuitem"); it != menu->end(); ++it)
        actions.append(it.current()->child("action")->attribute("name"));
    EXPECT_EQ((QStringList{"setup", "uninstall", "url", "exit"}), actions);
    EXPECT_EQ((QStringList{"install", "uninstall", "website", "exit"}), childTexts(menu, "menuitem", "button.image"));
    EXPECT_EQ("setup.exe", menu->value("menuitem(name=install).action.command"));
    EXPECT_EQ("MsiExec.exe /X" + kProductCode, menu->value("menuitem(name=uninstall).action.command"));
    EXPECT_TRUE(menu->value("menuitem(name=website).action.url").startsWith("https://"));
}

TEST_F(DemoMaterialsTest, MenuPicturesFitTheMenuArea)
{
    Document document(sourceFile("brisca.xml"));
    ASSERT_TRUE(document.parsed);
    TQeltXmlNode* menu = document.root.find("brisca.menu");
    const QDir pictures(QStringLiteral(DEMO_PICTURES));
    const QImage background(pictures.filePath("background_en_us.png"));
    ASSERT_FALSE(background.isNull());

    const int x = menu->value("x").toInt(), y = menu->value("y").toInt();
    const int width = menu->value("width").toInt(), height = menu->value("height").toInt();
    const int spacing = menu->value("spacing").toInt();
    int stack = -spacing;
    for (const QString& image : childTexts(menu, "menuitem", "button.image")) {
        const QImage plain(pictures.filePath(image + "_en_us.png"));
        ASSERT_FALSE(plain.isNull()) << image.toStdString();
        EXPECT_TRUE(plain.hasAlphaChannel());
        for (const char* look : {"_01", "_02", "_03"}) {
            const QImage state(pictures.filePath(image + "_en_us" + look + ".png"));
            ASSERT_FALSE(state.isNull()) << image.toStdString() << look;
            EXPECT_EQ(plain.size(), state.size()) << image.toStdString() << look;
        }
        EXPECT_LE(plain.width(), width);
        stack += plain.height() + spacing;
    }
    const int top = y + (height - stack) / 2;
    EXPECT_GE(top, 0);
    EXPECT_LE(top + stack, background.height());
    EXPECT_LE(x + width, background.width());
}

} // namespace
