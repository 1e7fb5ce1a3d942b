// quarvel_assetgen generate <assets-src-dir> <out-dir>
// quarvel_assetgen install-missing <out-dir> <program-dir>
#include "assetgen.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage: quarvel_assetgen generate <assets-src-dir> <out-dir>\n"
               "       quarvel_assetgen install-missing <out-dir> <program-dir>\n",
               stderr);
    return 2;
}

// Builds everything in a sibling folder and swaps it in at the end, so that out-dir is either the
// complete new set or left as it was.
void generate(const QString& sourceDir, const QString& outDir)
{
    const QString out = QDir::cleanPath(QDir(outDir).absolutePath());
    const QString building = out + QStringLiteral(".new");
    const QString old = out + QStringLiteral(".old");
    QDir(building).removeRecursively();
    QDir(old).removeRecursively();
    if (!QDir().mkpath(building))
        throw AssetGen::Error(QStringLiteral("cannot create %1").arg(building));
    try {
        AssetGen::writeDatabases(sourceDir, building);
        AssetGen::writePictures(sourceDir, building);
        for (const char* folder : {"databak", "output"})
            QDir(building).mkpath(QString::fromLatin1(folder));
    } catch (...) {
        QDir(building).removeRecursively();
        throw;
    }
    if (QFileInfo::exists(out) && !QDir().rename(out, old))
        throw AssetGen::Error(QStringLiteral("cannot replace %1").arg(out));
    if (!QDir().rename(building, out))
        throw AssetGen::Error(QStringLiteral("cannot rename %1 to %2").arg(building, out));
    QDir(old).removeRecursively();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return usage();
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString from = QString::fromLocal8Bit(argv[2]);
    const QString to = QString::fromLocal8Bit(argv[3]);
    try {
        if (mode == QLatin1String("generate")) {
            // Text drawing needs a font database, hence a GUI application; it never needs a screen.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            QGuiApplication app(argc, argv);
            generate(from, to);
        } else if (mode == QLatin1String("install-missing")) {
            AssetGen::installMissing(from, to);
        } else {
            return usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quarvel_assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
