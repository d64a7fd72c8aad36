// qeltmsi-check PACKAGE: reads with libmsi everything of a package that the
// Windows Installer stand-in reads (see PackageProbe) and exits with 0. A
// damaged package makes libmsi fail (exit 1) or crash (a signal); the
// stand-in runs this program where it cannot fork itself safely (it runs
// threads), so that neither happens in its caller.

#include "msipackageprobe.h"

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const int result = qeltmsi::PackageProbe::run(argv[1]);
    // Straight out: what libmsi leaves behind is the kernel's to free, and a
    // leak report of a sanitizer build must not turn into a verdict.
    _exit(result);
}
