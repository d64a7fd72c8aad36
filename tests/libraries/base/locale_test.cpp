#include "qeltglobals.h"
#include "qeltlocale.h"
#include "qeltsettings.h"
#include "qelttestenvironment.h"

namespace {

// The process's environment (given to a fresh child), the symbol and the
// setting LANG before the first call, and the code that qeltLocale answers.
struct SLocaleCase {
    const char* name;
    QStringList environment;
    const char* symbol;
    const char* setting;
    const char* expected;
};

void PrintTo(const SLocaleCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<SLocaleCase> localeCases()
{
    return {
        {"SymbolComesFirst", {"LANG=fr_FR.UTF-8"}, "de_DE", "it_IT", "de_DE"},
        {"SettingComesBeforeTheEnvironment", {"LANG=fr_FR.UTF-8"}, nullptr, "it_IT", "it_IT"},
        {"EnvironmentWithCodeset", {"LANG=de_DE.UTF-8"}, nullptr, nullptr, "de_DE"},
        {"CodesetAndModifierAreDropped", {"LANG=de_DE.ISO-8859-15@euro"}, nullptr, nullptr, "de_DE"},
        {"ModifierIsDropped", {"LANG=sr_RS@latin"}, nullptr, nullptr, "sr_RS"},
        {"PlainLanguage", {"LANG=ja"}, nullptr, nullptr, "ja"},
        {"PosixLocaleCountsAsAbsent", {"LANG=C", "LC_ALL=fr_FR.UTF-8"}, nullptr, nullptr, "fr_FR"},
        {"PosixNameCountsAsAbsent", {"LANG=POSIX", "LC_ALL=ko_KR.UTF-8"}, nullptr, nullptr, "ko_KR"},
        {"CSymbolIsKept", {"LANG=es_ES.UTF-8"}, "C", "it_IT", "C"},
        {"PosixSettingIsKept", {"LANG=es_ES.UTF-8"}, nullptr, "POSIX", "POSIX"},
        {"CSettingWithCodesetIsKept", {"LANG=es_ES.UTF-8"}, nullptr, "C.UTF-8", "C"},
        {"ToolkitWhenNoLangAnywhere", {"LANG=", "LC_ALL=es_ES.UTF-8"}, nullptr, nullptr, "es_ES"},
        {"NothingUsableAnywhereGivesC", {"LANG=C.UTF-8", "LC_ALL="}, nullptr, nullptr, "C"},
        {"HostileEnvironmentIsRejected", {"LANG=de_DE/../../etc", "LC_ALL=it_IT.UTF-8"}, nullptr, nullptr, "it_IT"},
        {"HostileSymbolIsRejected", {"LANG=fr_FR.UTF-8"}, "de_DE/../x", nullptr, "fr_FR"},
        {"HostileSettingIsRejected", {"LANG=fr_FR.UTF-8"}, nullptr, "de DE;x", "fr_FR"},
        {"EmptySymbolFallsThrough", {"LANG=fr_FR.UTF-8"}, "", "it_IT", "fr_FR"},
    };
}

class LocaleSourceTest : public IsolatedTest, public ::testing::WithParamInterface<SLocaleCase> {};

TEST_P(LocaleSourceTest, TheFirstUsableSourceGivesTheCode)
{
    const SLocaleCase& c = GetParam();
    if (!qelttest::isChildRun()) {
        if (c.setting)
            qeltWriteSetting("LANG", c.setting, true);
        EXPECT_EQ(0, qelttest::runCurrentTestInChild(c.environment));
        return;
    }
    if (c.symbol)
        qeltSetString("LANG", c.symbol, false);
    EXPECT_EQ(c.expected, qeltLocale());
}

INSTANTIATE_TEST_SUITE_P(Sources, LocaleSourceTest, ::testing::ValuesIn(localeCases()),
                         [](const ::testing::TestParamInfo<SLocaleCase>& info) { return std::string(info.param.name); });

class LocaleTest : public IsolatedTest {};

TEST_F(LocaleTest, TheCodeIsKeptAfterTheFirstCall)
{
    if (!qelttest::isChildRun()) {
        EXPECT_EQ(0, qelttest::runCurrentTestInChild({"LANG=fr_FR.UTF-8"}));
        return;
    }
    EXPECT_EQ("fr_FR", qeltLocale());
    qeltSetString("LANG", "de_DE", true);
    qputenv("LANG", "it_IT");
    EXPECT_EQ("fr_FR", qeltLocale());
}

TEST_F(LocaleTest, SettingTheCodeReplacesItAndEmptyComputesItAgain)
{
    if (!qelttest::isChildRun()) {
        EXPECT_EQ(0, qelttest::runCurrentTestInChild({"LANG=", "LC_ALL=es_ES.UTF-8"}));
        return;
    }
    EXPECT_EQ("es_ES", qeltLocale());
    qeltSetLocale("ko_KR");
    EXPECT_EQ("ko_KR", qeltLocale());
    qeltSetLocale("de_DE.UTF-8");
    EXPECT_EQ("de_DE", qeltLocale());
    qeltSetLocale("C");
    EXPECT_EQ("C", qeltLocale());
    qeltSetLocale("");
    EXPECT_EQ("es_ES", qeltLocale());

    qeltSetString("LANG", "it_IT", false);
    qeltSetLocale("../../evil");
    EXPECT_EQ("it_IT", qeltLocale()) << "an unusable code computes the code again";
}

} // namespace
