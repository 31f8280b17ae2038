#pragma once

#include "hostdoc/doc_builder.h"
#include "hostdoc/doc_info.h"
#include "hostdoc/string_pool.h"
#include "hostdoc/text_record_editor.h"
#include "import/content/bookmarks.h"
#include "import/content/borders.h"
#include "import/content/controls.h"
#include "import/content/fields.h"
#include "import/content/links.h"
#include "import/content/marks.h"
#include "import/content/paragraph_props.h"
#include "import/content/prepass.h"
#include "import/content/run_props.h"
#include "import/content/sections.h"
#include "import/content/stories.h"
#include "import/content/text.h"
#include "import/drawing/drawing_state.h"
#include "import/host_settings.h"
#include "import/import.h"
#include "import/package_structure.h"
#include "import/parse_state.h"
#include "import/styles/fonts.h"
#include "import/styles/numbering.h"
#include "import/styles/settings.h"
#include "import/styles/styles.h"
#include "import/styles/theme.h"
#include "import/tables/table_stack.h"

// One import. Each topic has one state and one source file, and its methods stand here under that file's name.
//
// A handler (Handle...) is called at the start of an element. It switches on the element's name, reads attributes
// through the cursor, and says with one call where the children go and what runs at the element's end (End...). If it
// says nothing, the children are skipped.
class CFImport final : private StoryOwner, private TableOwner {
public:
    explicit CFImport(const ImportArguments& arguments);

    void Run(uint16_t version);

private:
    using FI_PHASE = fltimp::FI_PHASE;
    using FI_HANDLER = fltimp::FI_HANDLER;

    // import.cpp
    void BeginImport(uint16_t version);
    XmlDocument ReadMainDocument();
    void ImportDocumentPart(const XmlDocument& document, FI_PHASE phase, XmlPageRelease* release = nullptr);
    void FinishMainText();
    void SetDefaultTabs(uint32_t interval);

    // host_settings.cpp
    void ReadParamRecord();
    void WriteBackParamRecord();
    void ChooseDocumentLocation();
    std::u16string ResolveLinkTarget(std::u16string_view target, LinkOptions options);

    // source.cpp
    void OpenSource();
    void OpenSourceHGlobal();
    void OpenSourceFile();
    void OpenSourceMemory();
    void OpenPackageBytes(ByteSpan bytes);

    // package_structure.cpp
    void ReadContentTypes();
    void HandleContentTypesRoot();
    void HandleContentTypesChild();
    void ReadPackageRelationships();
    // Makes the part the current one, in which relationship ids and relative targets are looked up.
    void ReadPartRelationships(std::u16string_view partName);
    void HandleRelationshipsRoot();
    void HandleRelationshipsChild();
    // That of the part being read, or of the package.
    RelationshipTable& RelationshipList();
    void ResolveStandardParts();
    const fltimp::FI_CONTENT_TYPE_ENTRY* FindContentTypeOverride(std::u16string_view partName) const;
    const fltimp::FI_CONTENT_TYPE_ENTRY* FindContentTypeDefault(std::u16string_view partName) const;
    ContentType GetPartContentType(std::u16string_view partName) const;
    std::optional<Relationship> FindRelationshipById(std::u16string_view id);
    std::u16string MakeAbsolutePartName(std::u16string_view target) const;

    // dispatch.cpp
    // A story is read once and parsed twice.
    XmlDocument ReadXml(const Part& part);
    static XmlDocument ReadXml(std::u16string_view capturedMarkup);
    void ParseXml(const XmlDocument& document, FI_PHASE phase, FI_HANDLER rootHandler,
                  XmlPageRelease* release = nullptr);
    // False, and nothing is parsed, when the package lacks the part.
    bool ParsePart(std::u16string_view partName, FI_PHASE phase, FI_HANDLER rootHandler);
    bool ParsePart(StandardPart part, FI_PHASE phase, FI_HANDLER rootHandler);
    void Dispatch(XmlNode root, FI_HANDLER handler);
    // Only the walk opens and closes elements.
    [[gnu::always_inline]] inline void startElement(XmlNode element, FI_HANDLER handler);
    void characters(XmlNode node);
    inline void endElement();

