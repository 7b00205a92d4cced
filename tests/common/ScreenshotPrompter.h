#pragma once
// For the eye, when a test is asked for pictures (QL_SCREENSHOT_DIR): a
// scripted prompter that shows one chosen prompt as the real message box,
// takes a picture of the whole screen with the box over the window, and then
// presses the chosen button. Every other prompt is answered from the script.
#include "platform/ui/Prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace testsupport {

class ScreenshotPrompter : public ui::ScriptedPrompter {
public:
    // The folder of the pictures; empty when none are asked for.
    static QString Folder() { return qEnvironmentVariable("QL_SCREENSHOT_DIR"); }

    ScreenshotPrompter(QString textContains, QString fileName, QMessageBox::StandardButton press)
        : textContains_(std::move(textContains)), fileName_(std::move(fileName)), press_(press)
    {
    }

    int Show(const ui::Prompt& prompt) override
    {
        if (!prompt.text.contains(textContains_))
            return ScriptedPrompter::Show(prompt);
        shown.push_back(prompt);
        QTimer::singleShot(400, [this] {
            if (QScreen* screen = QGuiApplication::primaryScreen())
                saved = screen->grabWindow(0).save(QDir(Folder()).filePath(fileName_));
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                if (QAbstractButton* button = box->button(press_))
                    button->click();
        });
        return real_.Show(prompt);
    }

    bool saved = false;

private:
    QString textContains_;
    QString fileName_;
    QMessageBox::StandardButton press_;
    ui::QtPrompter real_;
};

}  // namespace testsupport
