/*
 * Helpers shared by the query windows: the grid's column list, the easyshow setting, search-text
 * cleanup, and running, refreshing and deleting rows through a data control and its grid. run and
 * refresh write the grid caption from resultCaption, a database name and rowCount only after a
 * successful Refresh, so a failure leaves the caption as it was. Each DbError caught here is shown
 * in a message box with the same exclamation style and notice title, except in easyshowOn and
 * refreshQuietly, which swallow it.
 */
#include "query/listing.h"

#include "core/caption.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "data/settingsrow.h"

#include "platform/dberror.h"
#include "platform/msghost.h"

#include <QPointer>

namespace QueryListing {
namespace {
const QString kNotice = QStringLiteral("提示");
constexpr int kNoticeStyle = int(Mb::OKOnly) | Mb::Exclamation;

void report(const DbError& e)
{
    MsgBox(e.description(), kNoticeStyle, kNotice);
}

} // namespace

QVector<RecordsetModel::Column> gridColumns()
{
    // Each entry holds a caption, a field name and a width; the caption and the field can differ,
    // as in the third column.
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
        // The value is read as text, trimmed and parsed as a number, so "1", " 1 " and "1.0" count
        // as on, while null, empty, non-numeric or any other number is off.
        const double d = v.toString().trimmed().toDouble(&ok);
        return !v.isNull() && ok && d == 1;
    } catch (const DbError&) {
        return false;
    }
}

QString trimBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    // Only U+0020 is stripped; tabs and other whitespace stay. For "  AB C " this gives "AB C",
    // and a text of blanks only gives an empty string.
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

QString searchText(const QString& typed)
{
    // Upper case comes first, then the blanks go: " 2sc945 " becomes "2SC945".
    return trimBlanks(typed.toUpper());
}

QString databaseName(bool systemDb)
{
    return systemDb ? kSystemDbName : kUserDbName;
}

QString boundName(const Adodc* adodc, const QString& fallback)
{
    const std::shared_ptr<Database> db = adodc->connection();
    // Without a connection or without a result there is nothing bound, so the caller's name is
    // used.
    if (!db || !adodc->recordsetOrNull())
        return fallback;
    if (db->path() == DbFiles::systemPath())
        return kSystemDbName;
    if (db->path() == DbFiles::userPath())
        return kUserDbName;
    return fallback;
}

int rowCount(const Adodc* adodc)
{
    const Recordset* rs = adodc->recordsetOrNull();
    return rs && rs->isOpen() ? rs->RecordCount() : 0;
}

bool hasRows(const Adodc* adodc)
{
    // A control that has no connection string counts as empty even if a row count could be read.
    return !adodc->ConnectionString().isEmpty() && rowCount(adodc) > 0;
}

bool run(Adodc* adodc, DataGrid* grid, bool systemDb, const RecordSource& source)
{
    // The old connection and source are kept so that a failed Refresh can put the control back on
    // what its grid still shows.
    const QString connection = adodc->ConnectionString();
    const RecordSource before = adodc->recordSource();
    try {
        adodc->setConnectionString(
            DbFiles::connectionString(systemDb ? DbFiles::systemPath() : DbFiles::userPath()));
        adodc->setRecordSource(source);
        adodc->Refresh();
    } catch (const DbError& e) {
        // The control stays bound to what its grid shows.
        adodc->setConnectionString(connection);
        adodc->setRecordSource(before);
        report(e);
        return false;
    }
    // The caption names the database that was asked for, and counts the rows of the new result.
    grid->setCaption(resultCaption(databaseName(systemDb), rowCount(adodc)));
    return true;
}

bool listAll(Adodc* adodc, DataGrid* grid, bool systemDb, const RecordSource& recordSource)
{
    return run(adodc, grid, systemDb, recordSource);
}

void refresh(Adodc* adodc, DataGrid* grid, const QString& fallbackName)
{
    try {
        // Reruns the control's current connection and source; on failure the caption keeps its old
        // count.
        adodc->Refresh();
    } catch (const DbError& e) {
        report(e);
        return;
    }
    grid->setCaption(resultCaption(boundName(adodc, fallbackName), rowCount(adodc)));
}

void refreshQuietly(Adodc* adodc, DataGrid* grid, const QString& fallbackName)
{
    // Nothing to rerun without a connection or a source, so nothing is refreshed and nothing is
    // reported.
    if (adodc->ConnectionString().isEmpty() || adodc->recordSource().isEmpty())
        return;
    try {
        adodc->Refresh();
        grid->setCaption(resultCaption(boundName(adodc, fallbackName), rowCount(adodc)));
    } catch (const DbError&) {
        // That window keeps what it showed.
    }
}

void deleteAsked(Recordset* shown, const QString& emptyMessage,
                 const std::function<void(Recordset&)>& afterDelete)
{
    // The guarded pointer becomes null if the result is destroyed while the modal question is
    // open; it is checked again below.
    QPointer<Recordset> rs = shown;
    if (!rs || !rs->isOpen() || rs->RecordCount() == 0) {
        MsgBox(emptyMessage, kNoticeStyle, kNotice);
        return;
    }
    try {
        // Rows but none current (moved past an end): the first row is the one offered.
        if (rs->BOF() || rs->EOF_())
            rs->MoveFirst();
        const QString prompt =
            rs->text(QStringLiteral("型号")) + QStringLiteral("   您确定要删除此条记录吗？");
        // Any answer but OK cancels, and nothing is deleted.
        if (MsgBox(prompt, int(Mb::OKCancel) | Mb::Exclamation, QStringLiteral("警告")) != Mb::OK)
            return;
        if (!rs || !rs->isOpen())
            return;
        rs->Delete();
        // afterDelete runs only when Delete returned without throwing; a DbError thrown by
        // afterDelete is also reported as a failed delete.
        afterDelete(*rs);
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("删除失败：") + e.description(), kNoticeStyle, kNotice);
    }
}

void deleteCurrent(Adodc* adodc, DataGrid* grid, const QString& emptyMessage, const QString& fallbackName)
{
    // The lambda captures by reference; that is sound because deleteAsked calls it before
    // returning.
    deleteAsked(adodc->recordsetOrNull(), emptyMessage, [&](Recordset& rs) {
        // After the delete a row is made current again, and the caption's count is rewritten.
        rs.MoveFirst();
        grid->setCaption(resultCaption(boundName(adodc, fallbackName), rowCount(adodc)));
    });
}
} // namespace QueryListing
