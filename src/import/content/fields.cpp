#include "import/cf_import.h"

void CFImport::InitFieldFilter() {}

bool CFImport::IsFieldKept(FieldType) const
{
    return {};
}

void CFImport::HandleFldChar() {}

void CFImport::HandleFldSimple() {}

void CFImport::BeginInstrText() {}

bool CFImport::IsFieldTextVisible()
{
    return true;
}

bool CFImport::OpenFieldsShowText()
{
    return true;
}

void CFImport::ForgetOpenFields() {}
