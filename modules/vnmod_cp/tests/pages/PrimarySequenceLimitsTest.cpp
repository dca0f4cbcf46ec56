// The limits of the polisher's regeneration sequences: on the primary cation filter's every
// figure has its least value, a result below it is shown as it is and marked, and only the
// injection times have a highest value; on the mixed bed's no figure has one.
#include "CpPagesFixture.h"

TEST_F(CpPages, PrimarySequenceFiguresHaveTheirLeastValueAndOnlyInjectionTimesAHighest)
{
    wxNotebook* book = SamplesPrimarySequenceTab();
    ASSERT_NE(book, nullptr);
    DetailPage* sequence = Inner(book->GetPage(1));
    ASSERT_NE(sequence, nullptr);
    struct Limit
    {
        const char* key;
        int component;
        bool input;
        bool highest;
    };
    const Limit limits[] = {
        {"step/v.bw", -1, true, false},       {"step/q.bw", -1, false, false},     {"step/t.bw", -1, true, false},
        {"step/vol.bw", -1, false, false},    {"step/bv.bw", -1, false, false},    {"step/t.set", -1, true, false},
        {"stepcomp/konz.a1", 1, false, false}, {"stepcomp/v.in1", 1, true, false}, {"stepcomp/q.in1", 1, false, false},
        {"stepcomp/t.in1", 1, false, true},   {"stepcomp/vol.in1", 1, false, false}, {"stepcomp/bv.in1", 1, false, false},
        {"stepcomp/v.ww", 1, false, false},   {"stepcomp/q.ww", 1, false, false},  {"stepcomp/t.ww", 1, false, false},
        {"stepcomp/vol.ww", 1, false, false}, {"stepcomp/bv.ww", 1, false, false}, {"step/v.fast", -1, true, false},
        {"step/q.fast", -1, false, false},    {"step/t.fast", -1, false, false},   {"step/vol.fast", -1, false, false},
        {"step/bv.fast", -1, false, false},   {"step/v.cyc", -1, false, false},    {"step/vol.cyc", -1, false, false},
        {"step/bv.cyc", -1, false, false},    {"step/t.serv", -1, false, false},   {"step/vol.serv", -1, false, false},
        {"step/bv.serv", -1, false, false},   {"step/vol.waste", -1, false, false}, {"step/bv.waste", -1, false, false},
    };
    for (const Limit& l : limits)
    {
        SCOPED_TRACE(l.key);
        VtTextCtrl* field = sequence->FindField(l.key, 2, l.component);
        ASSERT_NE(field, nullptr);
        auto* v = dynamic_cast<DoubleValidator*>(field->GetValidator());
        ASSERT_NE(v, nullptr);
        EXPECT_NE(v->GetFlags() & Validator::MinCheck, 0);
        EXPECT_EQ((v->GetFlags() & Validator::MaxCheck) != 0, l.highest);
        if (l.highest)
        {
            EXPECT_DOUBLE_EQ(v->GetMaxValue(), 9999.0);
        }
    }
    // A negative result, as a stored project may hold one, is shown and marked below its least value.
    ModuleProject()->FindDetail("step/vol.waste", 2)->SetValue(-1.0);
    sequence->TransferDetailsToWindow();
    VtTextCtrl* waste = sequence->FindField("step/vol.waste", 2, -1);
    EXPECT_EQ(pagetest::Shown(waste), "-1.00");
    EXPECT_EQ(waste->GetBackgroundColour(), wxColour(128, 192, 255));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The fast-rinse rate and the cycle-rinse velocity and time of the primary filter are shown at
// their least value when a result lies below it, unmarked; the stored result stays as it is.
TEST_F(CpPages, PrimarySequenceRinseResultsBelowTheirLeastValueShowIt)
{
    wxNotebook* book = SamplesPrimarySequenceTab();
    ASSERT_NE(book, nullptr);
    DetailPage* sequence = Inner(book->GetPage(1));
    ASSERT_NE(sequence, nullptr);
    const std::pair<const char*, const char*> rows[] = {
        {"step/q.fast", "0.000"}, {"step/v.cyc", "0.00"}, {"step/t.cyc", "0"}};
    for (const auto& [key, shown] : rows)
        ModuleProject()->FindDetail(key, 2)->SetValue(-1.0);
    sequence->TransferDetailsToWindow();
    for (const auto& [key, shown] : rows)
    {
        SCOPED_TRACE(key);
        VtTextCtrl* field = sequence->FindField(key, 2, -1);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(pagetest::Shown(field), shown);
        EXPECT_NE(field->GetBackgroundColour(), wxColour(128, 192, 255));
        EXPECT_DOUBLE_EQ(ModuleProject()->FindDetail(key, 2)->GetDoubleValue(), -1.0);
    }
    // The other results below their least value are shown as they are and marked.
    ModuleProject()->FindDetail("step/t.fast", 2)->SetValue(-1.0);
    sequence->TransferDetailsToWindow();
    EXPECT_EQ(pagetest::Shown(sequence->FindField("step/t.fast", 2, -1)), "-1");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The mixed bed's injection times are marked below the catalogue's shortest injection and have no
// highest value.
TEST_F(CpPages, MixedBedInjectionTimesHaveTheirShortestAndNoHighestValue)
{
    wxNotebook* book = SamplesPrimarySequenceTab();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageText(2), "Reg. Seq. (Mixbed)");
    book->SetSelection(2);
    pagetest::Idle();
    DetailPage* bed = Inner(book->GetPage(2));
    ASSERT_NE(bed, nullptr);
    const double shortest = Settings::GetSetting("CP", "t.in.min", "-", "-", "-").GetDoubleValue();
    ASSERT_GT(shortest, 0.0);
    for (int component : {1, 2})
    {
        SCOPED_TRACE(component);
        VtTextCtrl* field = bed->FindField("stepcomp/t.in1", 1, component);
        ASSERT_NE(field, nullptr);
        auto* v = dynamic_cast<DoubleValidator*>(field->GetValidator());
        ASSERT_NE(v, nullptr);
        EXPECT_NE(v->GetFlags() & Validator::MinCheck, 0);
        EXPECT_EQ(v->GetFlags() & Validator::MaxCheck, 0);
        EXPECT_DOUBLE_EQ(v->GetMinValue(), shortest);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The bed's injection blocks: every field, the injection velocity typed in as the results shown,
// is right-aligned rich text; the velocity alone can be typed in.
TEST_F(CpPages, MixedBedInjectionBlocksAreRichTextInEveryField)
{
    wxNotebook* book = SamplesPrimarySequenceTab();
    ASSERT_NE(book, nullptr);
    book->SetSelection(2);
    pagetest::Idle();
    DetailPage* bed = Inner(book->GetPage(2));
    ASSERT_NE(bed, nullptr);
    // The rows every block has, with the component whose details each shows.
    for (int component : {1, 2})
        for (const auto& [row, shows] : {std::pair{"in1", component}, std::pair{"ww", component},
                                         std::pair{"block2", 3 - component}})
            for (const char* column : {"v", "q", "t", "vol", "bv"})
            {
                const wxString key = wxString::Format("stepcomp/%s.%s", column, row);
                SCOPED_TRACE(key + wxString::Format(" of component %d", shows));
                VtTextCtrl* field = bed->FindField(key, 1, shows);
                ASSERT_NE(field, nullptr);
                EXPECT_TRUE(field->HasFlag(wxTE_RICH2));
                EXPECT_TRUE(field->HasFlag(wxTE_RIGHT));
                EXPECT_EQ(field->IsEditable(), wxString(column) == "v" && wxString(row) == "in1");
            }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The bed's own rows around the injection blocks are rich text too, in every field, the nine
// typed in as the results shown, and right-aligned.
TEST_F(CpPages, MixedBedFixedSequenceRowsAreRichTextInEveryField)
{
    wxNotebook* book = SamplesPrimarySequenceTab();
    ASSERT_NE(book, nullptr);
    book->SetSelection(2);
    pagetest::Idle();
    DetailPage* bed = Inner(book->GetPage(2));
    ASSERT_NE(bed, nullptr);
    struct Field
    {
        const char* key;
        bool input;
    };
    const Field fields[] = {
        {"step/v.bw", true},     {"step/q.bw", false},    {"step/t.bw", false},     {"step/vol.bw", false},
        {"step/bv.bw", false},   {"step/t.set", true},    {"step/v.drain", false},  {"step/q.drain", false},
        {"step/t.drain", true},  {"step/vol.drain", false}, {"step/bv.drain", false}, {"step/v.mix", true},
        {"step/q.mix", false},   {"step/t.mix", true},    {"step/vol.mix", false},  {"step/v.fill", false},
        {"step/q.fill", true},   {"step/t.fill", false},  {"step/vol.fill", false}, {"step/bv.fill", false},
        {"step/v.fast", false},  {"step/q.fast", true},   {"step/t.fast", false},   {"step/vol.fast", false},
        {"step/bv.fast", false}, {"step/v.cyc", false},   {"step/q.cyc", true},     {"step/t.cyc", true},
        {"step/vol.cyc", false}, {"step/bv.cyc", false},  {"step/t.serv", false},   {"step/vol.serv", false},
        {"step/bv.serv", false}, {"step/vol.waste", false}, {"step/bv.waste", false},
    };
    for (const Field& f : fields)
    {
        SCOPED_TRACE(f.key);
        VtTextCtrl* field = bed->FindField(f.key, 1, -1);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->HasFlag(wxTE_RICH2));
        EXPECT_TRUE(field->HasFlag(wxTE_RIGHT));
        EXPECT_EQ(field->HasFlag(wxTE_READONLY), !f.input);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The bed's table places every cell on a border of 3 pixels, centred vertically; the step labels
// stand at the left of their column, every other cell (heads, units, figures, the bed named,
// empty cells, the button) in its middle.
TEST_F(CpPages, MixedBedSequenceTableCellsStandCentredOnTheirBorder)
{
    wxNotebook* book = SamplesPrimarySequenceTab();
    ASSERT_NE(book, nullptr);
    book->SetSelection(2);
    pagetest::Idle();
    wxWindow* title = pagetest::FindByName(book->GetPage(2), "regseq.title");
    ASSERT_NE(title, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(title->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetCols(), 8);
    const wxSizerItemList& cells = grid->GetChildren();
    ASSERT_GT(cells.size(), 16u);
    int index = 0;
    for (const wxSizerItem* cell : cells)
    {
        const int row = index / 8, column = index % 8;
        ++index;
        wxString what = wxString::Format("row %d column %d", row + 1, column + 1);
        if (auto* text = dynamic_cast<wxStaticText*>(cell->GetWindow()))
            what += " \"" + text->GetLabel() + "\"";
        SCOPED_TRACE(what.utf8_string());
        EXPECT_EQ(cell->GetBorder(), 3);
        EXPECT_NE(cell->GetFlag() & wxALIGN_CENTER_VERTICAL, 0);
        const bool stepLabel = row >= 2 && column == 0;
        EXPECT_EQ((cell->GetFlag() & wxALIGN_CENTER_HORIZONTAL) != 0, !stepLabel);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The primary filter's sequence tab: the resin type and the column heads are bold, and so are the
// acid's rows (in their colour); each shows the bold form of the font of the plain labels beside
// it, and the toolkit draws it in that font (its own width is its text's width in bold).
TEST_F(CpPages, PrimarySequenceBoldLabelsShowTheBoldFormOfTheLabelFont)
{
    wxNotebook* book = SamplesPrimarySequenceTab();
    ASSERT_NE(book, nullptr);
    wxWindow* tab = book->GetPage(1);
    const auto labels = pagetest::FindAll<wxStaticText>(tab);
    wxStaticText* plain = nullptr;
    for (wxStaticText* label : labels)
        if (label->GetFont().GetWeight() != wxFONTWEIGHT_BOLD && label->GetLabel().length() > 3)
        {
            plain = label;
            break;
        }
    ASSERT_NE(plain, nullptr);
    const wxString type = ModuleProject()->FindDetail("compcomp/resin.type", 2, 1, 1, 1)->GetStringValue();
    ASSERT_FALSE(type.empty());
    for (const wxString& text : {type, wxString("Velocity"), wxString("Rate"), wxString("Time")})
    {
        SCOPED_TRACE(text);
        auto* label = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(tab, text));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetFont(), plain->GetFont().Bold());
        if (text.length() > 3)
        {
            EXPECT_NEAR(label->GetBestSize().x, label->GetTextExtent(text).x, 3);
        }
    }
    int coloured = 0;
    for (wxStaticText* label : labels)
        if (label->GetForegroundColour() == wxColour(204, 34, 0))
        {
            ++coloured;
            SCOPED_TRACE(label->GetLabel());
            EXPECT_EQ(label->GetFont(), plain->GetFont().Bold());
        }
    EXPECT_GT(coloured, 0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The primary filter's table gives every cell a border of 3; the figures and the five column
// heads stand in the middle of their cells, the figures 80 pixels wide and the acid's
// concentrations 50 (wider only where "100,00" would not fit).
TEST_F(CpPages, PrimarySequenceFiguresAndHeadsStandCentredAtTheirWidths)
{
    wxNotebook* book = SamplesPrimarySequenceTab();
    ASSERT_NE(book, nullptr);
    wxWindow* tab = book->GetPage(1);
    wxWindow* head = pagetest::FindByLabel(tab, "Velocity");
    ASSERT_NE(head, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(head->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetCols(), 8);
    int index = 0, figures = 0;
    for (const wxSizerItem* cell : grid->GetChildren())
    {
        const int row = index / 8, column = index % 8;
        ++index;
        SCOPED_TRACE(wxString::Format("row %d column %d", row + 1, column + 1).utf8_string());
        EXPECT_EQ(cell->GetBorder(), 3);
        auto* figure = dynamic_cast<VtTextCtrl*>(cell->GetWindow());
        if (figure || (row == 0 && column >= 2 && column <= 6))
            EXPECT_EQ(cell->GetFlag() & (wxALL | wxALIGN_CENTER), wxALL | wxALIGN_CENTER);
        if (!figure)
            continue;
        ++figures;
        if (column == 1)
        {
            // At least 50 and room for the figure, narrower than the other figures.
            EXPECT_GE(figure->GetMinSize().x, figure->FromDIP(50));
            EXPECT_GT(figure->GetMinSize().x, figure->GetTextExtent("100,00").x);
            EXPECT_LT(figure->GetMinSize().x, figure->FromDIP(80));
        }
        else
            EXPECT_EQ(figure->GetMinSize().x, figure->FromDIP(80));
    }
    EXPECT_GT(figures, 30);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