    // Strict names read as their Transitional twins; a name in another namespace is `unknown`.
    el ElementIn(ns space) const { return Element().space == space ? Element().name : el::unknown; }
    el WordElement() const { return ElementIn(ns::w); }
    fltimp::FI_TOKEN ElementToken() const { return Token(Element().space, Element().name); }
    bool IsStrictElement() const { return Element().node.Name().space != Element().space; }
    uint32_t ElementOrdinal() const { return Element().node.Ordinal(); }
    const fltimp::FI_ELEMENT_FRAME& Element() const { return parse_.open.back(); }
    size_t Depth() const { return parse_.open.size(); }
    // The nearest ancestor that is no markup-compatibility wrapper.
    el GetOuterElementId() const;

    void PushChildHandler(FI_HANDLER children) { PushChildHandlerWithEnd(children, nullptr); }
    void PushChildHandlerWithEnd(FI_HANDLER children, FI_HANDLER end) { parse_.open.back().decided = {children, end}; }
    void PushRecordingHandlers(FI_HANDLER recorder, FI_HANDLER end);
    void PassChildrenThrough() { PushChildHandler(Element().handler); }
    void SetEndHandler(FI_HANDLER end) { PushChildHandlerWithEnd(nullptr, end); }
    void SkipElement() { PushChildHandler(nullptr); }

    // The element's text goes to the sink, or replaces the string, until the element ends.
    void SetTextSink(fltimp::FI_TEXT_HANDLER sink);
    void CollectInto(std::u16string& text, FI_HANDLER end = nullptr);
    void CollectText(std::u16string_view text);
    void ClearTextSink();

    // attributes.cpp
    // The cursor only moves forward, and a value lasts until the next one is read.
    void RestartAttributes()
    {
        parse_.attribute.next = 0;
        parse_.attribute.name = at::unknown;
    }
    bool NextAttribute();
    // An attribute without a prefix lies in its element's namespace.
    at AttributeIn(ns space) const { return parse_.attribute.space == space ? parse_.attribute.name : at::unknown; }
    at WordAttribute() const { return AttributeIn(ns::w); }
    at AttributeName() const { return parse_.attribute.name; }
    fltimp::FI_TOKEN AttributeToken() const { return Token(parse_.attribute.space, parse_.attribute.name); }
    bool IsStrictAttribute() const { return parse_.attribute.writtenSpace != parse_.attribute.space; }
    std::u16string_view AttributeValue() { return parse_.attribute.buffer.Widen(parse_.attribute.value); }
    // As written, valid while the part is read.
    std::string_view AttributeUtf8() const { return parse_.attribute.value; }
    std::optional<std::u16string_view> FindAttribute(at name);      // in any namespace
    std::optional<std::u16string_view> FindWordAttribute(at name);  // the same, if it then lies in w
    // These read `val`. Without it they give an empty text, "on", or nothing.
    std::u16string_view ReadVal();
    bool ReadValOnOff();
    std::optional<int32_t> ReadValInt(int32_t unreadable = 0);
    std::optional<Color> ReadValColor();
    template <class Word>
    std::optional<Word> ReadValWord(Word unreadable = Word::unknown)
    {
        const auto text = FindAttribute(at::val);
        return text ? std::optional(FindWord(*text, unreadable)) : std::nullopt;
    }
    // Hands every attribute that the parser converts to `target.Set`.
    template <class Target>
    void ReadGroup(AttributeParser parse, Target&& target)
    {
        while (NextAttribute()) {
            if (const PropValue value = parse(GroupAttribute(), AttributeValue()))
                target.Set(WordAttribute(), *value);
        }
    }
    at GroupAttribute() const;
    uint32_t ReadTblLook();
    uint32_t ReadCnfStyle();

    // compatibility.cpp
    void HandleMcElement();
    bool IsOpenMcBranch() const;
    void AcceptMcChoice(std::string_view prefix);
    ns DeclaredNamespace(std::string_view prefix);
    void EndAlternateContent();

