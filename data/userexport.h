#pragma once

#include <QString>
#include <QStringList>

// The export of the user database: thirteen columns of every record of user.pvq into one file of
// the program folder's output/ folder, written whole through a temporary file renamed into place.
namespace UserExport {
enum class Format { DBase, Excel, Html, Database };
inline constexpr int kRecordLimit = 500;

// The exported columns in export order: the record's columns from 型号 to 图片代号 with 最大耗散功率
// moved after 可代换的型号.
QStringList columns();
// Throws DbError when the export template (template/outuser.pvq) cannot be used as the database
// export uses it: missing, no database, tied to a password, or holding table transistor already.
void checkTemplate();

// The file an export writes in output/: outuser.DBF, outuser.XLS, outuser.HTM, outuser.mdb.
QString fileName(Format format);
// That file's full path in the program folder.
QString filePath(Format format);

struct Outcome
{
    enum Status {
        Exported,       // the file is in place
        TooManyRecords, // more than kRecordLimit records: nothing written
        TargetExists,   // a dBase, Excel or HTML file of that name is there already and stays
        UnfitValue,     // a value the format cannot hold: nothing written
        DiskFull,
        ReadOnly, // the output folder may not be written
        InUse,    // the user database is locked by another program
        Failed    // anything else: no user database, no output folder, no export template …
    };
    Status status = Failed;
    int records = 0; // Exported: how many records the file holds
    int record = 0;  // UnfitValue: the record's number, from 1 in stored order
    QString column;  // UnfitValue: the column
    QString reason;  // UnfitValue: what does not fit, in words for the user
    QString failure; // Failed: the database file that could not be used, by its name and cause
};

// Exports the user database. Every failure leaves an earlier file of the format as it was and no
// partial file. The database export replaces an earlier one; the other formats never do.
Outcome exportTo(Format format);
} // namespace UserExport
