#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <stdexcept>

// What an export writer writes: named columns and rows of values (a null QVariant for Null).
struct ExportTable
{
    QStringList columns;
    QList<QVariantList> rows;
};

// A value that the file format cannot hold. The writer stops and writes nothing; the row and column
// are indexes into the table, the reason is told to the user ("含有…无法表示的字符“한”").
class UnfitValueError : public std::runtime_error
{
public:
    UnfitValueError(int row, int column, const QString& reason)
        : std::runtime_error(reason.toStdString()), m_row(row), m_column(column), m_reason(reason)
    {
    }
    int row() const { return m_row; }
    int column() const { return m_column; }
    QString reason() const { return m_reason; }

private:
    int m_row;
    int m_column;
    QString m_reason;
};
