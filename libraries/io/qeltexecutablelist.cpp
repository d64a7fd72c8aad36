#include "qeltexecutablelist.h"

#include "qeltexecutable.h"

TQeltFile* TQeltExecutableList::add(const QString& path)
{
    auto* executable = new TQeltExecutable(path);
    if (insert(executable))
        return executable;
    delete executable;
    return nullptr;
}
