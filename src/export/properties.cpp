/*
 * The core properties step of Run has an empty body.
 */
#include "export/cf_export.h"

void CFExport::WriteCoreProperties() {}
