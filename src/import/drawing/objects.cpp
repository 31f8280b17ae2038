/*
 * Turns the children of w:object and w:pict into inline pictures or anchored frames, and gives a
 * picture its OLE part or custom XML. A start handler notes in drawing_.object how long the shared
 * anchor, frame and picture lists are; the child handlers append to these lists, and
 * EndPictOrObject treats what lies past those marks as the element's own. OLE records are gathered
 * along the way and matched at the end, when the element's frames are known. The extension
 * handlers work apart from this, on drawing_.picture, the picture being read.
 */
#include "hostdoc/object_payloads.h"
#include "import/cf_import.h"

using fltimp::FI_FRAME;
using fltimp::FI_OLE_OBJECT;

namespace {

std::optional<ObjectKind> ParseOwnObjectKind(std::u16string_view text)
{
    // Takes the word or the enum's number written as text. Text that is no number parses to an
    // empty optional, which equals neither number.
    if (text == u"barcode" || ParseUInt32(text) == static_cast<uint32_t>(ObjectKind::barcode))
        return ObjectKind::barcode;
    if (text == u"chart" || ParseUInt32(text) == static_cast<uint32_t>(ObjectKind::chart))
        return ObjectKind::chart;
    return std::nullopt;
}

int32_t FirstPositive(int32_t first, int32_t second, int32_t otherwise)
{
    // FirstPositive(0, 1440, 300) gives 1440 and FirstPositive(0, -5, 300) gives 300; the last
    // value is returned unchecked, so the result can still be 0.
    return first > 0 ? first : second > 0 ? second : otherwise;
}

}  // namespace

const FI_OLE_OBJECT* OpenObject::FindOleRecord(FI_OLE_OBJECT::Key key) const
{
    const auto found = oleObjects.find(key);
    return found == oleObjects.end() ? nullptr : &found->second;
}

const FI_OLE_OBJECT* OpenObject::FindOleRecordForFrame(const FI_FRAME& frame) const
{
    // The flag in the key keeps the two kinds of number apart: drawing id 5 never matches a VML
    // shape whose pooled name is number 5.
    return FindOleRecord({frame.isDrawingMl, frame.isDrawingMl ? frame.drawingId : frame.name});
}

void CFImport::HandlePictStart()
{
    if (stories_.kind == StoryKind::mainText || stories_.kind == StoryKind::headerFooter)
        BeginPictOrObject(&CFImport::HandlePictChild);
}

void CFImport::HandleObjectStart()
{
    // Goes first because it resets drawing_.object, which would wipe the sizes read below.
    BeginPictOrObject(&CFImport::HandleObjectChild);
    while (NextAttribute()) {
        if (WordAttribute() == at::dxaOrig)
            drawing_.object.originalWidth = ParseIntOrMeasure(AttributeValue()).value_or(0);
        else if (WordAttribute() == at::dyaOrig)
            drawing_.object.originalHeight = ParseIntOrMeasure(AttributeValue()).value_or(0);
    }
}

void CFImport::HandleChoiceObjectOrPict()
{
    if (WordElement() == el::object && IsFieldTextVisible())
        HandleObjectStart();
    else if (WordElement() == el::pict && IsFieldTextVisible())
        HandlePictStart();
}

void CFImport::BeginPictOrObject(FI_HANDLER children)
{
    OpenObject& object = drawing_.object = {};
    // The four sizes mark where the element's own entries start. With 3 frames already there the
    // mark is 3, and the element's first frame is number 4, as frames count from 1.
    object.anchors = builder_.anchors.size();
    object.frames = drawing_.frames.size();
    object.framePictures = drawing_.framePictures.size();
    object.inlinePictures = drawing_.inlinePictures.Size();
    PushChildHandlerWithEnd(children, &CFImport::EndPictOrObject);
}

void CFImport::HandleObjectChild()
{
    switch (ElementToken()) {
    case Token(ns::w, el::drawing):
        return HandleDrawing();
    case Token(ns::w, el::objectEmbed):
        return ReadObjectEmbed();
    case Token(ns::o, el::OLEObject):
        return ReadOleObject();
    default:
        return HandleVmlShape();
    }
}

