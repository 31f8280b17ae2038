#pragma once

#include "export/content/controls.h"
#include "export/content/fields.h"
#include "export/content/records.h"
#include "export/content/sections.h"
#include "export/content/story.h"
#include "export/document.h"
#include "export/drawing/objects.h"
#include "export/export.h"
#include "export/styles/fonts.h"
#include "export/styles/numbering.h"
#include "export/styles/styles.h"
#include "export/tables/table_model.h"
#include "package/export_package.h"
#include "xml/words.h"

// One export. Each topic has one state and one source file, and its methods stand here under that file's name.
//
// The content of a text frame is written by a second, nested CFExport over the frame's own block. What belongs to the
// whole package (parts, styles, lists, fonts, counters) it takes from Outermost().
class CFExport {
public:
    explicit CFExport(const ExportArguments& arguments);

    void Run();

private:
    using Writer = CXmlElementWriter;

    CFExport(CFExport& parent, const fltexp::FrameContent& frame);

    CFExport& Outermost() { return parent_ ? parent_->Outermost() : *this; }
    const CFExport& Outermost() const { return parent_ ? parent_->Outermost() : *this; }

    // export.cpp
    void RunNested(Writer textBoxContent);
    void CopyParentState();
    void CheckOutput() const;
    void StartPackage();
    // Adds an XML part with its relationship, and gives its root, still to be named. An id of 0 draws the next one.
    Writer AddPart(std::u16string_view name, ContentType type, int32_t relationshipId = 0);
    void DeliverPackage();

    // document.cpp
    void OpenHostBlock();
    void OpenNestedBlock(const fltexp::FrameContent& frame);
    void CheckDefaultTabs();
    void ReadDocumentSettings();
    // Sets the location unless it is known already.
    void ReadDocInfo(ByteSpan record, std::u16string& location);
    void ReadStyles(ByteCursor& cursor, uint16_t count);
    void ReadStringList(ByteSpan bytes, uint16_t count);
    std::u16string MakeRelativeLinkTarget(std::u16string_view target) const;

    // document_parts.cpp
    void WriteCoreProperties();
    void WriteExtendedProperties();
    void WriteSettings();

    // content/records.cpp
    // Its paragraphs cover its text, its runs lie within that, and their format and font numbers are in range.
    const CTextRecordView& Record() const;
    void NextTextRecord();
    bool NextRecordStartsInMark(uint16_t markId);

    // content/story.cpp
    void WriteStory(Writer parent, ByteSpan records, uint32_t count);
    void WriteTextRecord();
    bool EndsInClosingParagraph() const;
    void StartParagraph(size_t number);
    void SelectParagraphRun(size_t number);
    void SelectParagraphFormat();
    void EndParagraph();
    void PlaceSectionBreaks(bool leftTable);
    // An empty paragraph in the current format; gives its w:pPr.
    Writer AddFillerParagraph(Writer parent, const fltexp::FE_STYLE* base, int16_t markHeight);
    // For a cell that has no paragraph of its own.
    void AddEmptyStyledParagraph(Writer parent);
    // For a cell that ends with a table.
    void AddCellEndParagraph();

    // content/runs.cpp
    void WriteCharacters();
    void CrossRunBoundaries();
    void SelectCharacterRun(size_t number);
    void ExtendLastRun();
    uint16_t MarkAfterLastRun();
    void SwitchField();
    const HD_CHAR_RUN& RunOfParagraphMark() const;
    void WriteStretch(uint32_t end);
    void WriteSpecialCharacter(char16_t unit);
    void WriteSurrogate(char16_t unit);
    void WriteInlineObject();
    void WriteBreak(std::string_view type);
    Writer AddRunContent(el name);
    // Writes the collected text and gives its w:r; null when there is none.
    Writer WriteTextRun();
    // A w:r with the properties of the current character run.
    Writer AddRun(Writer parent);
    void AddRunProperties(Writer parent);

    // content/section_sources.cpp
    void ReadSections(ByteCursor& cursor);

    // content/section_table.cpp
    void BuildSectionTable();

