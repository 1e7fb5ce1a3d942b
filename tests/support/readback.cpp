/*
 * Runs the Python reader script on an exported file as a separate process and turns the JSON
 * object it prints into a ReadBack. The result's ok stays false, with the reason in error, when
 * the reader does not finish, exits abnormally or with a nonzero code, writes anything to standard
 * error, or prints something other than a JSON object.
 */
#include "readback.h"

#include <QJsonDocument>
#include <QProcess>

ReadBack readBack(const QString& kind, const QString& path)
{
    ReadBack result;
    QProcess reader;
    reader.start(QStringLiteral(QUARVEL_PYTHON3),
                 {QStringLiteral(QUARVEL_SOURCE_DIR "/tests/readback.py"), kind, path});
    // Waits up to two minutes. On timeout the process is killed so that it does not outlive the
    // call.
    if (!reader.waitForFinished(120000)) {
        result.error = QStringLiteral("the reader did not run: ") + reader.errorString();
        reader.kill();
        return result;
    }
    const QByteArray errors = reader.readAllStandardError();
    // Output on standard error fails the read even when the exit code is 0, so a reader's warnings
    // surface as the error text.
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0 || !errors.isEmpty()) {
        result.error = QString::fromUtf8(errors);
        return result;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(reader.readAllStandardOutput(), &parseError);
    if (!doc.isObject()) {
        result.error = parseError.errorString();
        return result;
    }
    const QJsonObject o = doc.object();
    result.columns = o.value(QStringLiteral("columns")).toArray();
    result.rows = o.value(QStringLiteral("rows")).toArray();
    result.meta = o.value(QStringLiteral("meta")).toObject();
    result.ok = true;
    return result;
}
