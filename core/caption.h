#pragma once

#include <QString>

// Result caption of a record grid: "系统数据库 [12] 条数据".
QString resultCaption(const QString& databaseName, int count);
inline const QString kSystemDbName = QStringLiteral("系统数据库");
inline const QString kUserDbName = QStringLiteral("用户数据库");
