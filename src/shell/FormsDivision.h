#pragma once
// The notice of the forms shop shown once per run after start-up: links to
// the shop's categories and the box that stops it showing at start-up.
#include <QDialog>

class TfmFormsDivision : public QDialog {
    Q_OBJECT
public:
    explicit TfmFormsDivision(QWidget* parent = nullptr);
    ~TfmFormsDivision() override;
};

// The notice while it is shown.
inline TfmFormsDivision* fmFormsDivision = nullptr;
