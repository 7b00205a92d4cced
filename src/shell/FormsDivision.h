#pragma once
// The notice of the forms shop shown once per run after start-up: links to
// the shop's categories and the box that stops it showing at start-up.
#include <QDialog>
#include <QList>
#include <QUrl>

class QCheckBox;
class QLabel;
class TLinkLabel;

class TfmFormsDivision : public QDialog {
    Q_OBJECT
public:
    explicit TfmFormsDivision(QWidget* parent = nullptr);
    ~TfmFormsDivision() override;

    // The shop: value "FormsShop" of the settings section "WebHosts",
    // "forms.quillant.example" when not set.
    static QUrl ShopAddress();
    // The shop's list of items of one category.
    static QUrl SearchAddress(const QString& filterText);

    QLabel* Image1 = nullptr;
    QCheckBox* cbShowAtStartup = nullptr;
    // The category links, in the order shown; each keeps its filter text in
    // the property "FilterText".
    QList<TLinkLabel*> Links;

    void LinkClick(TLinkLabel* link);
    // Every way of closing ends here: the check box decides about the next run.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The notice while it is shown.
inline TfmFormsDivision* fmFormsDivision = nullptr;