    // capture.cpp
    // Copies the current w:txbxContent or w:sdt as markup, for StoreTextBoxContent or StoreContentControlMark.
    void BeginCapture();
    void EndCapture();
    bool IsCapturing() const { return parse_.capture.depth != 0; }
    NamespaceScope CollectNamespaceScope();

    // host_block.cpp
    void WriteHostBlock();
    void PrepareSections();

    // content/stories.cpp
    void HandleDocumentRoot();
    void HandleDocumentChild();
    void HandleHeaderFooterRoot();
    bool IsTextBoxContent() const;
    void HandleTextBoxRoot();
    // Gives the children to the handler of the pass that is running.
    void StartBody(FI_HANDLER structure, FI_HANDLER content);
    void HandleBodyChild();
    void HandleStoryChild();
    void EndBody();
    // Both passes over a story, and its commit.
    void ImportTextBoxStory(std::u16string_view markup);
    void ImportStory(const XmlDocument& document, FI_HANDLER rootHandler);
    void CommitStory();
    void ImportHeadersFooters();
    void NameInheritedPart(const WideStringMap<PartUse>& uses, std::u16string& shown);
    void ImportSlot(WideStringMap<PartUse>& uses);
    void ImportHeaderFooterPart(const SectionSlot& slot);

    // content/blocks.cpp
    void HandleBlockContent();
    void HandleBlockCustomXmlChild();
    void HandleParagraphStart();
    void HandleParagraphChild();
    void EndParagraph();
    void EndSectionBreakParagraph();
    bool IsParagraphEmpty() const;
    bool IsLastParagraphOfStory() const;
    void HandleInlineContent();
    void HandleRunLevelContent();
    void HandleRunStart();
    void StartDirectionalRun(char16_t leftToRight, char16_t rightToLeft);
    void EndDirectionalRun();
    void HandleSmartTagChild();
    void HandleRunCustomXmlChild();
    void HandleMarkup();
    void HandleDeletedContent();
    void HandleHiddenContent();
    void HandleDeletedRunChild();
    void HandleRangeMarkup();
    void HandleRowContent();
    void HandleRowCustomXmlChild();
    void HandleCustomXmlChild();

    // content/prepass.cpp
    // What w:customXml and w:sdt hold goes back to the handler of their level.
    template <FI_HANDLER Level>
    void HandleContainerPrepass();
    template <FI_HANDLER Level>
    void HandleSdtChildPrepass();
    void StartBodyPrepass(FI_HANDLER children);
    void HandleBodyChildPrepass();
    void HandleStoryChildPrepass();
    void EndBodyPrepass();
    void HandleBlockPrepass();
    void StartParagraphPrepass();
    void HandleParagraphChildPrepass();
    void HandleParagraphPropertyPrepass();
    void HandleBreakRunChild();
    void HandleInlinePrepass();
    void HandleRunChildPrepass();
    void NoteInstructionText(std::u16string_view text);
    void NoteReference(std::u16string_view instruction);
    void NoteInstruction();
    void HandleBreakRubyChild();
    void NoteBreakParagraphText(std::u16string_view text);
    void EndParagraphPrepass();
    void StartSectionProps();
    void StartTablePrepass();
    void NewTableSkeleton();
    void HandleTableChildPrepass();
    void EndTablePrepass();
    void StartRowPrepass();
    void HandleRowChildPrepass();
    void EndRowPrepass();
    void StartCellPrepass();
    void EndCellPrepass();

    // content/sections.cpp
    void NewSection();
    void NormalizeSection();
    void HandleSectPrChild();
    void ReadPageSize();
    void ReadPageMargins();
    void ReadColumns();
    void HandleColChild();
    void ReadPageNumbering();
    void ReadHeaderFooterReference();
    void StartPageBorders();
    void EndPageBorders();
    // These follow the sections through the content pass.
    void BeginSection(size_t index);
    void EndSection();
    void NextSection();

