// A project stored with a product the catalogue no longer offers (saved under an older
// catalogue, or brought from another installation) opens in every module: each module's sample
// is stored with its resins, elements or modules renamed to one the catalogue lacks, or with no
// name at all, and opened again through the project window. It opens without a refusal, every
// page shows (or says clearly why it cannot), the product fields hold a product of the catalogue
// where the module puts one in its place, and the project saves.

#include <pagesupport/PageScenario.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnproject/Project.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Stored {
    const char* module;
    const char* name; // what the stored project is given in place of the product's name
    // The details holding the product's name, in every step, filter, compartment and component.
    std::vector<const char*> keys;
    // Whether a product of the catalogue stands in for the stored name; otherwise the name stays
    // (a material of the engineer's own, or vessels that hold no element).
    bool replaced = true;
    // What opening tells the engineer, when it tells anything.
    const char* opening = nullptr;
    // The page that cannot be shown without the product, and says so naming the reason.
    const char* refusing = nullptr;
    const char* because = nullptr;
};

void PrintTo(const Stored& stored, std::ostream* out)
{
    *out << stored.module << " \"" << stored.name << "\"";
}

class UnofferedProduct : public pagetest::PageScenario, public ::testing::WithParamInterface<Stored> {
protected:
    UnofferedProduct() : PageScenario("vnbase") {}

    // Every detail of the keys in the module project, whatever its indices.
    std::vector<DetailData*> Products() const
    {
        std::vector<DetailData*> found;
        for (const char* key : GetParam().keys)
        for (int s = -1; s <= 4; ++s)
            for (int f = -1; f <= 4; ++f)
                for (int c = -1; c <= 4; ++c)
                    for (int k = -1; k <= 4; ++k)
                        try {
                            if (DetailData* d = ModuleProject()->FindDetail(key, s, f, c, k);
                                d && std::find(found.begin(), found.end(), d) == found.end())
                                found.push_back(d);
                        } catch (const std::out_of_range&) {
                            // indices the project has no entry of
                        }
        return found;
    }
};

TEST_P(UnofferedProduct, TheStoredProjectOpensWithEveryPageAndSaves)
{
    const Stored& stored = GetParam();
    const int id = OpenSample(stored.module);
    ASSERT_NE(id, 0) << "no sample project of " << stored.module;
    const std::vector<wxString> pages = PageNames();
    std::vector<DetailData*> products = Products();
    ASSERT_FALSE(products.empty()) << "the sample holds no product name";
    std::vector<wxString> offered;
    for (DetailData* d : products) {
        offered.push_back(d->GetStringValue());
        d->SetValue(wxString::FromUTF8(stored.name));
    }
    Panel()->GetMetaProject().SetIsChanged(true);
    ASSERT_TRUE(Save());

    pagetest::Record().Clear();
    ASSERT_NE(Reopen(), nullptr);
    for (const wxString& message : pagetest::Record().messages)
        if (!stored.opening || !message.Contains(stored.opening))
            ADD_FAILURE() << "on opening: " << message;
    if (stored.opening)
        EXPECT_EQ(pagetest::Record().messages.size(), 1u) << "opening says: " << stored.opening;
    ASSERT_NE(ModuleProject(), nullptr) << "the project window holds no " << stored.module << " project";
    EXPECT_EQ(ModuleProject()->GetModuleType(), stored.module);
    EXPECT_EQ(PageNames(), pages);
    for (const wxString& page : pages) {
        pagetest::Record().Clear();
        const bool refusing = stored.refusing && page == stored.refusing;
        VtPanel* shown = ChoosePage(page);
        pagetest::Idle();
        for (const wxString& error : pagetest::Record().handlerErrors)
            ADD_FAILURE() << page << ": " << error;
        if (refusing) {
            EXPECT_EQ(shown, nullptr) << page;
            ASSERT_FALSE(pagetest::Record().messages.empty()) << page << " is refused without a word";
            for (const wxString& message : pagetest::Record().messages)
                EXPECT_TRUE(message.Contains(stored.because)) << page << ": " << message;
            continue;
        }
        EXPECT_NE(shown, nullptr) << page;
        for (const wxString& message : pagetest::Record().messages)
            ADD_FAILURE() << page << ": " << message;
    }
    if (stored.replaced) {
        if (*stored.name)
            for (const wxString& entry : pagetest::StoredForm(*ModuleProject()))
                EXPECT_FALSE(entry.Contains(wxString::FromUTF8(stored.name))) << entry;
        for (DetailData* d : Products())
            EXPECT_FALSE(d->GetStringValue().empty()) << d->GetName();
    } else {
        // Elements of stages the sample's passes do not use may be given one by the design; the
        // stored name stays where it was used.
        const std::vector<DetailData*> now = Products();
        EXPECT_TRUE(std::any_of(now.begin(), now.end(), [&](const DetailData* d) {
            return d->GetStringValue() == wxString::FromUTF8(stored.name);
        })) << "the stored name is gone";
    }
    Panel()->GetMetaProject().SetIsChanged(true);
    EXPECT_TRUE(Save());
}

INSTANTIATE_TEST_SUITE_P(
    Samples, UnofferedProduct,
    ::testing::Values(Stored{"VE", "No such resin", {"compcomp/resin.name"}},
                      Stored{"VE", "", {"compcomp/resin.name"}},
                      Stored{"VEC", "No such resin", {"compcomp/resin.name"}},
                      Stored{"VEC", "", {"compcomp/resin.name"}},
                      Stored{"SD", "No such resin", {"compcomp/resin.name"}},
                      Stored{"SD", "", {"compcomp/resin.name"}},
                      Stored{"MB", "No such resin", {"compcomp/resin.name"}},
                      Stored{"MB", "", {"compcomp/resin.name"}},
                      Stored{"CP", "No such resin", {"compcomp/resin.name"}},
                      Stored{"CP", "", {"compcomp/resin.name"}},
                      Stored{"BD", "No such resin", {"compcomp/resin.name"}, false},
                      Stored{"BD", "", {"compcomp/resin.name"}},
                      Stored{"RO", "No such element", {"pass/element.type", "stage/element.type"}, false, nullptr, "Post-treatment", "for element \"No such element\""},
                      Stored{"RO", "", {"pass/element.type", "stage/element.type"}, false},
                      Stored{"VOZI", "No such element", {"pass/element.type", "stage/element.type"}},
                      Stored{"VOZI", "", {"pass/element.type", "stage/element.type"}, false, nullptr, "Post-treatment", "names no element type"},
                      Stored{"UF", "No such module", {"system/module.type"}, true, "could not be reopened unchanged with the current master data"},
                      Stored{"UF", "", {"system/module.type"}, true, "could not be reopened unchanged with the current master data"}),
    [](const ::testing::TestParamInfo<Stored>& info) {
        return std::string(info.param.module) + (*info.param.name ? "_unknown" : "_empty");
    });

} // namespace
