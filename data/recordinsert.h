#pragma once

#include "core/baseunit.h"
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

// What a value box holds. A value is stored as typed, with its leading number as the base-unit
// number: a text that begins with a number ("30~60", "-40", "1E-05"; blanks before it allowed) or an
// unknown value ("未知", "未知耗散功率", which the field chain puts into a box left empty). Blanks
// alone are no value; any other text would be stored as 0, "1,000" as 1, and a number too large
// for a double as infinite.
using ValueText = BaseUnit::ValueStatus;
ValueText valueText(const QString& text);
// Where the unit of a value comes from when it is refused: the input window's unit list, or the
// end of the text itself (the comparator's cells).
enum class UnitSource { List, Text };
// What the user is told about a value that cannot be stored as written: "请输入元器件的极限工作电压！",
// "极限工作电压必须以数字开头！", "极限工作电压的数值太大！" …; `extra` is what stands between the
// number and the unit.
QString valueTextProblem(Transistor::Column valueColumn, ValueText problem, const QString& extra = QString(),
                         UnitSource source = UnitSource::List);

// What the user is told about a required box left empty: "请输入元器件的型号！" … (for the picture
// code "请输入元器件的封装形式代表图形！").
QString missingText(Transistor::Column column);
// Where a check runs: Enter leaving one field, or the insert testing the whole record.
enum class Check { Field, Record };
// What the user is told about a value whose unit list has no choice: "最大电流允许值参数错误！" ….
// The whole record's check has always named the voltage "极限电压", Enter in its list in full.
QString noUnitText(Transistor::Column valueColumn, Check check);

// Columns and values of the new row: fourteen texts and those base-unit columns that get a value.
// The texts are the boxes' texts as typed; the numbers come from the trimmed value boxes.
struct Row
{
    QStringList columns;
    QVariantList values;
};
Row newRow(const Fields& f);
// Why the record cannot be stored as typed, as the user is told: the first required box that is
// empty, in the order the insert tests them (model, material, characteristic, package, picture
// code, each value and its unit list, the pin count), a value box that holds no value (the
// frequency may be left empty), then the first value whose stored text the base-unit rule cannot
// read as written (a number too large once its unit applies, letters of a unit before the unit
// chosen: "1.5k" with "MA"). `unit`: the value's unit list is meant, not its box.
struct Refusal
{
    Transistor::Column column;
    bool unit = false;
    QString message;
};
std::optional<Refusal> refusal(const Fields& f);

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

// A record added: its rowid, and whether the duplicate test ran, which it does whenever the user
// database holds a row. After a test the record stands alone in the test's result, which is what a
// grid that listed the test shows.
struct Added
{
    qint64 rowId = 0;
    bool tested = false;
};
// Adds the record to the user database, whatever a window shows, once the duplicate test finds no
// row equal to it. While it finds some, `numberApartAgreed` is asked: yes numbers the manufacturer
// of `f` apart and tests again, no stores nothing. Returns the record added, or nothing when the user
// said no. Throws DbError, leaving nothing stored; `f` keeps its manufacturer as numbered so far.
std::optional<Added> addToUserDatabase(Fields& f, const DuplicateQuestion& numberApartAgreed);

// The manufacturer numbered apart from a duplicate: the first character's digit plus one ("1"
// when it is no digit) appended.
QString numberApart(const QString& maker);

// The next model of a series ("2SC1815" -> "2SC1816", "2SC1899" -> "2SC18100"), or nothing when the
// model does not end in a digit or is shorter than three characters.
std::optional<QString> nextModel(const QString& model);

} // namespace RecordInsert
