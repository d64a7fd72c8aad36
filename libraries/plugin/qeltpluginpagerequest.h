#pragma once

#include <QStringList>

class TQeltPluginPage;

// A page's wish for the pages that should follow it: the candidates are tried
// in order when the user moves forward. Pending while to is null; the pages
// are only compared, never reached through the record.
struct SQeltPluginPageRequest {
    QStringList pages;
    TQeltPluginPage* from = nullptr; // the page that asked; null when none was current
    TQeltPluginPage* to = nullptr; // the page the request led to
};
