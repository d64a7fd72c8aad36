#pragma once

// The values that every Windows installation has from the start and that the
// programs read without ever writing them. A new store receives them, so that
// a fresh machine answers as a Windows one does.

namespace qeltreg {

class Store;

// Writes the well-known values into a store that is being created; called
// inside the store's own set-up transaction.
void seedWindowsValues(Store& store);

} // namespace qeltreg
