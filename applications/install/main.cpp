#include "qeltinstallmain.h"

int main(int argc, char** argv)
{
    return qeltInstallMain(argc, argv);
}
