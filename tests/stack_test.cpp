#include "support/convert.h"
#include "support/system.h"

#include <memory>
#include <pthread.h>
#ifndef _WIN32
#include <ucontext.h>
#endif

namespace {

std::string Repeat(size_t times, const std::string& text)
{
    std::string repeated;
    for (size_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

std::string Nested(size_t depth, const std::string& open, const std::string& inner, const std::string& close)
{
    return Repeat(depth, open) + inner + Repeat(depth, close);
}

std::string InTextBox(const std::string& content)
{
    return "<w:p><w:r><w:pict><v:shape style='width:100pt;height:50pt'><v:textbox><w:txbxContent>" + content +
           "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>";
}

// The import's result on a thread of its own with a stack of that size.
uint16_t ImportOnStack(const Bytes& package, size_t stackSize)
{
    struct Call {
        const Bytes& package;
        uint16_t result = 0;
    } call{package};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackSize);
    pthread_t thread;
    const auto run = [](void* argument) -> void* {
        auto& that = *static_cast<Call*>(argument);
        that.result = TryImport(that.package).result;
        return nullptr;
    };
    const bool started = pthread_create(&thread, &attributes, run, &call) == 0;
    pthread_attr_destroy(&attributes);
    if (!started)
        throw std::runtime_error("no thread");
    pthread_join(thread, nullptr);
    return call.result;
}

#ifndef _WIN32  // Windows has fibers instead
// The same on a stack of the host's own making, such as a coroutine's, whose bounds the system cannot tell.
uint16_t ImportOnCoroutine(const Bytes& package, size_t stackSize)
{
    static const Bytes* imported;
    static uint16_t result;
    static ucontext_t caller;
    ucontext_t coroutine;
    const std::unique_ptr<char[]> stack(new char[stackSize]);
    imported = &package;
    getcontext(&coroutine);
    coroutine.uc_stack = {.ss_sp = stack.get(), .ss_size = stackSize};
    coroutine.uc_link = &caller;
    makecontext(
        &coroutine, [] { result = TryImport(*imported).result; }, 0);
    swapcontext(&caller, &coroutine);
    return result;
}
#endif

// Every recursion that markup drives stops short of the end of the stack: the import ends with 2 for too deep a
// document, or with 3 at once when even a plain one would not fit, and never overflows.
TEST(SmallStacks, DeepDocumentsEndWithAResult)
{
    const std::string picture = "<w:r><w:drawing><wp:inline><wp:extent cx='100' cy='100'/><a:graphic>"
                                "<a:graphicData><pic:pic><pic:blipFill><a:blip r:embed='i'/></pic:blipFill>"
                                "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
    const std::string cell = "<w:tbl><w:tr><w:tc>";
    const std::string cellEnd = "<w:p/></w:tc></w:tr></w:tbl>";
    const struct {
        const char* nesting;
        std::string body;
    } cases[] = {
        {"custom markup", Nested(1000, "<w:customXml w:element='x'>", "<w:p/>", "</w:customXml>")},
        {"content controls", Nested(480, "<w:sdt><w:sdtContent>", "<w:p/>", "</w:sdtContent></w:sdt>")},
        {"tables", Nested(250, cell, "<w:p>" + picture + "</w:p>", cellEnd)},
        {"elements inside text",
         "<w:p><w:r><w:t>" + Nested(1000, "<zq19:x>", "text", "</zq19:x>") + "</w:t></w:r></w:p>"},
        // A text box's markup is copied aside before it is imported.
        {"custom markup in a text box",
         InTextBox(Nested(1000, "<w:customXml w:element='x'>", "<w:p/>", "</w:customXml>"))},
        {"tables in a text box", InTextBox(Nested(200, cell, "<w:p/>", cellEnd))},
        {"content controls in a text box",
         InTextBox(Nested(200, "<w:sdt><w:sdtContent>", "<w:p/>", "</w:sdtContent></w:sdt>"))},
        {"links in a text box",
         InTextBox("<w:p>" + Nested(500, "<w:hyperlink r:id='h'>", "<w:r><w:t>x</w:t></w:r>", "</w:hyperlink>") +
                   "</w:p>")},
    };
    const Bytes image(64, 1);
    for (const auto& c : cases) {
        const Bytes package = Zip(Docx(c.body).Image("i", "i.png", image).Link("h", "http://a.example/").Entries());
        for (size_t kilobytes = 16; kilobytes <= 160; kilobytes += 8) {
            const uint16_t result = ImportOnStack(package, kilobytes * 1024);
            EXPECT_TRUE(result == ZQ_OK || result == ZQ_ERROR_INCONSISTENT_CONTENT || result == ZQ_ERROR_OUT_OF_MEMORY)
                << c.nesting << " on " << kilobytes << " KB: " << result;
        }
#ifndef _WIN32
        for (const size_t kilobytes : {48, 64, 128}) {
            const uint16_t result = ImportOnCoroutine(package, kilobytes * 1024);
            EXPECT_TRUE(result == ZQ_OK || result == ZQ_ERROR_INCONSISTENT_CONTENT || result == ZQ_ERROR_OUT_OF_MEMORY)
                << c.nesting << " on a coroutine's " << kilobytes << " KB: " << result;
        }
#endif
        if (!RunsUnderWine()) {  // its reader refuses nesting past 256
            EXPECT_EQ(ImportOnStack(package, 8 << 20), ZQ_OK) << c.nesting;
        }
    }
}

TEST(SmallStacks, APlainDocumentNeedsLittle)
{
    const Bytes package = Zip(Docx(Paragraph("Dear reader,")).Entries());
#ifndef _WIN32  // a thread there reserves the program's stack size, whatever it is asked for
    EXPECT_EQ(ImportOnStack(package, 16 * 1024), ZQ_ERROR_OUT_OF_MEMORY);
#endif
    EXPECT_EQ(ImportOnStack(package, 256 * 1024), ZQ_OK);
}

}  // namespace