    // content/text.cpp
    void HandleRunChild();
    void HandleBreak();
    void StartRuby();
    void HandleRubyChild();
    void EndRuby();
    void HandleSym();
    void AppendText(std::u16string_view text);
    void AppendCharacter(char16_t character) { AppendText({&character, 1}); }
    // In the font of the text before it, and whether text is visible or not.
    void InsertControlChar(char16_t code);
    // The last mark of a story is its NUL.
    void AppendParagraphMark(bool last);
    void ClearParagraphLabel();
    void FlushParagraphRun();
    // Closes the text since the last flush as a character run; `force` asks for a run even without text.
    void FlushCharRun(bool force);
    void FlushEmptyMarkRun();
    void AddCharRunHere();
    CharFormat CurrentCharFormat() const;  // without its font

    // content/paragraph_props.cpp
    void StartParagraphProps();
    void HandleParagraphProperties();
    void ReadParagraphStyle();
    void ReadFramePr();
    void HandleNumPrChild();
    void HandleTabsChild();
    void EndParagraphBorders();
    void EndParagraphMarkRunProps();
    void SetParagraphStyleIndex(uint32_t style);
    void UseDocumentDefaults();
    void ReplayParagraphStyle(uint32_t style, ReplayOptions options);
    void ApplyCurrentParagraphStyle();
    void ApplyParagraphNumbering();
    bool IsEmptySectionBreak() const;
    void CompleteParagraphProps();
    uint32_t CurrentParagraphStyle() const;
    void UpdateTextWidth();
    void ResetParagraphState();

    // content/paragraph_values.cpp
    // Of a child of w:pPr that has a single value.
    PropValue ReadParagraphValue();

    // content/paragraph_format.cpp
    void ConvertParagraphFormat();
    void ConvertTabStops();
    // For a page number that opens a paragraph in a frame: the paragraph takes the frame's alignment.
    void AlignParagraphForPageNumber();

    // content/run_props.cpp
    void HandleRunProperties();
    void HandleMarkRunProperties();
    void EndRunProperties();
    std::optional<int32_t> ReadFontSize();
    void ReadRunColor();
    void ReadRunLanguages();
    void ReadRunFonts();
    void ApplyCharacterStyle();

    // content/borders.cpp
    void HandleBorderSide();
    fltimp::FI_BORDER ReadBorder();
    // What a child of w:tblCellMar or w:tcMar names.
    std::optional<Side> MarginSide() const;
    void ReadMarginSide();
    fltimp::FI_SHADING ReadShading();
    fltimp::FI_WIDTH ReadWidth();
    int32_t ReadWidthTwips();
    // Takes the current attribute when it is w:themeColor, w:themeShade or w:themeTint.
    void ReadThemeColorAttribute(fltimp::FI_THEME_COLOR_REF& color);
    Color EffectiveShadingColor(const fltimp::FI_SHADING& shading, Color none) const override;
    void HandleBackground();
    void HandleBackgroundChild();
    void EndBackground();

    // content/marks.cpp
    // A new id of that kind becomes the current mark; its record is for the caller to add.
    uint32_t OpenMark(MarkKind kind);
    void CloseMark();
    // A content control's mark may be gone, and another one current, by the time the control ends.
    uint32_t OpenContentControlMark(uint8_t lock);
    void CloseContentControlMark();
    // The mark of an empty run at the end of the text. A position holds only one such mark.
    CurrentMark PointMarkHere() const;
    // Gives the current mark an empty run: the one at this position when it carries no mark, else a new one.
    void PutMarkOnEmptyRun();
    void RemoveMarkById(uint32_t id);

    // content/fields.cpp
    void InitFieldFilter();
    bool IsFieldKept(FieldType type) const;
    void HandleFldChar();
    void BeginFieldResult();
    void EndComplexField();
    void HandleDeletedFldChar();
    std::optional<size_t> InnermostDeletedField() const;
    void BeginInstrText();
    void AppendInstruction(std::u16string_view text);
    void HandleFldSimple();
    void HandleFldSimpleChild();
    // For an element that is a whole field.
    void PushFieldContent(FI_HANDLER children);
    // False for a field inside an instruction or a hidden result, which is hidden and not interpreted.
    bool PushFieldFrame(FieldPart state);
    void InterpretFieldInstruction();
    bool ShouldKeepField() const;
    // Makes the innermost field a field mark.
    void TokenizeFieldInstruction(FieldType type, std::u16string_view arguments);
    // The mark lasts until the innermost field ends.
    void OpenFieldMark(MarkKind kind, std::u16string_view payload);
    void InsertPageNumberMark(NumberFormat format);
    void InsertPageCountMark(NumberFormat format);
    bool MakeRoomForPageMark();
    void InsertPageMark(MarkKind kind, NumberFormat format, uint16_t firstPage);
    void CarryFieldMark();
    void InsertSymbolField(std::u16string_view arguments);
    void EndField();
    void KeepMarkOfEmptyResult();
    // Whether text that is inserted now enters the story: it is not hidden itself, and the open fields let it through.
    bool IsFieldTextVisible();
    bool OpenFieldsShowText();
    void EndOpenFields();