// A w:object becomes one inline picture or nothing. In a w:pict, the inline pictures at its end replace only their own
// frames, which have no members; the shapes before them keep theirs.
void CFImport::EndPictOrObject()
{
    // Must come before frames are cut and names stripped, since a VML frame is matched by its
    // name. The part name found here then travels with the picture when it is moved to the inline
    // list.
    TieOleObjects();
    const OpenObject& object = drawing_.object;
    if (WordElement() == el::object) {
        if (builder_.anchors.size() > object.anchors) {
            FI_FRAME& last = Numbered(drawing_.frames, builder_.anchors.back().frame);
            if (last.picture != 0)
                MakeFramePictureInline(last);
        }
        builder_.anchors.resize(object.anchors);
        drawing_.frames.resize(object.frames);
        drawing_.framePictures.resize(object.framePictures);
        return;
    }

    const auto isInlinePicture = [&](const fltimp::FI_ANCHOR& anchor) {
        const FI_FRAME& frame = Numbered(drawing_.frames, anchor.frame);
        // frame.end is the number of the last frame in a group, so a frame that ends at its own
        // number stands alone.
        return frame.picture != 0 && frame.isInline && frame.end == static_cast<size_t>(anchor.frame);
    };
    // Counts back from the end and stops at the first anchor that is no inline picture. With a
    // mark of 5 and a shape followed by two such pictures, kept goes from 8 to 6: the shape at
    // index 5 stays an anchor, 6 and 7 become inline.
    size_t kept = builder_.anchors.size();
    while (kept > object.anchors && isInlinePicture(builder_.anchors[kept - 1]))
        --kept;
    if (kept < builder_.anchors.size()) {
        for (size_t anchor = kept; anchor < builder_.anchors.size(); ++anchor)
            MakeFramePictureInline(Numbered(drawing_.frames, builder_.anchors[anchor].frame));
        // Numbers count from 1, so firstFrame 7 leaves 6 frames, and a first picture numbered 4
        // leaves 3. The picture's number has to be read before the frames are cut.
        const size_t firstFrame = builder_.anchors[kept].frame;
        drawing_.framePictures.resize(
            std::max(Numbered(drawing_.frames, firstFrame).picture - 1, object.framePictures));
        builder_.anchors.resize(kept);
        drawing_.frames.resize(firstFrame - 1);
    }
    for (FI_FRAME& frame : std::span(drawing_.frames).subspan(object.frames))
        StripFrameName(frame);
}

void CFImport::MakeFramePictureInline(FI_FRAME& frame)
{
    fltimp::FI_PICTURE picture = std::move(Numbered(drawing_.framePictures, frame.picture));
    StripFrameName(frame);
    picture.drawingId = frame.drawingId;
    picture.name = frame.name;
    // A size of 0 falls through: a picture without a width takes the frame's, then the w:object's
    // dxaOrig.
    picture.width = FirstPositive(picture.width, frame.bounds.width, drawing_.object.originalWidth);
    picture.height = FirstPositive(picture.height, frame.bounds.height, drawing_.object.originalHeight);
    InsertInlinePicture(std::move(picture));
}

// A linked object and one shown as an icon stay their previews.
void CFImport::ReadOleObject()
{
    uint32_t shape = 0;
    while (NextAttribute()) {
        const at name = AttributeIn(ns::o);
        if ((name == at::Type && AttributeValue() != u"Embed") ||
            (name == at::DrawAspect && AttributeValue() != u"Content"))
            return;
        // The pool's number for the shape id is what FindOleRecordForFrame compares with a VML
        // frame's name.
        if (name == at::ShapeID)
            shape = names_.Add(AttributeValue());
    }
    if (shape != 0)
        AddOleObject({.byDrawingId = false, .shape = shape});
}

