#include "foundation/VerInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

const char* const kKeys[] = {"\\CompanyName",  "\\FileDescription", "\\ProductName",     "\\FileVersion",
                             "\\InternalName", "\\OriginalFileName", "\\LegalCopyright", "\\LegalTrademarks",
                             "\\ProductVersion", "\\ServicePack"};

QString Hex4(uint16_t value) { return QString::number(value, 16).toUpper().rightJustified(4, QLatin1Char('0')); }

QString SubBlock(const VersionBlock::Translation& t, const char* key)
{
    return QStringLiteral("\\StringFileInfo\\") + Hex4(t.language) + Hex4(t.codePage) + QLatin1String(key);
}

bool IsOwnProgram(const QString& fileName)
{
    if (fileName.isEmpty() || !QCoreApplication::instance())
        return false;
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    return !own.isEmpty() && QFileInfo(fileName).canonicalFilePath() == own;
}

}  // namespace

VersionBlock VersionBlock::OwnProgram()
{
    // U.S. English, Windows Latin-1: the translation the program always carried.
    const Translation t{0x0409, 0x04E4};
    const QString version = QStringLiteral("%1.%2.%3").arg(QL_VERSION_MAJOR).arg(QL_VERSION_MINOR).arg(QL_VERSION_PATCH);
    VersionBlock block;
    block.translation = t;
    const auto set = [&](TVerInfoRes::Key key, const QString& value) { block.strings.insert(SubBlock(t, kKeys[key]), value); };
    set(TVerInfoRes::CompanyName, QStringLiteral("VEXA"));
    set(TVerInfoRes::FileDescription, QStringLiteral("QUILLANT - Taxform Preparation for 2014"));
    set(TVerInfoRes::ProductName, QStringLiteral("QUILLANT"));
    set(TVerInfoRes::FileVersion, version);
    set(TVerInfoRes::InternalName, QStringLiteral("quillant"));
    set(TVerInfoRes::OriginalFileName, QStringLiteral("quillant"));
    set(TVerInfoRes::LegalCopyright, QStringLiteral("Copyright (C) VEXA"));
    set(TVerInfoRes::ProductVersion,
        QStringLiteral("%1.%2").arg(QL_VERSION_MAJOR).arg(QL_VERSION_MINOR, 2, 10, QLatin1Char('0')));
    // The service-pack text follows the product version directly ("14.00" + ".2");
    // a release without a patch level carries none.
    if (QL_VERSION_PATCH != 0)
        set(TVerInfoRes::ServicePack, QStringLiteral(".%1").arg(QL_VERSION_PATCH));
    return block;
}

TVerInfoRes::TVerInfoRes(const QString& fileName)
    : TVerInfoRes(fileName, IsOwnProgram(fileName)
                                ? VersionBlock::OwnProgram()
                                : throw ENoVerInfoError(QStringLiteral("No version information for ") + fileName))
{
}

TVerInfoRes::TVerInfoRes(const QString& fileName, VersionBlock block) : block_(std::move(block))
{
    if (!block_.translation)
        throw EVerInfoError(QStringLiteral("No language information available for ") + fileName);
}

QString TVerInfoRes::GetValue(int keyIndex) const
{
    if (keyIndex < 0 || keyIndex >= int(std::size(kKeys)))
        return {};
    return block_.strings.value(SubBlock(*block_.translation, kKeys[keyIndex]));
}
