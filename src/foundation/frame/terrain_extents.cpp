/*
 * Holds the one shared terrain-extent record and can reset every field to zero.
 */
#include "foundation/frame/terrain_extents.h"

Trn001 trn001;

void reset_trn001() { trn001 = Trn001{}; }
