#pragma once

#include "controls.h"
#include "entry/inputwindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// Opens a look-up panel of the input window as the keyboard does: Enter in the field before its
// box (a model for the manufacturer panel, a material for the characteristic panel).
inline void openLookUpPanel(InputWindow* w, bool manufacturer)
{
    if (manufacturer) {
        auto* model = control<QLineEdit>(w, "Text1");
        if (model->text().isEmpty())
            model->setText(QStringLiteral("3DD15"));
        QTest::keyClick(model, Qt::Key_Return);
    } else {
        auto* material = control<QComboBox>(w, "Combo1");
        if (material->currentIndex() < 0)
            material->setCurrentIndex(0);
        QTest::keyClick(material, Qt::Key_Return);
    }
}
