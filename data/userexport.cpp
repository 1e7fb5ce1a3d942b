/*
 * Exports the user database's records into one file of the output folder in the chosen format.
 * exportTo counts and reads the records and checks the output folder and any earlier file.
 * fileContent then builds the bytes through the format's writer, writeFileWhole writes them, and
 * the write result is mapped to an Outcome status. DbError from the user database or the template
 * becomes an Outcome through failureOf instead of escaping. A value a format cannot hold becomes
 * UnfitValue, with its record and column.
 */
#include "data/userexport.h"

#include "data/databasefilewriter.h"
#include "data/dbasewriter.h"
#include "data/excelwriter.h"
#include "data/exporttable.h"
#include "data/htmlwriter.h"

#include "core/dbfiles.h"
#include "core/programfolder.h"
#include "core/transistor.h"

#include "storage/database.h"
#include "storage/dberror.h"
#include "storage/textfile.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString kTable = QStringLiteral("transistor");
const QString kSheet = QStringLiteral("authors");
const QString kTitle = QStringLiteral("outuser");

QString outputFolder()
{
    return ProgramFolder::file(QStringLiteral("output"));
}

// Another program may have written the name in another case; to a user it is the same file.
bool existsInAnyCase(const QString& folder, const QString& name)
{
    // Hidden and system entries are listed too, so such a file still counts, and so does a folder
    // entry of that name.
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString& e) { return e.compare(name, Qt::CaseInsensitive) == 0; });
}

// Returns an Outcome with only its status set; every other field keeps its default.
UserExport::Outcome outcome(UserExport::Outcome::Status status)
{
    UserExport::Outcome o;
    o.status = status;
    return o;
}

// A database file that could not be used: the user database held by another program has a
// message of its own; any other failure names the file and its cause.
UserExport::Outcome failureOf(const QString& path, const DbError& e)
{
    // InUse is reported only for the user database. A locked template, for example, becomes Failed
    // with a text.
    if (path == DbFiles::userPath() && e.number() == ErrNo::FileInUse)
        return outcome(UserExport::Outcome::InUse);
    UserExport::Outcome o = outcome(UserExport::Outcome::Failed);
    o.failure = fileFailureText(path, e, ProgramFolder::path());
    return o;
}

std::shared_ptr<Database> openTemplate()
{
    // The template opens without a password.
    return Database::open(DbFiles::templatePath(), QString());
}

UserExport::Outcome::Status statusOf(FileWriteError e)
{
    switch (e) {
    // NoFolder and Other have no status of their own and become Failed, like an output folder that
    // is missing before the write.
    case FileWriteError::None:
        return UserExport::Outcome::Exported;
    case FileWriteError::Exists:
        return UserExport::Outcome::TargetExists;
    case FileWriteError::DiskFull:
        return UserExport::Outcome::DiskFull;
    case FileWriteError::ReadOnly:
        return UserExport::Outcome::ReadOnly;
    case FileWriteError::InUse:
        return UserExport::Outcome::InUse;
    case FileWriteError::NoFolder:
    case FileWriteError::Other:
        break;
    }
    return UserExport::Outcome::Failed;
}

QByteArray fileContent(UserExport::Format format, const ExportTable& table)
{
    switch (format) {
    case UserExport::Format::DBase:
        // The dBase file is stamped with today's date.
        return DbaseWriter::write(table, QDate::currentDate());
    case UserExport::Format::Excel:
        return ExcelWriter::write(kSheet, table);
    case UserExport::Format::Html:
        return HtmlWriter::write(kTitle, table);
    case UserExport::Format::Database:
        break;
    }
    // The Database format leaves the switch and ends here. The template is opened again and its
    // bytes go to the writer, so a template problem throws DbError from this call.
    return DatabaseFileWriter::write(openTemplate()->fileBytes(), kTable, table);
}
} // namespace

namespace UserExport {

void checkTemplate()
{
    // Opens the template the same way the database export does, without a password.
    DatabaseFileWriter::checkTemplate(*openTemplate(), kTable);
}

QStringList columns()
{
    using namespace Transistor;
    QStringList list;
    // Thirteen columns in the export file's column order; ComponentType is not among them.
    for (Column c : {Model, Maker, Material, Characteristic, Package, Voltage, Current, Frequency, Pins,
                     Replacements, Power, Gain, PictureCode})
        list << column(c);
    return list;
}

QString fileName(Format format)
{
    switch (format) {
    case Format::DBase:
        return QStringLiteral("outuser.DBF");
    case Format::Excel:
        return QStringLiteral("outuser.XLS");
    case Format::Html:
        return QStringLiteral("outuser.HTM");
    case Format::Database:
        break;
    }
    return QStringLiteral("outuser.mdb");
}

QString filePath(Format format)
{
    return outputFolder() + QLatin1Char('/') + fileName(format);
}

Outcome exportTo(Format format)
{
    ExportTable table;
    table.columns = columns();
    try {
        auto db = Database::open(DbFiles::userPath(), DbFiles::password(), kTable);
        // Counting first refuses an over-limit table before any folder check or row read.
        if (db->scalar(QStringLiteral("select count(*) from transistor")).toLongLong() > kRecordLimit)
            return outcome(Outcome::TooManyRecords);

        const QString folder = outputFolder();
        // A missing output folder gives a plain Failed with no failure text.
        if (!QFileInfo(folder).isDir())
            return outcome(Outcome::Failed);
        // Only the file formats refuse an existing file. The database export goes on and replaces
        // it; writeFileWhole gets true for that format.
        if (format != Format::Database && existsInAnyCase(folder, fileName(format)))
            return outcome(Outcome::TargetExists);

        QStringList names;
        for (const QString& c : table.columns)
            names << QLatin1Char('"') + c + QLatin1Char('"');
        // Stored order; one more than the limit tells a table that grew since it was counted.
        table.rows = db->rows(QStringLiteral("select %1 from transistor order by rowid limit ?")
                                  .arg(names.join(QLatin1Char(','))),
                              {kRecordLimit + 1});
        // With 500 rows, limit 501 returns 500 and the export goes on; 501 rows back mean the
        // table grew past the limit after the count.
        if (table.rows.size() > kRecordLimit)
            return outcome(Outcome::TooManyRecords);
    } catch (const DbError& e) {
        return failureOf(DbFiles::userPath(), e);
    }

    QByteArray content;
    try {
        content = fileContent(format, table);
    } catch (const UnfitValueError& e) {
        Outcome o = outcome(Outcome::UnfitValue);
        // e.row() counts from 0, so the reported record number is one more. The column name is
        // looked up by the writer's index and is empty if that index is out of range.
        o.record = e.row() + 1;
        o.column = table.columns.value(e.column());
        o.reason = e.reason();
        return o;
    } catch (const DbError& e) {
        // Only the database export reads a database file here: the template.
        return failureOf(DbFiles::templatePath(), e);
    }

    const Outcome::Status status =
        statusOf(writeFileWhole(filePath(format), content, format == Format::Database));
    Outcome o = outcome(status);
    // records is set only when the file is in place; every other status leaves it 0.
    if (status == Outcome::Exported)
        o.records = int(table.rows.size());
    return o;
}

} // namespace UserExport
