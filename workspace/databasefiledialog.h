#pragma once

class QLineEdit;
class QString;

// The "..." beside a database path box: the open-file dialog in the program folder, listing the
// "数据库文件" that match `patterns` ("*.pvq", "*.mdb;*.pvq"); the chosen path replaces the box's
// text. A cancelled dialog leaves the box as it was.
void browseForDatabaseFile(QLineEdit* box, const QString& patterns);
