#pragma once

#include <QString>

#include <functional>

class QKeyEvent;
class QWidget;

// F4 or Alt+Down: the keys that open what a box drops down or browses for.
bool isBrowseKey(const QKeyEvent* key);

// F4 and Alt+Down in the box run `browse`, as a double-click or the button beside it does; the
// box's tooltip, which screen readers read as its description, names the keys.
void browseOnKey(QWidget* box, std::function<void()> browse, const QString& tooltip);
