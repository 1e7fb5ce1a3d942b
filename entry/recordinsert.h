#pragma once

#include "platform/recordsource.h"

#include <QString>
#include <QVariantList>
#include <optional>

class Database;

// The rules of one record insert that need no window: the values of a new row, the duplicate
// test, the manufacturer numbering and the model step-on.
namespace RecordInsert {

// The boxes of the input window, as typed.
struct Boxes
{
    QString model;        // Text1
    QString maker;        // Text2
    QString material;     // Combo1
    bool option1 = true;  // Option1 selected
    QString trait;        // Text3
    QString package;      // Combo2
    QString picture;      // Text4
    QString vCmp;         // Combo7
    QString voltage;      // Text5
    QString vUnit;        // Combo3
    QString current;      // Text6
    QString aUnit;        // Combo4
    QString wCmp;         // Combo9
    QString power;        // Text7
    QString wUnit;        // Combo5
    QString gain;         // Text11
    QString hCmp;         // Combo8
    QString frequency;    // Text8
    QString hUnit;        // Combo6
    QString pins;         // Text9
    QString replacements; // Text10
};

// A value box's text that is a whole number: digits with at most one decimal point and an optional
// exponent ("100", "1.5", ".5", "1E-05"); blanks around it are the caller's to trim.
bool isNumberText(const QString& text);
// The texts the field chain puts into a value box left empty; they stand for "unknown", stored as 0.
bool isDefaultText(const QString& text);
// A value box's text that may be converted: a default text or, trimmed, a number.
bool isValueText(const QString& text);

// The text as a `like` pattern that matches only itself (with escape '\').
QString likeLiteral(const QString& text);

// Columns and values of the new row: fourteen texts and those base-unit columns that get a value.
// The texts are the boxes' texts as typed; the numbers come from the trimmed value boxes.
struct Row
{
    QStringList columns;
    QVariantList values;
};
Row newRow(const Boxes& b);

// The duplicate test: rows of `transistor` equal to the boxes in the eight tested columns, each
// compared with its box text trimmed, ignoring letter case, Null equal to empty text.
RecordSource duplicates(const Boxes& b);

// Stores the row in one transaction; returns its rowid. Throws DbError, leaving nothing stored.
qint64 store(Database& db, const Row& row);

// The manufacturer numbered apart from a duplicate: the first character's digit plus one ("1"
// when it is no digit) appended.
QString numberApart(const QString& maker);

// The next model of a series ("2SC1815" -> "2SC1816", "2SC1899" -> "2SC18100"), or nothing when the
// model does not end in a digit or is shorter than three characters.
std::optional<QString> nextModel(const QString& model);

} // namespace RecordInsert
