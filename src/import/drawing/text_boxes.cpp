#include "import/cf_import.h"

void CFImport::StoreTextBoxContent(std::u16string) {}

void CFImport::ImportDeferredTextBoxes(StoryKind, std::span<const fltimp::FI_STORY>) {}

void CFImport::FileTextBoxStories(std::vector<fltimp::FI_STORY>, size_t) {}

std::optional<int32_t> CFImport::TextBoxWidth() const
{
    return {};
}
