#include "CatalogueGenerator.h"

bool WriteDemoCatalogue(const QString&) { return false; }
