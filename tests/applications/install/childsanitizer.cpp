// The test helper hands ctest the test environment as one list, and ctest
// keeps only its first variable, so these tests' processes run without the
// leak suppressions. The children started here create the GUI application,
// whose font library keeps allocations for the whole process; they inherit
// the suppressions from this process's environment.
#include <QByteArray>
#include <QtGlobal>

namespace {

struct SChildSuppressions {
    SChildSuppressions()
    {
        if (!qEnvironmentVariableIsSet("LSAN_OPTIONS"))
            qputenv("LSAN_OPTIONS", QByteArray("suppressions=" QELT_LSAN_SUPPRESSIONS ":print_suppressions=0"));
    }
} childSuppressions;

} // namespace