    // content/links.cpp
    void HandleHyperlink();
    HyperlinkAttributes ReadHyperlinkAttributes();
    void OpenHyperlink(const HyperlinkAttributes& link);
    void HyperlinkFieldToMark(std::u16string_view arguments);
    void OpenLinkMark(std::u16string_view target, std::u16string_view anchor);

    // content/bookmarks.cpp
    void HandleBookmarkStart();
    // `hidden` tells whether the name is one of those that a word processor makes up.
    void InsertBookmark(std::u16string_view name, bool hidden);
    void NoteMarkedReference(MarkKind kind, std::u16string_view payload);
    void DropUnnamedGeneratedBookmarks();

    // content/form_fields.cpp
    void HandleFldCharChild();
    void HandleFormFieldData();
    void ReadFormFieldHint(CFormFieldData::Hint& hint);
    void HandleCheckBox();
    void HandleDropDownList();
    void HandleTextInput();
    void WriteFormFieldPayload(FieldType type, std::u16string& tokens);

    // styles/fonts.cpp
    void ImportFontTable();
    void HandleFontsRoot();
    void HandleFontStart();
    void HandleFontChild();
    void HandleFontEnd();
    std::optional<uint8_t> ReadFontCharset();
    void ReadFontSignature();
    uint32_t AppendFont(fltimp::FI_FONT font);
    uint32_t FindOrAddScratchFont(const fltimp::FI_FONT& font);  // by face and character set
    uint32_t FindOrAddFontByName(std::u16string_view name);
    uint32_t FindOrAddSymbolFont(std::u16string_view name);  // 1-based

    // styles/font_choice.cpp
    void SelectCharFont(char16_t character);
    // Selects the font for the first character, and tells how many characters from there on share that choice.
    size_t SelectStretchFont(std::u16string_view text);
    fltimp::FI_CHAR_FONT_STATE ChooseCharFont(char16_t character) const;
    FontSlot ChooseFontSlot(char16_t character) const;
    uint32_t FontOfSlot(FontSlot slot) const;
    uint8_t ChooseCharset(char16_t character, fltimp::FI_CHAR_FONT_STATE choice) const;
    uint8_t AdjustCharsetToDirection(char16_t character, fltimp::FI_CHAR_FONT_STATE choice) const;
    // `font` is 1-based; a font or size of 0 leaves the run's own.
    void InsertSymbolChar(char16_t character, uint32_t font, int32_t size);

    // styles/theme.cpp
    void ImportTheme();
    void HandleThemeRoot();
    void HandleThemeChild();
    void HandleThemeElementsChild();
    void HandleClrSchemeChild();
    void HandleFontSchemeChild();
    void HandleThemeFontChild();
    Color ResolveThemeColor(const fltimp::FI_THEME_COLOR_REF& reference) const override;

    // styles/colors.cpp
    void HandleColorElement();
    bool ReadBaseColor(fltimp::FI_THEME_COLOR& color);
    void HandleColorTransform();

    // styles/settings.cpp
    void ImportSettings();
    void HandleSettingsRoot();
    void HandleSettingsChild();
    void ReadPageBorderExclusion(uint32_t surrounds);
    void ReadColorSchemeMapping();
    void HandleCompatChild();
    void ReadCompatSetting();
    void ImportDocProperties();
    void HandleCorePropertiesRoot();
    void HandleCorePropertiesChild();
    void EndTitle();
    void HandleAppPropertiesRoot();
    void HandleAppPropertiesChild();
    void EndApplication();

