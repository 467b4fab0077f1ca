#include "CatalogueGenerator.h"

bool WriteLargeCatalogue(const QString&, const TCatalogueSpec&) { return false; }
