#pragma once

#include "qeltpluginmanager.h"
#include "qeltpluginpage.h"

// Whether Back from the page shown now leads to another page of the task.
// The first page's entry is the home page, which the installer never shows:
// it would only start the task again and come back to the same page.
inline bool stpHasPageBefore(const TQeltPluginPage* page)
{
    const TQeltPluginManager* host = page ? page->manager() : nullptr;
    return host && !host->history().isEmpty() && host->history().last() != nullptr;
}