    // styles/numbering.cpp
    void ImportNumbering();
    void HandleNumberingRoot();
    void HandleNumberingChild();
    void HandleAbstractNum();
    void HandleAbstractNumChild();
    void EndAbstractNum();
    void HandleNum();
    void HandleNumChild();
    void EndNum();
    void HandleLvlOverrideChild();
    void EndLvlOverride();
    void HandleLvl();
    void HandleLvlChild();
    void EndLvlPPr();
    void EndLvlRPr();
    void EndLvl();
    void EndNumbering();

    // styles/list_labels.cpp
    void ApplyNumbering();
    HD_PARA_FORMAT_EXT MakeListLabel(const ListItem& item);
    void DescribeListNumber(HD_PARA_FORMAT_EXT& label, const ListItem& item);
    void SetListBullet(HD_PARA_FORMAT_EXT& label, char16_t character, int32_t textSize) const;
    void InsertLevelText(std::u16string_view text);
    void FinishListLabel(const HD_PARA_FORMAT_EXT& label);
    void AddLabelLookToMark();
    void ResetListContinuity();
    void ResetListOverrides();

    // styles/recorder.cpp
    void RecordParagraphProperties();
    void RecordNumPrChild();
    void RecordTabStop();
    void RecordRunProperties();
    void RecordRunFonts();
    void RecordTableProperties();
    void RecordRowProperties();
    void RecordCellProperties();
    void RecordBorderSide();
    void RecordCellMarginSide();
    void RecordKey(int32_t key);
    void RecordKeyValue(fltimp::FI_TOKEN token, int32_t value);
    // These record the current element. The first three tell whether it gave any value.
    bool RecordSingle(PropValue value);
    bool RecordGroup(AttributeParser parse);
    bool RecordShading();
    void RecordWidthAttributes();
    void BeginRecordedContainer(FI_HANDLER recordGroup);
    void EndRecordedContainer();

    // styles/replay.cpp
    void ApplyTableStyleDefaults(const fltimp::FI_STYLE& style);
    void ApplyConditionalFormatting(const fltimp::FI_STYLE& style, uint32_t conditions);

    // styles/styles.cpp
    void ImportStyles();
    void HandleStylesRoot();
    void HandleStylesChild();
    void HandleDocDefaultsChild();
    void HandlePPrDefaultChild();
    void HandleRPrDefaultChild();
    void EndPPrDefault();
    void EndRPrDefault();
    void AddStyle();
    void HandleStyleChild();
    void HandleTblStylePrChild();
    void StoreRecordedProperties();
    void EndStyle();
    void EndStyles();
    uint32_t FindStyleById(std::u16string_view id) const;
    // Makes the properties of a paragraph or table style the current ones; false for any other style and for 0.
    bool ApplyStyleProps(uint32_t index);

    // styles/host_styles.cpp
    void ConvertStylesForHost();
    void AddDefaultParagraphStyle();
    HD_STYLE ConvertStyle(const fltimp::FI_STYLE& style, CStringPool& labelTexts);

    // tables/table_handlers.cpp
    CTbl& Table() const { return tables_.stack.Current(); }
    bool IsTableOpen() const;
    void ResetTables();
    void AdjustTablesForDeletedText(int32_t first, int32_t last) override;
    bool IsLastParagraphOfCell() const;
    // False, and nothing changes, outside the cells of a table with a style.
    bool RestoreCellTextProps();
    void SaveTextProps(TextProps& props) const;
    void RestoreTextProps(const TextProps& props);
    void HandleTblStart();
    void EndTable();
    void HandleTblContent();
    void HandleTblGridChild();
    void HandleTblChild();
    void HandleTrStart();
    void EndTableRow();
    void HandleTrChild();
    void HandleCellStart();
    void EndTableCell();
    void HandleCellChild();

