#include "export/cf_export.h"

std::u16string CFExport::MakeRelativeLinkTarget(std::u16string_view) const
{
    return {};
}
