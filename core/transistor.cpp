#include "core/transistor.h"

namespace Transistor {
const std::array<const char*, kColumnCount> kColumns = {
    "型号",         "生产厂家",     "制作材料", "性质",         "封装形式", "极限工作电压", "最大电流允许值",
    "最大耗散功率", "最大工作频率", "引脚数",   "可代换的型号", "放大倍数", "图片代号",     "备注",
    "元件类型",     "vtest",        "htest",    "atest",        "wtest"};

QString column(Column c)
{
    return QString::fromUtf8(kColumns[c]);
}

QStringList columns()
{
    QStringList list;
    list.reserve(kColumnCount);
    for (const char* name : kColumns)
        list << QString::fromUtf8(name);
    return list;
}

QString createTableSql()
{
    QStringList defs;
    for (int i = 0; i < kColumnCount; ++i) {
        const bool real = i >= VTest;
        defs << QLatin1Char('"') + column(Column(i)) + QLatin1Char('"') +
                    (real ? QStringLiteral(" REAL") : QStringLiteral(" TEXT"));
    }
    return QStringLiteral("CREATE TABLE transistor (") + defs.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString heading(Column c)
{
    if (c == ComponentType)
        return QStringLiteral("元器件类型");
    return column(c);
}
} // namespace Transistor
