#include "qeltstpbrowsevalidator.h"

TStpBrowseValidator::~TStpBrowseValidator() = default;

bool TStpBrowseValidator::validate(const QString& path)
{
    Q_UNUSED(path);
    return true;
}
