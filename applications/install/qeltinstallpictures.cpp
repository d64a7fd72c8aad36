#include "qeltinstallpictures.h"

#include "qeltsetuppictures.h"

#include <QtGlobal>

void qeltRegisterInstallPictures()
{
    Q_INIT_RESOURCE(installpictures);
    qeltRegisterSetupPictures();
}
