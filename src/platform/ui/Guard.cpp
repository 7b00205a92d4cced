#include "platform/ui/Guard.h"

#include "platform/rtl/Exception.h"
#include "platform/ui/Prompter.h"

#include <QCoreApplication>

namespace ui {

namespace {
void ShowException(const QString& message)
{
    Prompt p;
    p.kind = PromptKind::Error;
    p.text = message;
    p.caption = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Error")
                                                              : QCoreApplication::applicationName();
    p.buttons = {Ok};
    p.icon = Icon::Stop;
    ShowPrompt(p);
}
}  // namespace

bool Guard(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const rtl::EAbort&) {
        return false;
    } catch (const rtl::Exception& e) {
        ShowException(e.Message());
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
    return false;
}

}  // namespace ui
