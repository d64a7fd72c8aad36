#pragma once

#include <QString>

class QFileDialog;

// The file dialogs of the setup pages run through one replaceable function,
// so that tests can answer them without a user.
using TStpFileDialogRunner = QString (*)(QFileDialog& dialog);

// Runs dialog modally: the first selected file when it is accepted, else a null text.
QString stpRunFileDialog(QFileDialog& dialog);
// Replaces the function that runs the dialogs; null restores the modal run.
void stpSetFileDialogRunner(TStpFileDialogRunner runner);
