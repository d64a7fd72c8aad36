// The main of every test program: isolates the process environment before
// anything of the toolkit starts, creates the application object the test
// program asked for, and runs the tests.
#include "qelttestenvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <memory>

namespace {

// A fixed system locale, so that tests do not depend on the machine's.
void fixLocale()
{
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANGUAGE");
    ::setenv("LANG", "en_US.UTF-8", 1);
}

QString makeProcessRoot()
{
    QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/qelt-test-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {};
    return QFile::decodeName(pattern);
}

} // namespace

// Sanitizer settings of every test program, built in so that they hold however
// the program is started.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// Allocations that system libraries keep for the whole process, and the few
// blocks libmsi loses whenever it writes a database (the stand-in's package cache).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libglib-2.0\nleak:libdbus-1\nleak:libmsi.so\n";
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Programs started by the tests inherit the same leak suppressions.
    ::setenv("LSAN_OPTIONS", "suppressions=" QELT_LSAN_SUPPRESSIONS ":print_suppressions=0", 0);

    QString root;
    if (!qelttest::isChildRun()) {
        fixLocale();
        root = makeProcessRoot();
        if (root.isEmpty())
            return 2;
        qelttest::isolateEnvironment(root + "/process");
        ::setenv("QELT_TEST_ROOT", QFile::encodeName(root).constData(), 1);
    }

    std::unique_ptr<QCoreApplication> application;
#if defined(QELT_TEST_APP_GUI)
    application = std::make_unique<QApplication>(argc, argv);
#elif defined(QELT_TEST_APP_CORE)
    application = std::make_unique<QCoreApplication>(argc, argv);
#endif

    const int result = RUN_ALL_TESTS();
    application.reset();
    if (!root.isEmpty())
        QDir(root).removeRecursively();
    return result;
}
