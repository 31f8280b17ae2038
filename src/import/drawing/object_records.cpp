#include "import/cf_import.h"

InlineObjects CFImport::WriteInlineObjects(std::span<const StoryPicture>, CStringPool&)
{
    return {};
}