    // tables/table_props.cpp
    void HandleTblPrChild();
    void HandleTblPrExChild();
    void HandleTrPrChild();
    void HandleTcPrChild();
    void ReadTableStyle();
    TableJustification ReadTableJc();
    int32_t ReadRowHeight();
    void BeginTableBorders(FI_HANDLER end);
    void EndTblBorders();
    void EndRowBorders();
    void EndTcBorders();
    // The sides that the element leaves out are those of `inherited`.
    void BeginCellMargins(HD_SIDES<int32_t> inherited, FI_HANDLER end);
    void EndTblCellMar();
    void EndRowCellMar();
    void EndTcMar();

    // drawing/frames.cpp
    fltimp::FI_FRAME& OpenFrame(bool isGroup);
    void CloseFrame();
    void CloseGroupFrame();
    void FinishFrameProperties();
    void CheckFrameName();
    void HideTallHeaderFrame();
    void LeaveFrame(bool keep);
    void AttachPicture(fltimp::FI_PICTURE picture);
    void InsertInlinePicture(fltimp::FI_PICTURE picture);
    void StripFrameName(fltimp::FI_FRAME& frame);
    // True when the name was a generated one.
    bool StripGeneratedObjectName(uint32_t& name);
    void ClearDrawingObjects();

    // drawing/placement.cpp
    void HandleDrawing();
    void HandleAnchorOrInline();
    void ReadAnchorAttributes();
    void ReadWrapDistance();
    void HandleAnchorChild();
    void HandleInlineChild();
    void ReadSimplePosition();
    void ReadWrap(fltimp::FI_WRAP wrap);
    void HandlePositionHChild();
    void HandlePositionVChild();
    void EndHorizontalAlign();
    void EndHorizontalOffset();
    void EndVerticalAlign();
    void EndVerticalOffset();
    void ReadExtentAttributes(fltimp::FI_BOUNDS& bounds);
    fltimp::FI_OBJECT_PROPS ReadDocPrAttributes();
    void HandleDocPrChild();
    void HandleGraphicFrameLocks();
    void ReadLocks(bool& noMove, bool& noResize);
    bool ReadDrawingBool();
    // Nothing unless the element has both attributes and both can be read.
    std::optional<fltimp::FI_POINT> ReadPoint(at x, at y, CoordinateParser parse);
    void HandleGraphicData();
    fltimp::FI_PICTURE TakeDrawingPicture(uint32_t drawingId, uint32_t name);
    void EndAnchor();
    void EndInline();

    // drawing/graphics.cpp
    el ShapeElement() const;
    el GroupElement() const;
    void HandlePictureGraphic();
    bool BeginPicture();
    void HandlePictureChild();
    void HandleNonVisualPictureChild();
    void ReadPictureProperties();
    void HandlePicLocks();
    void HandleBlipFillChild();
    // Takes the current attribute as the id of an image for the picture being read, embedded or linked by the mode.
    bool ResolveImageRelationship(TargetMode mode);
    void SetPictureLink(std::u16string_view target);
    fltimp::FI_FRAME& OpenInlineFrame(bool isGroup);
    void HandleWordShapeStart();
    void HandleWordShapeChild();
    void ReadBodyInsets();
    void HandleBodyPrChild();
    void HandleShapePropertiesChild();
    void HandleTransformChild();
    void EndTransform();
    void HandleLineChild();
    void HandleFillElement();
    void EndSolidFill();
    void HandleWordGroupStart();
    void HandleGroupChild();
    void HandleGroupShapePropertiesChild();
    void HandleGroupTransformChild();
    void EndGroupPicture();

    // drawing/vml.cpp
    void HandlePictChild();
    void HandleVmlShape();
    void HandleVmlShapeStart(fltimp::FI_SHAPE_TYPE shapeType);
    void HandleVmlShapeType();
    void EndShapeType();
    void ApplyShapeType();
    void HandleVmlGroupStart();
    void HandleVmlGroupChild();
    void EnterVmlFrame(FI_HANDLER children, FI_HANDLER end);
    void ReadVmlShapeAttribute();
    void ReadVmlAppearanceAttribute();
    void ReadVmlFillAttribute();
    void HandleVmlShapeChild();
    void ReadVmlFill();
    void HandleVmlTextBox();
    void ReadVmlTextBoxAttributes();
    void HandleVmlImageData();

