/*
 * Answers catalogue queries about products, application nodes, cross references and comparisons by
 * running prepared statement texts and copying the cells into plain records by column position.
 * For list filters the values go into a BoundValues in the order of the placeholders, and the
 * statement text is built for the same number of elements, so both sides must change together.
 * Product lists take two steps: the product rows come first, then a further query per product
 * fetches its applications. Column numbers in the row lambdas are tied to the select lists of the
 * statements.
 */
#include "vndb/MasterDatabase.h"

#include "RowAccess.h"
#include "Sessions.h"
#include "Statements.h"
#include "vndb/SociDatabase.h"

using namespace vndb::detail;
namespace sql = vndb::sql;

namespace {

// Turns node rows into records: columns 0 to 4 are integers, column 5 is text and column 6 is a
// count that WholeNumberCell has to convert.
std::vector<DBObjects::ProdivoAppNode> AppNodesFromRows(const std::vector<DBRow>& rows)
{
    std::vector<DBObjects::ProdivoAppNode> nodes;
    nodes.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DBRow& r = rows[i];
        // The row number handed on counts from 1, so rows[0] is named as row 1. This is why the
        // loop runs over an index.
        const std::int32_t count = WholeNumberCell(r, 6, i + 1, sql::kProdivoAppNodeCountColumn);
        nodes.push_back({Int(r, 0), Int(r, 1), Int(r, 2), Int(r, 3), Int(r, 4), Text(r, 5), count});
    }
    return nodes;
}


} // namespace

// Product information -----------------------------------------------------------------------------------

namespace {

std::vector<std::string> ApplicationsOf(SociDatabase& db, const std::string& prodid)
{
    return Texts(db.LoadRows(sql::kProdivoGetApplications, prodid));
}

// Runs one extra query per row: a list of 20 products costs 20 more statements after the one that
// delivered the rows.
std::vector<DBObjects::ProductInfo> ProductsWithApplications(SociDatabase& db, const std::vector<DBRow>& rows)
{
    std::vector<DBObjects::ProductInfo> products;
    products.reserve(rows.size());
    for (const DBRow& r : rows) {
        DBObjects::ProductInfo p{Text(r, 0), Text(r, 1), Text(r, 2), {}};
        p.applications = ApplicationsOf(db, p.prodid);
        products.push_back(std::move(p));
    }
    return products;
}

// Adds the leaves and then their number, duplicates included: {4, 7} binds 4, 7, 2. The trailing
// number belongs to the leaf part, so anything else is added after it.
void AddLeaves(vndb::detail::BoundValues& values, const std::vector<std::int32_t>& leaves)
{
    for (std::int32_t leaf : leaves)
        values.Add(static_cast<int>(leaf));
    values.Add(static_cast<int>(leaves.size()));
}

// Flattens each pair to left, right: {(2, 9), (12, 15)} binds 2, 9, 12, 15, two values per
// subtree.
void AddSubtrees(vndb::detail::BoundValues& values, const std::vector<std::pair<std::int32_t, std::int32_t>>& subtrees)
{
    for (const auto& [left, right] : subtrees) {
        values.Add(static_cast<int>(left));
        values.Add(static_cast<int>(right));
    }
}

} // namespace

std::vector<DBObjects::ProdivoAppNode> MasterDatabase::Prodivo_GetAppNodes()
{
    return AppNodesFromRows(Database().LoadRows(sql::kProdivoGetAppNodes));
}

std::vector<DBObjects::ProdivoAppNode> MasterDatabase::Prodivo_GetAppNodes(
    const std::vector<DBObjects::ProductInfo>& products)
{
    SociDatabase& db = Database();
    // No products means no nodes. The test also keeps a placeholder list of length 0 from being
    // built.
    if (products.empty())
        return {};
    vndb::detail::BoundValues values;
    for (const DBObjects::ProductInfo& p : products)
        values.Add(p.prodid);
    return AppNodesFromRows(db.LoadRowsBound(sql::ProdivoGetAppNodesOfProducts(products.size()), std::move(values)));
}

std::int32_t MasterDatabase::Prodivo_GetProductId(const std::string& prodname)
{
    // Fetch's result is not looked at, so 0 is the answer when the fetch leaves id untouched.
    int id = 0;
    Database().PrepareSelect(sql::kProdivoGetProductId, id, prodname).Fetch();
    return id;
}

