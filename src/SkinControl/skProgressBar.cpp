#include "SkinControl/skProgressBar.h"

TSkProgressBar::TSkProgressBar(QWidget* parent) : QProgressBar(parent) {
    // The bar shows no percentage text: descriptions give their own labels.
    setTextVisible(false);
}
