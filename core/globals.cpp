/*
 * Keeps one process-wide Globals instance; resetting assigns a default-constructed value in place.
 */
#include "core/globals.h"

Globals& globals()
{
    static Globals instance;
    return instance;
}

void resetGlobals()
{
    globals() = Globals();
}
