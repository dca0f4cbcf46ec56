// What one catalogue or project-database lookup costs as a page makes it: on the installation's
// encrypted catalogue, keyed as the program keys it, each statement prepared, run in a read
// transaction of its own (a lock, the hot-journal and change checks, the header's decryption) and
// released; against the same answer kept for the catalogue session, and a run of rate reads one
// at a time against the same reads from one state of the file.

#include <vncore/KeptCatalogue.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vndbcrypt/CipherVfs.h>
#include <vndbcrypt/DatabaseKey.h>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace fs = std::filesystem;

struct Databases
{
    Databases()
    {
        vndbcrypt::RegisterCipherVfs();
        MasterDatabase::OpenDB((fs::path(VN_DATA_DIR) / "vn6mdata.db3").string(), DBType(0));
        MasterDatabase::Decrypt(vndbcrypt::LoadDatabaseKey(fs::path(VN_DIST_DIR) / "zuvuvuz.conf"));
        projects = fs::temp_directory_path() / ("vndb_catalogue_bench_" + std::to_string(::getpid()) + ".db3");
        fs::copy_file(fs::path(VN_DATA_DIR) / "vn6pdata_tpl.db3", projects, fs::copy_options::overwrite_existing);
        ProjectDatabase::OpenDB(projects.string(), DBType(0));
        ProjectDatabase::Decrypt(vndbcrypt::LoadDatabaseKey(fs::path(VN_DIST_DIR) / "zuvuvuz.conf"));
        for (const DBObjects::Currency& c : MasterDatabase::GetCurrencies())
            currencies.push_back(c.currency);
    }
    ~Databases()
    {
        ProjectDatabase::Close();
        std::error_code ignored;
        fs::remove(projects, ignored);
    }
    fs::path projects;
    std::vector<std::string> currencies;
};

Databases& Open()
{
    static Databases databases;
    return databases;
}

using Lookup = std::pair<const char*, std::function<std::size_t()>>;

// Each lookup as the database library answers it (0) and as kept for the session (1).
const std::vector<std::pair<Lookup, Lookup>>& Lookups()
{
    static const std::vector<std::pair<Lookup, Lookup>> lookups = {
        {{"element mapping", [] { return MasterDatabase::GetROElementMapping("RO", "BW element 8-400").size(); }},
         {"element mapping", [] { return KeptMasterCatalogue::GetROElementMapping("RO", "BW element 8-400").size(); }}},
        {{"element list", [] { return MasterDatabase::GetROElements("RO", DiameterConstraint::Any).size(); }},
         {"element list", [] { return KeptMasterCatalogue::GetROElements("RO", DiameterConstraint::Any).size(); }}},
        {{"alkalizing agents", [] { return MasterDatabase::GetMediums("CP").size(); }},
         {"alkalizing agents", [] { return KeptMasterCatalogue::GetMediums("CP").size(); }}},
        {{"regenerant molar mass", [] { return std::size_t(MasterDatabase::GetRegMol("VEC", "HCl") > 0.0); }},
         {"regenerant molar mass", [] { return std::size_t(KeptMasterCatalogue::GetRegMol("VEC", "HCl") > 0.0); }}},
    };
    return lookups;
}

void BM_CatalogueLookup(benchmark::State& state)
{
    Open();
    const auto& [direct, kept] = Lookups().at(static_cast<std::size_t>(state.range(0)));
    const Lookup& lookup = state.range(1) ? kept : direct;
    std::size_t answers = 0;
    for (auto _ : state)
        answers += lookup.second();
    benchmark::DoNotOptimize(answers);
    state.SetLabel(std::string(lookup.first) + (state.range(1) ? ", kept" : ", read"));
}
BENCHMARK(BM_CatalogueLookup)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The cost page's currency list: every currency's rate, each its own read transaction (0) or all
// read from one state of the file (1).
void BM_ConversionRates(benchmark::State& state)
{
    const Databases& databases = Open();
    double sum = 0.0;
    for (auto _ : state)
    {
        if (state.range(0))
        {
            ProjectDatabase::ReadTogether together;
            for (const std::string& c : databases.currencies)
                sum += ProjectDatabase::GetConversionRate(c);
        }
        else
        {
            for (const std::string& c : databases.currencies)
                sum += ProjectDatabase::GetConversionRate(c);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetLabel(std::to_string(databases.currencies.size()) + " currencies" +
                   (state.range(0) ? ", read together" : ", one transaction each"));
}
BENCHMARK(BM_ConversionRates)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
