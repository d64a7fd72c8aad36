#pragma once

#include <QString>

// What the home page knows of one task category path.
struct SQeltTaskCategory {
    int priority = 0;
    bool open = false;
    QString displayName;
};
