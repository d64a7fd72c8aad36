#pragma once

// Makes sure the installer's own pictures and those of the setup plug-in are
// registered with the picture collections; calling it again changes nothing.
void qeltRegisterInstallPictures();
