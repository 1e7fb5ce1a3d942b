#pragma once

// The input hint: "您最后输入的数据是" (with a full-width colon when the main window's input button
// opened the input window) and the model last entered, while the hint is on and a model was entered.
// The model is read anew from the settings row; when that fails, the copy held since start-up shows.
void showInputHint(bool withColon);
