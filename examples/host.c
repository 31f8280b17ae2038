/* host IN.docx OUT.docx: imports a document, says what arrived, and exports it again. */
#include <zq_dox.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    HD_PARAM_RECORD params = {0};
    params.version = ZQ_BLOCK_VERSION;
    params.options = ZQ_OPTION_HYPERLINK_FIELDS | ZQ_OPTION_KEEP_FIELDS;
    if (argc != 3)
        return 64;

    uint64_t slot = 0;
    const ZQ_HFILE input = open(argv[1], O_RDONLY);
    uint16_t result = ZQ_Import(NULL, input, NULL, &slot, &params, NULL);
    close(input);
    if (result != ZQ_OK)
        return result;

    const ZQ_HGLOBAL block = (ZQ_HGLOBAL)(uintptr_t)slot;
    printf("%zu bytes, on pages of %d by %d twips\n", ZQ_GlobalSize(block), params.pageWidth, params.pageHeight);

    const ZQ_HFILE output = open(argv[2], O_WRONLY | O_CREAT, 0666);
    result = ZQ_Export(block, output, NULL, &params, NULL);
    close(output);
    ZQ_GlobalFree(block);
    return result;
}
