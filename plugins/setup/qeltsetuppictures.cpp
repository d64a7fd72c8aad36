#include "qeltsetuppictures.h"

#include <QtGlobal>

void qeltRegisterSetupPictures()
{
    Q_INIT_RESOURCE(setuppictures);
}
