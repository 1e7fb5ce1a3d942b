#pragma once

#include "core/transistor.h"
#include "storage/recordsource.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class Database;

// One record typed into the input window on its way into the user database: the values of the new
// row, the duplicate test that runs before it is added, the store itself, and the rules that
// number a duplicate's manufacturer apart and step the model on for the next record. Nothing here
// needs a window.
namespace RecordInsert {

// The record as its boxes hold it, unchanged.
struct Fields
{
    QString model;
    QString maker;
    QString material;
    bool bipolar = true; // 普通三极管 rather than 场效应管
    QString characteristic;
    QString package;
    QString pictureCode;
    QString voltageComparator;
    QString voltage;
    QString voltageUnit;
    QString current;
    QString currentUnit;
    QString powerComparator; // feeds wtest only, never the stored text
    QString power;
    QString powerUnit;
    QString gain;
    QString frequencyComparator;
    QString frequency;
    QString frequencyUnit;
    QString pinCount;
    QString replacements;
};

// The texts the field chain puts into a value box left empty; they stand for "unknown", stored as 0.
bool isDefaultText(const QString& text);
// What a value box holds. A value is stored as typed, with its leading number as the base-unit
// number: a text that begins with a number ("30~60", "-40", "1.5k", "1E-05"; blanks before it
// allowed) or a default text. Blanks alone are no value; any other text would be stored as 0, and a
// number too large for a double as infinite.
enum class ValueText { Value, Blank, NoLeadingNumber, TooLarge };
ValueText valueText(const QString& text);
// What the input window says about a value box of a value column (极限工作电压 …) that holds no
// value: "请输入元器件的极限工作电压！", "极限工作电压必须以数字开头！", "极限工作电压的数值太大！".
QString valueTextProblem(Transistor::Column valueColumn, ValueText problem);

// Columns and values of the new row: fourteen texts and those base-unit columns that get a value.
// The texts are the boxes' texts as typed; the numbers come from the trimmed value boxes.
struct Row
{
    QStringList columns;
    QVariantList values;
};
Row newRow(const Fields& f);
// A value column whose base-unit number comes out too large for a double (a large number times its
// unit's factor), if there is one.
std::optional<Transistor::Column> tooLargeValue(const Fields& f);

// The duplicate test: rows of `transistor` equal to the record in the eight tested columns, each
// compared with its box text trimmed, ignoring letter case, Null equal to empty text.
RecordSource duplicates(const Fields& f);

// Adds the row to `transistor` in one transaction; returns its rowid. Throws DbError, leaving
// nothing stored.
qint64 store(Database& db, const Row& row);
// Opens the user database with the checks of a record database: the file is there, is a
// database with the password, and holds table transistor with every column. Throws DbError
// saying which check failed.
std::shared_ptr<Database> openUserDatabase();

// What the duplicate test found, as the user is asked about it: the record as tested, the rows of
// the user database equal to it, and how many they are (at least one).
struct Duplicates
{
    const Fields& record;
    RecordSource rows;
    int count;
};
// Whether the user agrees to number the manufacturer apart and test again; no stops the insert.
using DuplicateQuestion = std::function<bool(const Duplicates&)>;

// Adds the record to the user database, whatever a window shows, once the duplicate test finds no
// row equal to it. While it finds some, `numberApartAgreed` is asked: yes numbers the manufacturer
// of `f` apart and tests again, no stores nothing. Returns the new rowid, or nothing when the user
// said no. Throws DbError, leaving nothing stored; `f` keeps its manufacturer as numbered so far.
std::optional<qint64> addToUserDatabase(Fields& f, const DuplicateQuestion& numberApartAgreed);

// The manufacturer numbered apart from a duplicate: the first character's digit plus one ("1"
// when it is no digit) appended.
QString numberApart(const QString& maker);

// The next model of a series ("2SC1815" -> "2SC1816", "2SC1899" -> "2SC18100"), or nothing when the
// model does not end in a digit or is shorter than three characters.
std::optional<QString> nextModel(const QString& model);

} // namespace RecordInsert