    // drawing/objects.cpp
    void HandlePictStart();
    void HandleObjectStart();
    void HandleChoiceObjectOrPict();
    void BeginPictOrObject(FI_HANDLER children);
    void HandleObjectChild();
    void EndPictOrObject();
    void MakeFramePictureInline(fltimp::FI_FRAME& frame);
    void ReadOleObject();
    void ReadObjectEmbed();
    void AddOleObject(fltimp::FI_OLE_OBJECT::Key key);
    void TieOleObjects();
    void HandleExtension();
    void HandleFlintHatchElement();
    void LoadCustomXmlObject(ObjectKind kind, std::u16string_view relationshipId);

    // drawing/text_boxes.cpp
    void HandleTextBoxChild();
    void StoreTextBoxContent(MarkupText markup);
    void ImportDeferredTextBoxes(StoryKind kind, std::span<const fltimp::FI_STORY> stories);
    // Whether a text box of the current part is still to be read.
    bool HasDeferredTextBoxes() const;
    void ImportFrameText(size_t number);
    // `textLength` counts the story's final mark.
    void FileTextBoxStories(std::vector<fltimp::FI_STORY> records, size_t textLength);
    // The inner width of the text box being filled; nothing outside one.
    std::optional<int32_t> TextBoxWidth() const;

    // drawing/pictures.cpp
    // Checks the image part of a complete picture. One with neither image nor link gets a placeholder.
    void LoadPictureInfo(fltimp::FI_PICTURE& picture);
    // Nothing for a linked picture, and when the image is damaged.
    std::optional<Image> ReadImage(const fltimp::FI_PICTURE& picture);
    // `unknown` unless the part's content type, or else its bytes, name a kind of image.
    ContentType ImageTypeOfPart(std::u16string_view partName);

    // drawing/object_records.cpp
    InlineObjects WriteInlineObjects(std::span<const StoryPicture> pictures, CStringPool& recordNames) override;
    PictureObject MakePictureObject(fltimp::FI_PICTURE picture);
    ObjectPayload MakeImagePayload(fltimp::FI_PICTURE& picture);
    // The object's storage with the picture as its preview; nothing when it has to stay a picture.
    std::optional<Bytes> ConvertOleObject(const fltimp::FI_PICTURE& picture);
    void CountPayload(const ObjectPayload& payload);

    // drawing/frame_records.cpp
    void WriteAnchoredObjects(std::span<fltimp::FI_STORY> stories);
    void WriteStoryObjects(fltimp::FI_STORY& story);
    void WriteGroupObjects(std::span<fltimp::FI_FRAME> descendants, int32_t position, TextRecordEditor& editor);
    void WriteFrameObject(fltimp::FI_FRAME& frame, int32_t position, TextRecordEditor& editor);
    void WriteTextFrame(fltimp::FI_FRAME& frame, int32_t position, TextRecordEditor& editor);
    Bytes MakeNestedBlock(const fltimp::FI_FRAME& frame);
    void WritePictureFrame(const fltimp::FI_FRAME& frame, int32_t position, TextRecordEditor& editor);

    // ../sdt/capture.cpp
    void BeginContentControl(SdtLevel level);
    template <FI_HANDLER Content>
    void HandleSdtChild();
    void ReadSdtLock();
    void StoreContentControlMark(std::u16string_view markup);
    void EndContentControl();

    // The state of each topic. A topic changes its own, and asks another through a method.
    const ImportArguments arguments_;
    HostSettings host_;
    PackageState package_;
    ParseState parse_;

    CStringPool names_;  // of drawing objects, and the texts of list labels
    CDocBuilder builder_;
    CDocInfoRecord docInfo_;
    CGlobalMemory result_;

    StoryState stories_;
    PrepassState prepass_;
    SectionState sections_;
    TextState text_;
    ParagraphState paragraph_;
    RunState run_;
    BorderState borders_;
    MarkState marks_;
    FieldState fields_;
    BookmarkState bookmarks_;

    FontState fonts_;
    ThemeState theme_;
    SettingsState settings_;
    ListState lists_;
    RecorderState recorder_;
    StyleState styles_;

    TableState tables_{{*this, builder_}};
    DrawingState drawing_;
    SdtCaptureState sdt_;
};
