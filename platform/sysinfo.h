#pragma once

#include <functional>

// Screen size in pixels and memory size in megabytes, as the start-up checks read them.
// Tests replace the source.
namespace SysInfo {
int screenWidth();
int screenHeight();
int memoryMB();
struct Figures
{
    int width, height, memoryMB;
};
void setOverride(std::function<Figures()> source); // empty function restores the real figures
} // namespace SysInfo
