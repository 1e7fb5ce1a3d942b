#pragma once

#include "platform/forms.h"

// The simple window: stands in for the main window on small screens.
class easy : public Form
{
    Q_OBJECT
public:
    easy();
};
