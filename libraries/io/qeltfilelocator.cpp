#include "qeltfilelocator.h"

TQeltFileLocator::TQeltFileLocator(TQeltFileList* list, QObject* parent)
    : QObject(parent)
    , fList(list)
{
}

void TQeltFileLocator::found(TQeltFile*)
{
}
