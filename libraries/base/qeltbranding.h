#pragma once

#include <QString>

// The installation's branding tag, the short product-division word that
// selects branded pictures: the symbol or setting "brand", else the tag
// remembered for the application directory, else the first match of the
// directory's path or of the names of its entries. A tag found is remembered
// for the directory and kept for the process; empty when nothing matched (the
// search is then repeated at the next call) or when the application directory
// is not known yet (logged as an error).
QString qeltBrandingTag();
