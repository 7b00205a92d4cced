#pragma once
// An image of the form-image file the build makes from data/forms, as the
// program reads it: for tests that look at where the images put their boxes
// and tokens.
#include "common/TestSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/formimage/FormImage.h"

#include <QFileInfo>
#include <memory>

namespace testsupport {

// nullptr when the file was not built or holds no image of that id.
inline std::shared_ptr<const formimage::Image> BuiltImage(const QString& id)
{
    const QString file = BuildPath(QStringLiteral("FORMS/2014/GDIFORMS.ABS"));
    if (!QFileInfo::exists(file))
        return nullptr;
    db::Database images;
    images.SetReadOnly(true);
    images.Open(file);
    db::Table forms(images, QStringLiteral("Forms"), QStringLiteral("IX_FORMID"));
    forms.Open();
    if (!forms.FindKey({id}))
        return nullptr;
    return formimage::Image::FromSvg(forms.FieldByName(QStringLiteral("EMF")).Value().toByteArray(), id);
}

}  // namespace testsupport
