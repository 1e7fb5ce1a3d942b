#pragma once

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <span>
#include <utility>

// The program's settings: each is one column of the one row of table mainsetdata in set.pvq.
enum class Setting {
    BackgroundPicture, // path of the main window's background picture; "0" = none
    BackColor,         // the main window's back colour
    ToolbarColor,      // the side toolbar's colour
    ToolbarPinned,     // the side toolbar stays shown instead of hiding itself
    DailyBackup,       // the system database is copied into databak at every exit
    StartWindow,       // shown at start: "1" query window 1, "2" query window 2, "3" input window, "0" none
    ListOnOpen,        // the query windows list their database when they open
    SortOnOpen,        // opening a query window or the input window lists its table by model
    InputHint,         // the input hint is shown when the input window opens
    InputHintText,     // the hint's text: the welcome text or the model last entered; "0" = no hint
    DeleteAfterMerge,  // a merge from the user database offers to remove what it copied
    PreviewFollows,    // the picture preview keeps itself beside the detail window
};

// The main window opens the row when it loads and closes it when it unloads; every window reads and
// writes its settings through it, each in the form its column keeps.
namespace SettingsRow {
// How a setting is kept in its column. The forms are the file format.
enum class Kind {
    Text,       // text
    TextFlag,   // on/off as the text "1" or "0"
    NumberFlag, // on/off as the number 1 or 0
    ColorText,  // an OLE colour as text, decimal or "&H" and hexadecimal; written as a number
    ColorNumber // an OLE colour as a signed 32-bit number
};

struct Column
{
    Setting setting;
    const char* name;
    Kind kind;
};

// Every setting with its column, in the table's column order.
std::span<const Column> columns();
QString columnName(Setting setting);
Kind kind(Setting setting);

// Opens the settings database; throws DbError when it cannot be opened, lacks a column of the row
// or holds no row (the row stays closed then, and reading or writing a setting throws a DbError
// that names the file and this cause).
void open(const QString& path);
void close();
bool isOpen();

// An on/off setting as the row holds it: the program writes only the "on" and "off" values, yet a
// row may hold no value or any other.
enum class Flag { Missing, Off, On, Other };

// Typed reads. Each throws DbError when the row cannot be read (not open, no row); the "required"
// ones also when the column holds no value ("无效使用 Null").
QString text(Setting setting); // no value reads as empty text
QString requiredText(Setting setting);
Flag flag(Setting setting); // by the value's text: "1" on, "0" off
Flag requiredFlag(Setting setting);
// No value gives nullopt; a value that is no number is an error ("类型不匹配").
std::optional<double> number(Setting setting);
// No value, or one that is no colour, gives nullopt; `requiredColor` calls that an error ("类型不匹配").
std::optional<quint32> color(Setting setting);
quint32 requiredColor(Setting setting);

// Colour text: decimal ("11103545", or the signed 32-bit form of a system colour) or "&H" and
// hexadecimal digits with the blue byte first ("&HA96D39"). std::nullopt for any other text.
std::optional<quint32> parseColorText(const QString& text);

// A setting's new value in the form its column keeps.
class Value
{
public:
    static Value text(Setting setting, const QString& text);
    static Value flag(Setting setting, bool on);
    static Value color(Setting setting, quint32 color);
    Setting setting() const { return m_setting; }
    const QVariant& stored() const { return m_stored; }

private:
    Value(Setting setting, QVariant stored) : m_setting(setting), m_stored(std::move(stored)) {}
    Setting m_setting;
    QVariant m_stored;
};

// Writes in one update: all of the values or none. Throws DbError on failure (the row keeps its values).
void write(std::initializer_list<Value> values);
void setText(Setting setting, const QString& text);
void setFlag(Setting setting, bool on);
void setColor(Setting setting, quint32 color);

// The input hint's text as shipped, shown until a model has been entered.
QString welcomeText();
// Writes the welcome text into the hint text of the settings database at `path` through a
// connection of its own (the row held open here is neither used nor re-read), in one update.
// Throws DbError whose description says whether the database could not be opened, holds no row,
// or refused the write.
void restoreWelcomeText(const QString& path);
} // namespace SettingsRow
