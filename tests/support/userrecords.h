#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// Records of the user database for the export tests, each as the thirteen exported values in
// export order (a null QVariant for Null).
namespace UserRecords {
// Replaces the user database's records; the columns that are not exported get values too.
void fill(const QList<QVariantList>& records);
// "β1", "A<B&C" and "Q'1": markup characters, a quote, a Null column and a maker name of 254 GBK
// bytes, the most a dBase field holds.
QList<QVariantList> three();
// n distinct records.
QList<QVariantList> many(int n);
} // namespace UserRecords
