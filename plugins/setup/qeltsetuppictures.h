#pragma once

// Makes sure the setup plug-in's pictures are registered with the picture
// collections; calling it again changes nothing. Nothing is decoded here.
void qeltRegisterSetupPictures();
