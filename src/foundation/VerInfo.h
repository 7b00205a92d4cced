#pragma once
// TVerInfoRes: the version data of a program file, read key by key (the About
// box, the update check). Our own program's data is compiled in: the version
// of the build (major.minor as the product version "14.00", a non-zero patch
// level as the service-pack text ".2") and fixed names. A file that is not
// our program has no version data here.
#include "platform/rtl/Exception.h"

#include <QMap>
#include <QString>
#include <cstdint>
#include <optional>

class EVerInfoError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class ENoVerInfoError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// One file's version block: its first translation entry (none when the block
// has no "\VarFileInfo\Translation") and its strings by full sub-block path,
// "\StringFileInfo\040904E4\ProductVersion".
struct VersionBlock {
    struct Translation {
        uint16_t language = 0;
        uint16_t codePage = 0;
    };
    std::optional<Translation> translation;
    QMap<QString, QString> strings;

    // The block compiled into this program.
    static VersionBlock OwnProgram();
};

class TVerInfoRes {
public:
    enum Key {
        CompanyName,
        FileDescription,
        ProductName,
        FileVersion,
        InternalName,
        OriginalFileName,
        LegalCopyright,
        LegalTrademarks,
        ProductVersion,
        ServicePack,
    };

    // The version data of that file: ENoVerInfoError when it has none,
    // EVerInfoError when it names no translation.
    explicit TVerInfoRes(const QString& fileName);
    // The given block read as the data of fileName.
    TVerInfoRes(const QString& fileName, VersionBlock block);

    // The value of key index 0 to 9 for the first translation; empty when the
    // block has no such value (or the index is out of range).
    QString GetValue(int keyIndex) const;

private:
    VersionBlock block_;
};
