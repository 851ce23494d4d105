#include "platform/colors.h"

#include <QApplication>
#include <QPalette>

namespace platform {

QColor clBtnShadow() {
    return QApplication::palette().color(QPalette::Dark);
}
QColor clBtnHighlight() {
    return QApplication::palette().color(QPalette::Light);
}
QColor clWindowText() {
    return QApplication::palette().color(QPalette::WindowText);
}
QColor clInfoBk() {
    return QApplication::palette().color(QPalette::ToolTipBase);
}

}  // namespace platform
