#include "qeltbriscamain.h"

int main(int argc, char** argv)
{
    return qeltBriscaEntry(argc, argv);
}
