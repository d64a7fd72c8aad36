#pragma once

// The start-up of the installer `setup`: creates the application object,
// chooses the user-interface language and installs its compiled-in
// catalogues, then runs the event loop. Answers the loop's result, 0 on every
// way the program ends.
int qeltInstallMain(int argc, char** argv);
