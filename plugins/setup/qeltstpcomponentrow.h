#pragma once

#include "qeltstptypes.h"

#include <QString>

// One component row of the Component page, as the list shows it.
struct SStpComponentRow {
    TStpHandler* handler = nullptr;
    QString group; // "all" for a component without a group
    bool ticked = false; // offered for installation
    bool locked = false; // shown, but the user cannot change it
    STP::eStatus status = STP::eUnknown;
};
