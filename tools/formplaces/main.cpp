// formplaces: writes where each token of the forms' images stands, as the
// forms' data-only layouts place their items, for formgen to put the tokens
// of the images there.
//
//   formplaces <output file>
//
// The file: {"1099-A": {"~1": [43, 10.8], ...}, ...}, one object for each
// registered form whose driver layout places its tokens (column in tenths of
// an inch, line in sixths). It is written only when it changes, so that the
// form images are not made again for nothing.
#include "forms/Families.h"
#include "framework/entry/EntryForm.h"
#include "framework/entry/EntryWindowRegistry.h"
#include "printing/GdiLayouts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: formplaces <output file>\n");
        return 2;
    }
    Families::RegisterWindows();
    QJsonObject forms;
    for (const entry::FormDesc* desc : EntryWindowRegistry::Instance().Descriptions()) {
        if (!desc->gdiLayout)
            continue;
        bool ownPlaces = false;
        for (const entry::GdiItem& item : desc->gdiLayout->boxes)
            ownPlaces = ownPlaces || !item.token.isEmpty();
        if (!ownPlaces)
            continue;
        QJsonObject tokens;
        for (const auto& [token, at] : GdiLayouts::TokenPlaces(*desc->gdiLayout))
            tokens.insert(token, QJsonArray{at.column, at.line});
        forms.insert(desc->formName, tokens);
    }
    const QByteArray json = QJsonDocument(forms).toJson(QJsonDocument::Indented);
    const QString path = QString::fromLocal8Bit(argv[1]);
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == json)
        return 0;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        std::fprintf(stderr, "formplaces: %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
