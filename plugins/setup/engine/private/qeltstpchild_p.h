#pragma once

// Running an installer program as a child of setup, for the handler kinds
// that install by running one.
#include <QString>
#include <QStringList>

class QProcess;

// Starts installer, an absolute path, in its own directory with arguments
// and setup's environment; its input is the null device and its output is
// discarded. Started by that path, since the host's process layer would
// search PATH for a bare file name. Answers whether the child started.
bool stpStartInstaller(QProcess* process, const QString& installer, const QStringList& arguments);

// Waits for the child to end, processing pending events between waits of
// at most 100 ms for its end, so that the wizard stays responsive and Cancel
// arrives, and setup goes on as soon as the child has ended.
void stpWaitForChild(QProcess* process);