    // content/sections.cpp
    void WriteHeadersFooters();
    void WriteHeaderOrFooter(fltexp::StoryPlace place);
    void WriteDocumentPart();
    void WriteDocumentBody(Writer body);
    // Whether a section ends with the current paragraph.
    bool IsSectionBreakDue() const;
    void WriteSectionBreak(Writer pPr);
    void WriteSectPr(Writer parent, const fltexp::FE_SECTION& section);

    // content/fields.cpp
    // Makes the current character run's mark the open field, and writes its beginning.
    void WriteFieldStart(Writer runs);
    void WriteFieldEnd(Writer runs);
    Writer WriteFieldChar(Writer runs, FieldCharKind kind);
    void WriteInstrText(Writer runs, std::u16string_view instruction);
    void BeginField(Writer runs, std::u16string_view instruction, bool hasResult = true);
    void WriteBookmarkStart(Writer runs, std::u16string_view payload);
    // The position after the text that the bookmark, whose point is the current run, spans; nothing for a point.
    std::optional<uint32_t> ReferredTextEnd(std::u16string_view bookmark) const;
    void WriteDueBookmarkEnds();
    // UINT32_MAX when none is due.
    uint32_t NextBookmarkEnd() const;
    // Before the stories are written, from every record of each.
    void GatherReferredTexts(const CTextRecordView& record, bool storyGoesOn);
    void WriteHyperlinkField(Writer runs, MarkKind kind, std::u16string_view payload);
    void WritePageNumberField(Writer runs, const HD_MARK& mark, FieldType type);
    void WriteStoredField(Writer runs, std::u16string_view payload);
    void WriteInstructionField(Writer runs, std::u16string_view payload);

    // content/form_fields.cpp
    void WriteFormField(Writer runs, FieldType type, std::u16string_view description);
    static void WriteFfData(Writer fldChar, FieldType type, std::u16string_view description);

    // styles/paragraph_props.cpp
    // Writes how the format differs from the base style's.
    void WriteParagraphProperties(Writer pPr, const fltexp::FE_PARA_FORMAT& format, const fltexp::FE_STYLE* base);
    void WriteParagraphMarkSize(Writer pPr, int16_t height);

    // styles/run_props.cpp
    // Writes how the current character run differs from the current paragraph style.
    void WriteRunProperties(Writer rPr);
    std::u16string_view LanguageTagFor(uint16_t language);

    // styles/styles.cpp
    void WriteStyles();
    void WriteStyleProperties(Writer element, uint32_t number, const HD_STYLE* base);

    // styles/numbering.cpp
    fltexp::ListReference ApplyParagraphList(const fltexp::FE_LIST_INPUT& input);
    void ResetListCounters();
    void WriteNumbering();
    void WriteListLevel(Writer parent, const fltexp::FE_LIST_LEVEL& level, const fltexp::FE_LIST_DEF& definition);

    // styles/fonts.cpp
    // Arial, Times New Roman and Symbol begin every font table.
    void AddStandardFonts();
    uint32_t AddFontByName(std::u16string_view face, uint8_t pitchAndFamily, uint8_t charset);
    uint32_t AddHostFont(const HD_FONT_ENTRY& font);
    void MapRecordFonts();
    // The export's index of a font of the current record.
    uint32_t MappedFont(uint16_t recordFont) const;
    // A font of the current record as runs are written in it.
    const HD_FONT_ENTRY& RecordFont(uint16_t recordFont) const;
    void WriteFontTable();

    // tables/table_model.cpp
    void BuildStoryTables();
    const fltexp::FE_TABLE* NextTable() const;
    // At a paragraph's start: opens the tables that begin there, or cuts the paragraph where one begins within it.
    void EnterTables();
    uint32_t TableDepth() const;
    // Nothing outside tables.
    std::optional<int64_t> CellTextWidth() const;

    // tables/table_writers.cpp
    void WriteTableStart(const fltexp::FE_TABLE& table);
    void WriteTableRowStart();
    void WriteTableCellStart();
    void WriteTableCellEnd();
    void WriteTableRowEnd();
    void WriteTableEnd();
    bool OpenNextCell();
    bool FillEmptyCells();
    // After a paragraph: closes the cell if it ends there and opens the next. True when a table was left.
    bool AdvanceTableCell();

