#pragma once
// The post-treatment chemicals priced on the membrane cost pages and the dosings that the
// post-treatment steps add, stored in the project's cost details for the cost calculation.

#include <vector>

class ROProjectData;

namespace post_treatment_cost {

struct Chemical
{
    const char* key;   // key part of "cost/post.dosing.", "cost/post.price." and "cost/post.cost."
    const char* label; // formula shown on the page
};

// The eight chemicals in page order.
const std::vector<Chemical>& Chemicals();

// Sums the amounts of the steps that add a chemical ("PTS_ADD...") per chemical and stores every
// sum, zeros included, in "cost/post.dosing.<key>". A step's chemical is matched to a key by its
// exact text (the steps store the key, "naoh"; "NaOH" doses nothing); other chemicals and other
// steps add nothing.
void StoreDosings(ROProjectData& data);

} // namespace post_treatment_cost
