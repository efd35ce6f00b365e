#pragma once

// Writes out what standard output still holds. Returns the exit status that tells whether
// everything written reached standard output: 0 when it did, 1 when any write failed, an earlier
// one too.
int lezar();