    // drawing/objects.cpp
    void CollectObjects();
    void CollectStoryObjects(const CTextRecordView& record, uint32_t recordIndex, fltexp::StoryObjects& story,
                             bool inFrame = false);
    fltexp::FE_OBJECT CollectObject(const CTextRecordView& record, const FrameObjectView& source, bool inFrame);
    // Makes the block the object's content; false when it does not hold together.
    bool CollectFrame(fltexp::FE_OBJECT& object, ByteSpan block);
    void OrderAnchoredObjects();
    fltexp::StoryObjects& CurrentObjects();
    // At a paragraph's start: the page-level object if it is still due, and the objects anchored in the paragraph.
    void WriteAnchoredObjects(Writer paragraph);
    // For an object anchor in the text.
    void WriteNextObject(Writer runs);
    void SkipInlineObject();
    void WriteObject(Writer runs, fltexp::FE_OBJECT& object);

    // The writers of the kinds below fill the w:r that WriteObject gives them.

    // drawing/page_object.cpp
    void CollectPageObject(fltexp::StoryObjects& mainText);
    static bool CanWritePageText(ByteSpan block);
    void WritePageObject(Writer run, const fltexp::FE_OBJECT& object, fltexp::FE_FRAME_OBJECT& frame);

    // drawing/media.cpp
    // Makes the parts; nothing for a type of image that a package cannot hold.
    std::optional<fltexp::FE_PICTURE_OBJECT> CollectPicture(const FrameObjectView& object);

    // drawing/pictures.cpp
    void WriteDrawingPicture(Writer run, const fltexp::FE_OBJECT& object, const fltexp::FE_PICTURE_OBJECT& picture);

    // drawing/text_frames.cpp
    void WriteTextFrame(Writer run, const fltexp::FE_OBJECT& object, fltexp::FE_FRAME_OBJECT& frame);
    // Gives the v:textbox, still empty.
    Writer WriteVmlTextBox(Writer run, const fltexp::FE_OBJECT& object, int32_t lineWidth, Color fill,
                           bool fitsText = false);
    void ExportFrameContent(Writer textBox, const fltexp::FE_OBJECT& object, fltexp::FE_FRAME_OBJECT& frame);

    // drawing/ole_objects.cpp
    fltexp::FE_OLE_OBJECT ExportOleObject(const FrameObjectView& object);
    void WriteOleObject(Writer run, const fltexp::FE_OBJECT& object, const fltexp::FE_OLE_OBJECT& ole);
    void WriteOleProblemBox(Writer run, const fltexp::FE_OBJECT& object);

    // ../sdt/placement.cpp
    // The story and table writers call these wherever a control may begin or end.
    void StartRecordControls();
    void EndStoryControls();
    // Before a run, paragraph, table, row or cell is added; it then goes into the control's w:sdtContent.
    void OpenDueControl(SdtLevel level);
    // Where the mark changes, and at a paragraph's end.
    void CloseRunControl();
    // After a paragraph or a table.
    void CloseFinishedBlockControl();
    // Whatever is left of its extent, because the cell or row ends.
    void CloseControlAtTableDepth(SdtLevel level);

    bool ContinueContentControl();
    bool DoesControlRunOn(const fltexp::PlacedControl& control);
    void FindNextContentControl();
    std::unique_ptr<fltexp::PlacedControl> PlaceContentControl(uint16_t markId, fltexp::SdtRuns runs);
    void SkipMissedControls();
    bool IsControlDue(const fltexp::PlacedControl& control) const;
    Writer& ControlContainer();
    void OpenContentControl();
    void CloseContentControl();

    // The state of each topic. A topic changes its own, and asks another through a method.
    const ExportArguments arguments_;
    CFExport* const parent_ = nullptr;
    CGlobalMemory hostBlock_;
    CExportPackage package_;
    CExportPart* documentPart_ = nullptr;
    fltexp::DocumentState document_;

    fltexp::RecordState records_;
    fltexp::SectionState sections_;
    fltexp::StoryState story_;
    fltexp::FieldState fields_;

    fltexp::StyleState styles_;
    fltexp::ListState lists_;
    fltexp::FontState fonts_;

    fltexp::TableState tables_;
    fltexp::ObjectState objects_;
    fltexp::SdtState sdt_;
};
