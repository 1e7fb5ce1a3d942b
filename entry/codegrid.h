#pragma once

class DataGrid;

// A grid of a code table lists codes beside long names: it has no caption strip, wraps each name
// over the lines it needs and never scrolls sideways.
void showWholeCodeTexts(DataGrid* grid);
