#include "setuppagetest.h"
