#include "shell/Main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QUILLANT"));
    QApplication::setOrganizationName(QStringLiteral("QUILLANT"));

    auto* mainWindow = new TqlMain;
    mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    mainWindow->show();
    return app.exec();
}