void CFImport::ReadObjectEmbed()
{
    uint32_t shape = 0;
    while (NextAttribute()) {
        if (WordAttribute() == at::drawAspect && AttributeValue() != u"content")
            return;
        if (WordAttribute() == at::shapeId)
            shape = ParseUInt32(AttributeValue()).value_or(0);
    }
    AddOleObject({.byDrawingId = true, .shape = shape});
}

// Keeps the object that the element's r:id names.
void CFImport::AddOleObject(FI_OLE_OBJECT::Key key)
{
    if (host_.Has(ZQ_OPTION_OLE_AS_PICTURE))
        return;
    // The callers have already run through the attributes, so r:id is found only after a restart.
    RestartAttributes();
    while (NextAttribute()) {
        const auto embedding = AttributeIn(ns::r) == at::id ? FindRelationshipById(AttributeValue()) : std::nullopt;
        if (!embedding || !embedding->Is(RelationshipType::oleObject, TargetMode::Internal))
            continue;
        std::u16string partName = MakeAbsolutePartName(embedding->target);
        if (GetPartContentType(partName) == ContentType::oleObject)
            drawing_.object.oleObjects.emplace(key, FI_OLE_OBJECT{std::move(partName), drawing_.inlinePictures.Size()});
    }
}

// Shape ids recur in headers and merged documents, so only what this element holds is matched.
void CFImport::TieOleObjects()
{
    const OpenObject& object = drawing_.object;
    for (const FI_FRAME& frame : std::span(drawing_.frames).subspan(object.frames)) {
        const FI_OLE_OBJECT* record = object.FindOleRecordForFrame(frame);
        if (record && frame.picture != 0)
            Numbered(drawing_.framePictures, frame.picture).objectPartName = record->partName;
    }
    for (size_t index = object.inlinePictures; index < drawing_.inlinePictures.Size(); ++index) {
        fltimp::FI_PICTURE& picture = drawing_.inlinePictures[index];
        const FI_OLE_OBJECT* record = object.FindOleRecord({.byDrawingId = true, .shape = picture.drawingId});
        // A record made when 4 inline pictures existed can match no index above 3, so a later
        // picture that repeats the id gets no object.
        if (record && index < record->inlinePicturesBefore)
            picture.objectPartName = record->partName;
    }
}

void CFImport::HandleExtension()
{
    if (Element().name == el::ext && EqualsIgnoreAsciiCase(FindAttribute(at::uri).value_or(u""), kOwnObjectExtension))
        PushChildHandler(&CFImport::HandleFlintHatchElement);
}

void CFImport::HandleFlintHatchElement()
{
    if (ElementIn(ns::zq19) != el::FlintHatch)
        return;
    std::u16string relationshipId;
    std::optional<ObjectKind> kind;
    // A missing or unreadable version counts as the current one; an element with another version
    // is ignored.
    uint32_t version = HD_OWN_OBJECT::kVersion;
    while (NextAttribute()) {
        if (AttributeIn(ns::r) == at::id)
            relationshipId = AttributeValue();
        else if (AttributeIn(ns::zq19) == at::val)
            kind = ParseOwnObjectKind(AttributeValue());
        else if (AttributeIn(ns::zq19) == at::version)
            version = ParseUInt32(AttributeValue()).value_or(version);
    }
    if (kind && version == HD_OWN_OBJECT::kVersion)
        LoadCustomXmlObject(*kind, relationshipId);
}

// Without its data the object stays a picture.
void CFImport::LoadCustomXmlObject(ObjectKind kind, std::u16string_view relationshipId)
{
    const std::optional<Relationship> data = FindRelationshipById(relationshipId);
    if (!data || !data->Is(RelationshipType::customXml, TargetMode::Internal))
        return;
    const Part* part = package_.zip.GetPart(MakeAbsolutePartName(data->target));
    std::optional<Bytes> xml = part ? ReadIntactPart(*part, package_.expansion) : std::nullopt;
    if (!xml || xml->empty())
        return;
    // Set together and only once the data is there, so this never yields a chart or barcode
    // without its XML. TakeDrawingPicture picks both up at the end of the drawing.
    drawing_.picture.kind = kind;
    drawing_.picture.customXml = std::move(*xml);
}
