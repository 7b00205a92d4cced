#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

namespace {
QString SourceDir()
{
    const QByteArray env = qgetenv("QL_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(QL_SOURCE_DIR) : QString::fromLocal8Bit(env);
}
}  // namespace

QString DataPath(const QString& name) { return SourceDir() + QStringLiteral("/tests/data/") + name; }

QString GoldenPath(const QString& name) { return SourceDir() + QStringLiteral("/tests/golden/") + name; }

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString CompareWithGolden(const QByteArray& actual, const QString& goldenName)
{
    const QString path = GoldenPath(goldenName);
    if (qgetenv("QL_UPDATE_GOLDEN") == "1") {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write ") + path;
        f.write(actual);
        return {};
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("golden file missing: ") + path;
    const QByteArray expected = f.readAll();
    if (expected == actual)
        return {};
    qsizetype i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        ++i;
    return QStringLiteral("differs from %1 at byte %2 (expected %3 bytes, got %4)")
        .arg(goldenName)
        .arg(i)
        .arg(expected.size())
        .arg(actual.size());
}

}  // namespace testsupport
