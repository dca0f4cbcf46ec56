/*
 * Builds the text replacements for a drawing from its database record, one slot per mapping in the
 * same order, and passes them to the SvgGraphicInfo it returns. T_DETAIL slots keep a pointer to
 * the detail and read it when the text is asked for, so a later change of the detail shows.
 * T_DETAIL_REPLACE and T_STATIC slots hold text fixed while the list is built. The details must
 * therefore outlive the mappings that point to them.
 */
#include <vnproject/DetailReplaceMapping.h>

#include <vnproject/Project.h>

DetailReplaceMapping::DetailReplaceMapping(const wxString& id, DetailData* detail, int precision,
                                           bool withUnit)
    : TextReplaceMapping(id), m_detail(detail), m_precision(precision), m_withUnit(withUnit)
{
}

wxString DetailReplaceMapping::GetDisplayValue(const wxString& unitSystem) const
{
    // A mapping without a detail shows as empty text; the builder below puts a static message in
    // place of such a mapping.
    if (!m_detail)
        return wxString();
    if (m_withUnit)
        return m_detail->GetValueAsStringWithUnit(unitSystem, m_precision, 0);
    return m_detail->GetValueAsString(m_precision, 0);
}

#ifdef VNPROJECT_WITH_VNCOMMON
// replaceValue must hold a callable as soon as a T_DETAIL_REPLACE entry finds its detail, since
// calling an empty std::function throws. A null project gives a default-constructed graphic.
SvgGraphicInfo<ArchiveLoadPolicy> FromDbGraphicInfo(const DBObjects::GraphicInfo& info, Project* project,
                                                    const wxString& resourceFolder,
                                                    std::function<std::string(std::string)> replaceValue,
                                                    const std::string& unitSystem)
{
    if (!project)
    {
        SvgGraphicInfo<ArchiveLoadPolicy> empty;
        return empty;
    }
    std::vector<std::shared_ptr<TextReplaceMapping>> slots;
    slots.reserve(info.mappings.size());
    for (const auto& entry : info.mappings)
    {
        const wxString id = wxString::FromUTF8(entry.textid);
        const wxString name = wxString::FromUTF8(entry.value);
        if (entry.type == "T_DETAIL")
        {
            DetailData* detail = project->FindDetail(name, entry.liquid, entry.step, entry.filter,
                                                     entry.compartment, entry.component);
            // A detail that is not found stays visible in the drawing, with the name and the five
            // numbers searched for, for example "DETAIL NOT FOUND: x, 1, 0, 0, 0, 0".
            if (detail)
                slots.push_back(
                    std::make_shared<DetailReplaceMapping>(id, detail, entry.precision, entry.displayUnit));
            else
                slots.push_back(std::make_shared<StaticReplaceMapping>(
                    id, wxString::Format("DETAIL NOT FOUND: %s, %d, %d, %d, %d, %d", name, entry.liquid,
                                         entry.step, entry.filter, entry.compartment, entry.component)));
        }
        else if (entry.type == "T_DETAIL_REPLACE")
        {
            DetailData* detail = project->FindDetail(name, entry.liquid, entry.step, entry.filter,
                                                     entry.compartment, entry.component);
            if (detail)
                slots.push_back(std::make_shared<StaticReplaceMapping>(
                    id, wxString::FromUTF8(replaceValue(detail->GetStdStringValue()))));
            else
                slots.push_back(nullptr);
        }
        else if (entry.type == "T_STATIC")
        {
            slots.push_back(std::make_shared<StaticReplaceMapping>(id, name));
        }
        else
        {
            // A null slot keeps the positions in step with info.mappings: with an unknown type
            // second of three, the third mapping still lands at index 2. Code that walks the slots
            // has to expect null.
            slots.push_back(nullptr);
        }
    }
    // The graphic reads its narrow texts as UTF-8: a folder name in the session's character set
    // would lose its letters outside ASCII (in the "C" one all of it) and the drawing would not load.
    return SvgGraphicInfo<ArchiveLoadPolicy>(info.filename, resourceFolder.utf8_string(), unitSystem,
                                             std::move(slots));
}
#endif
