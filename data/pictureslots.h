#pragma once

#include "storage/dberror.h"

#include <QString>
#include <QStringList>
#include <memory>

class Database;

// The user picture slots: table `picture` of userpic.pvq, one row a slot. Column `name` holds the
// slot number, `pic` the file in the folder pic/ that the slot shows: kEmptySlotFile while the slot
// is empty, slotFileName(n) once the user has filled slot n.
class PictureSlotTable
{
public:
    static constexpr int kCount = 20;
    static inline const QString kEmptySlotFile = QStringLiteral("no.jpg");
    // "7user.jpg" for slot 7.
    static QString slotFileName(int n);

    PictureSlotTable();
    ~PictureSlotTable();

    // Throws DbError when userpic.pvq cannot be used as the picture browser uses it: the table with
    // its two columns, at least kCount rows and a row for every slot.
    static void check();
    // The error of a table of only `rows` rows, fewer than there are slots.
    static DbError tooFewRows(qsizetype rows);

    // Every call below opens userpic.pvq first when it is not open (or was replaced since);
    // close() lets it go. Each throws DbError when the file or the row cannot be read or written,
    // its description naming the file and the cause.
    void close();
    bool isOpen() const;

    // The `pic` entry of every row in stored order, Null as empty text.
    QStringList entriesInStoredOrder();
    // The `pic` entry of slot n's row (the first row with that number).
    QString entry(int n);
    // Writes slot n's `pic` entry.
    void setEntry(int n, const QString& file);

private:
    Database& database();
    std::shared_ptr<Database> m_db;
};
