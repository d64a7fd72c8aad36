#include "qeltstpfiledialog.h"

#include <QFileDialog>

namespace {

QString runModally(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList selected = dialog.selectedFiles();
    return selected.isEmpty() ? QString() : selected.first();
}

TStpFileDialogRunner& runner()
{
    static TStpFileDialogRunner current = &runModally;
    return current;
}

} // namespace

QString stpRunFileDialog(QFileDialog& dialog)
{
    return runner()(dialog);
}

void stpSetFileDialogRunner(TStpFileDialogRunner replacement)
{
    runner() = replacement ? replacement : &runModally;
}
