#pragma once
// The grid the plant page lays its rows out in: row labels, units, a cell per step of the line
// and the row's switch in the last column; the check of an installed line stands its cells
// closer, on borders of their own.
#include "VEPages.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <functional>

namespace iex::ve
{

class PlantGridPage : public DetailPage
{
protected:
    using DetailPage::DetailPage;

    int StepColumns() const { return ProjectAs<VEBaseProject>()->HasPolisher() ? 3 : 2; }

    // The switch a row carries in the grid's last column (the plant's manual capacities, the
    // calculated diameters).
    struct RowCheck
    {
        const char* label;
        const char* detail;
        int id;
        wxCheckBox** box;
    };

    // A row's label, right-aligned also where it breaks into lines.
    // A fixed label (a ratio of two formulas) keeps its text in every language.
    // `shown`: the label's text from the start, where it is not the translation of `english`.
    wxStaticText* RowLabel(const wxString& english, bool translated = true, const wxString& shown = wxString())
    {
        auto* text = new wxStaticText(m_host, m_style.labelId,
                                      !shown.empty() ? shown : (translated ? wxGetTranslation(english) : english),
                                      wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
        if (translated)
            AddTranslated(text, english);
        m_grid->Add(text, 0, CellSides() | wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT, FromDIP(3));
        return text;
    }

    // The check's grid stands its cells on a top border, with none below, so that its many
    // rows stay close (a few rows keep a border all round or below); the design's page keeps a
    // border all round.
    static constexpr int kTopSides = wxLEFT | wxRIGHT | wxTOP;
    // The fields within a step's cell: a border to their left and above.
    static constexpr int kFieldSides = wxLEFT | wxTOP;
    int CellSides() const { return m_check ? m_rowSides : wxALL; }
    // Builds rows whose labels, units and empty cells have `rowSides` and whose fields have
    // `fieldSides` (on the check's grid).
    void WithBorders(int rowSides, int fieldSides, const std::function<void()>& rows)
    {
        m_rowSides = rowSides;
        m_fieldSides = fieldSides;
        rows();
        m_rowSides = kTopSides;
        m_fieldSides = kFieldSides;
    }
    // The fields of a step cell (also within its inner boxes) on the check's grid: centred
    // vertically, with the row's field borders; the polisher's, which stand in the grid on their
    // own, with a border to their right as well.
    void BorderFields(wxSizer* cell, bool polisher)
    {
        for (wxSizerItem* item : cell->GetChildren())
        {
            if (item->GetSizer())
                BorderFields(item->GetSizer(), polisher);
            else if (item->GetWindow())
            {
                item->SetFlag(wxALIGN_CENTER_VERTICAL | m_fieldSides | (polisher ? wxRIGHT : 0));
                item->SetBorder(FromDIP(3));
            }
        }
    }
    // Builds rows whose only field in the step columns of `columns` (bit 0 cation, 1 anion,
    // 2 polisher) stands in the grid itself (on the check's grid).
    void WithFieldsInGrid(int columns, const std::function<void()>& rows)
    {
        m_singleInGrid = columns;
        rows();
        m_singleInGrid = 0;
    }
    // A cell without content (also the unit column of a row without unit).
    void EmptyCell()
    {
        if (m_check)
            m_grid->Add(FromDIP(5), FromDIP(5), 0, wxALIGN_CENTER | CellSides(), FromDIP(3));
        else
            m_grid->AddSpacer(FromDIP(5));
    }
    // The gap before step column `column` (1 or 2), or after the last one (`column` < 0): on the
    // check, the polisher column and the row's end keep a border to their left.
    void Gap(int column)
    {
        if (m_check)
            m_grid->Add(FromDIP(5), FromDIP(5), 0, wxALIGN_CENTER | (column != 1 ? wxLEFT : 0), FromDIP(3));
        else
            m_grid->AddSpacer(FromDIP(5));
    }

    // A row's label and unit (none where the key is empty).
    wxStaticText* BeginGridRow(const wxString& label, const wxString& unit, const wxString& shown = wxString())
    {
        wxStaticText* text = RowLabel(label, true, shown);
        if (unit.empty())
            EmptyCell();
        else if (unit.StartsWith("["))
            // A unit of its own (no quantity of the unit systems).
            m_grid->Add(new wxStaticText(m_host, wxID_STATIC, unit), 0, CellSides() | wxALIGN_CENTER_VERTICAL, FromDIP(3));
        else if (wxStaticText* shown = AddUnitLabel(m_host, m_grid, unit); shown && m_check)
            if (wxSizerItem* item = m_grid->GetItem(shown))
            {
                item->SetFlag(CellSides() | wxALIGN_CENTER_VERTICAL);
                item->SetBorder(FromDIP(3));
            }
        return text;
    }
    // The last column: the row's switch, where it has one.
    void EndGridRow(const RowCheck* check = nullptr)
    {
        if (!check)
            return Gap(-1);
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        *check->box = AddStepCheck(m_host, cell, check->label, check->detail, -1, check->id);
        if (m_check && check->box == &m_manual) // a check's keeps its label in another language
            KeepLabel(*check->box);
        if (m_check && *check->box && cell->Detach(*check->box))
        {
            // On the check's grid the switch fills the row's last cell itself.
            delete cell;
            m_grid->Add(*check->box, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP, FromDIP(3));
            return;
        }
        if (*check->box)
            if (wxSizerItem* item = cell->GetItem(*check->box))
            {
                item->SetFlag(wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL);
                item->SetBorder(FromDIP(10));
            }
        m_grid->Add(cell, 0, wxALIGN_CENTER_VERTICAL);
    }

    // The step cells of a row, each filled by `fill`; a cell left empty is a spacer.
    void StepCells(const std::function<void(int column, wxSizer* cell)>& fill)
    {
        for (int column = 0; column < StepColumns(); ++column)
        {
            if (column > 0)
                Gap(column);
            auto* cell = new wxBoxSizer(wxHORIZONTAL);
            fill(column, cell);
            if (cell->IsEmpty())
            {
                delete cell;
                EmptyCell();
            }
            else if (m_check && (m_singleInGrid & (1 << column)) && cell->GetItemCount() == 1 &&
                     cell->GetItem(std::size_t{0})->GetWindow())
            {
                // A row's only field of a step stands in the grid itself, to the right of its
                // column, as the row labels do.
                wxWindow* field = cell->GetItem(std::size_t{0})->GetWindow();
                cell->Detach(field);
                delete cell;
                m_grid->Add(field, 0, CellSides() | wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT, FromDIP(3));
            }
            else if (m_check && m_insetAnionCell && column == 1)
            {
                // A spacer before the field, the box itself without border.
                for (wxSizerItem* item : cell->GetChildren())
                    if (item->GetWindow())
                    {
                        item->SetFlag(wxALL);
                        item->SetBorder(FromDIP(3));
                    }
                cell->Insert(0, FromDIP(5), FromDIP(5), 0, wxALIGN_CENTER, FromDIP(3));
                auto* project = ProjectAs<VEBaseProject>();
                m_grid->Add(cell, 0, project->HasWBA() && project->HasSBA() ? 0 : wxALIGN_RIGHT, 0);
            }
            else if (m_check && column == 2 && cell->GetItemCount() == 1 && cell->GetItem(std::size_t{0})->GetWindow())
            {
                // The polisher's one field stands in the grid itself, centred in its column.
                wxWindow* field = cell->GetItem(std::size_t{0})->GetWindow();
                cell->Detach(field);
                delete cell;
                m_grid->Add(field, 0, wxALIGN_CENTER | m_fieldSides | wxRIGHT, FromDIP(3));
            }
            else if (m_check)
            {
                BorderFields(cell, column == 2);
                m_grid->Add(cell, 0, m_cellAlign[column] | (column == 2 ? 0 : wxLEFT | wxRIGHT), FromDIP(3));
            }
            else
                m_grid->Add(cell, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(3));
        }
    }

    wxCheckBox *m_calculateDiameter = nullptr, *m_manual = nullptr;
    wxFlexGridSizer* m_grid = nullptr;
    // The window the grid's controls stand on: the page, or the installed line's inner panel
    // within its scrolled frame.
    wxWindow* m_host = this;
    // The page rates an installed line (the check's own grid layout).
    bool m_check = false;
    int m_rowSides = kTopSides, m_fieldSides = kFieldSides;
    // The step columns (bits) whose only field of a row stands in the grid itself.
    int m_singleInGrid = 0;
    // The anion cell of a row starts with a small spacer and stands without border of its own.
    bool m_insetAnionCell = false;
    // How the step cells of the row being built stand in the grid (on the check's grid).
    int m_cellAlign[3] = {wxALIGN_CENTER, wxALIGN_CENTER, wxALIGN_CENTER};
};

} // namespace iex::ve
