/*
 * Holds the one current Workspace pointer in a function-local static, null until set.
 */
#include "workspace/workspace.h"

namespace {
Workspace*& current()
{
    static Workspace* frame = nullptr;
    return frame;
}
} // namespace

Workspace* workspace()
{
    return current();
}

void setWorkspace(Workspace* frame)
{
    current() = frame;
}
