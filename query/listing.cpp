#include "query/listing.h"

#include "core/caption.h"
#include "core/dbfiles.h"
#include "core/globals.h"

#include "platform/dberror.h"
#include "platform/msghost.h"

namespace QueryListing {
QVector<RecordsetModel::Column> gridColumns()
{
    auto c = [](const char* caption, const char* field, int width) {
        return RecordsetModel::Column{QString::fromUtf8(caption), QString::fromUtf8(field), width};
    };
    return {
        c("型号", "型号", 1170),
        c("生产厂家", "生产厂家", 1305),
        c("元器件类型", "元件类型", 1515),
        c("制作材料", "制作材料", 1515),
        c("性质", "性质", 1800),
        c("封装形式", "封装形式", 1005),
        c("极限工作电压", "极限工作电压", 1470),
        c("最大电流允许值", "最大电流允许值", 1575),
        c("最大耗散功率", "最大耗散功率", 1305),
        c("放大倍数", "放大倍数", 1005),
        c("最大工作频率", "最大工作频率", 1305),
        c("引脚数", "引脚数", 1005),
        c("可代换的型号", "可代换的型号", 1800),
        c("备注", "备注", 1515),
    };
}

bool easyshowOn()
{
    try {
        const QVariant v = SettingsRow::read(QStringLiteral("easyshow"));
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return !v.isNull() && ok && d == 1;
    } catch (const DbError&) {
        return false;
    }
}

void listAll(Adodc* adodc, DataGrid* grid, bool systemDb, const QString& recordSource)
{
    const QString name = systemDb ? kSystemDbName : kUserDbName;
    try {
        adodc->setConnectionString(
            DbFiles::connectionString(systemDb ? DbFiles::systemPath() : DbFiles::userPath()));
        grid->setCaption(name);
        adodc->setRecordSource(recordSource);
        adodc->Refresh();
        grid->setCaption(resultCaption(name, adodc->recordset()->RecordCount()));
    } catch (const DbError& e) {
        MsgBox(e.description(), int(Mb::OKOnly) | Mb::Exclamation, QStringLiteral("提示"));
    }
}
} // namespace QueryListing
