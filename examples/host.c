/* host IN.docx OUT.docx: imports a document, says what arrived, and exports it again. */
#include <zq_dox.h>

#include <stdio.h>

#ifdef _WIN32
#include <windows.h>

static ZQ_HFILE OpenInput(const char* path)
{
    return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
}

static ZQ_HFILE OpenOutput(const char* path)
{
    /* An existing file keeps its content here, because ZQ_Export itself cuts the output at its
       position before writing. */
    return CreateFileA(path, GENERIC_WRITE, 0, NULL, OPEN_ALWAYS, 0, NULL);
}

static void CloseFile(ZQ_HFILE file)
{
    CloseHandle(file);
}
#else
#include <fcntl.h>
#include <unistd.h>

static ZQ_HFILE OpenInput(const char* path)
{
    return open(path, O_RDONLY);
}

static ZQ_HFILE OpenOutput(const char* path)
{
    return open(path, O_WRONLY | O_CREAT, 0666);
}

static void CloseFile(ZQ_HFILE file)
{
    close(file);
}
#endif

int main(int argc, char** argv)
{
    HD_PARAM_RECORD params = {0};
    params.version = ZQ_BLOCK_VERSION;
    params.options = ZQ_OPTION_HYPERLINK_FIELDS | ZQ_OPTION_KEEP_FIELDS;
    if (argc != 3)
        return 64;

    /* The version in params replaces the one asked for here, so 0 will do; a successful import
       leaves the block's handle in its place. */
    uint64_t slot = 0;
    const ZQ_HFILE input = OpenInput(argv[1]);
    uint16_t result = ZQ_Import(NULL, input, NULL, &slot, &params, NULL);
    /* Closed before the result is looked at, so the early return leaves no file open. */
    CloseFile(input);
    if (result != ZQ_OK)
        return result;

    const ZQ_HGLOBAL block = (ZQ_HGLOBAL)(uintptr_t)slot;
    printf("%zu bytes, on pages of %d by %d twips\n", ZQ_GlobalSize(block), params.pageWidth, params.pageHeight);

    const ZQ_HFILE output = OpenOutput(argv[2]);
    /* The import has written the page values back into params. Margins still at 0 would count as
       real ones, since -1 stands for the block's. */
    result = ZQ_Export(block, output, NULL, &params, NULL);
    CloseFile(output);
    ZQ_GlobalFree(block);
    return result;
}
