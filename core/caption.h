#pragma once

#include <QString>

// Result caption of a record grid: "系统数据库 [12] 条数据".
QString resultCaption(const QString& databaseName, int count);
// The compact form the input window shows after it loads and after a record is added:
// "用户数据库 12条数据", without brackets and without a blank before the count's word.
QString compactResultCaption(const QString& databaseName, int count);
// A caption of either form with its count replaced; any other caption comes back unchanged.
QString captionWithCount(const QString& caption, int count);

inline const QString kSystemDbName = QStringLiteral("系统数据库");
inline const QString kUserDbName = QStringLiteral("用户数据库");