DBObjects::ProductInfo MasterDatabase::Prodivo_GetProductInfo(const std::string& prodid)
{
    SociDatabase& db = Database();
    const auto rows = db.SelectRows(sql::kProdivoGetProductInfo, prodid);
    // An unknown prodid gives a default-made record, so callers recognise it by its empty prodid.
    if (rows.empty())
        return {};
    DBObjects::ProductInfo p{Text(rows[0], 0), Text(rows[0], 1), Text(rows[0], 2), {}};
    p.applications = ApplicationsOf(db, prodid);
    return p;
}

std::vector<DBObjects::ProductInfo> MasterDatabase::Prodivo_GetProductInfos()
{
    SociDatabase& db = Database();
    return ProductsWithApplications(db, db.LoadRows(sql::kProdivoGetProductInfos));
}

std::vector<DBObjects::ProductInfo> MasterDatabase::Prodivo_GetProductInfosByLeaf(
    const std::vector<std::int32_t>& leaves)
{
    SociDatabase& db = Database();
    if (leaves.empty())
        return {};
    vndb::detail::BoundValues values;
    AddLeaves(values, leaves);
    return ProductsWithApplications(
        db, db.LoadRowsBound(sql::ProdivoGetProductInfosByLeaf(leaves.size()), std::move(values)));
}

std::vector<DBObjects::ProductInfo> MasterDatabase::Prodivo_GetProductInfosByLeafAndNode(
    const std::vector<std::int32_t>& leaves, const std::vector<std::pair<std::int32_t, std::int32_t>>& subtrees)
{
    SociDatabase& db = Database();
    // Without leaves the result is empty even if subtrees are given; the subtrees only narrow a
    // leaf selection.
    if (leaves.empty())
        return {};
    vndb::detail::BoundValues values;
    AddLeaves(values, leaves);
    // The subtree bounds follow the leaves and their number: leaves {4, 7} with subtree (2, 9)
    // bind 4, 7, 2, 2, 9.
    AddSubtrees(values, subtrees);
    return ProductsWithApplications(
        db, db.LoadRowsBound(sql::ProdivoGetProductInfosByLeafAndNode(leaves.size(), subtrees.size()),
                             std::move(values)));
}

std::vector<DBObjects::ProductInfo> MasterDatabase::Prodivo_GetProductInfosByNode(
    const std::vector<std::pair<std::int32_t, std::int32_t>>& subtrees)
{
    SociDatabase& db = Database();
    // An empty subtree list means "no restriction" and returns every product row of the plain
    // list, whereas an empty leaf list in the methods above returns nothing.
    if (subtrees.empty())
        return Prodivo_GetProductInfos();
    vndb::detail::BoundValues values;
    AddSubtrees(values, subtrees);
    return ProductsWithApplications(
        db, db.LoadRowsBound(sql::ProdivoGetProductInfosByNode(subtrees.size()), std::move(values)));
}

std::vector<DBObjects::CrossReference> MasterDatabase::CrossReference_FilterSelection(const std::string& supplier,
                                                                                     const std::string& application,
                                                                                     const std::string& cpname)
{
    return Records<DBObjects::CrossReference>(
        Database().SelectRows(sql::kCrossReferenceFilterSelection, supplier, application, cpname), [](const DBRow& r) {
            // This query delivers three columns; the first and last fields of the record stay
            // empty.
            return DBObjects::CrossReference{std::string(), Text(r, 0), Text(r, 1), Text(r, 2), std::string()};
        });
}

std::vector<DBObjects::CrossReference> MasterDatabase::CrossReference_GetList(const std::string& supplier,
                                                                             const std::string& application,
                                                                             const std::string& cpname)
{
    return Records<DBObjects::CrossReference>(
        Database().SelectRows(sql::kCrossReferenceGetList, supplier, application, cpname), [](const DBRow& r) {
            // Four columns here, and it is the third field that stays empty, so records of the two
            // cross reference methods are not interchangeable.
            return DBObjects::CrossReference{Text(r, 0), Text(r, 1), std::string(), Text(r, 2), Text(r, 3)};
        });
}

std::vector<DBObjects::ProductComparison> MasterDatabase::Prodivo_GetProductComparisons()
{
    return Records<DBObjects::ProductComparison>(
        Database().LoadRows(sql::kProdivoGetProductComparisons),
        [](const DBRow& r) { return DBObjects::ProductComparison{Text(r, 0), Text(r, 1), Text(r, 2)}; });
}
