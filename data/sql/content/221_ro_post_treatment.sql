-- Reverse osmosis: whether the post-treatment's blend step mixes in the other water (liquid 10)
-- instead of the feed water. Authored after the closed-circuit module, which copies the
-- reverse-osmosis details and has this one of its own already.
INSERT INTO attributes (mtype, vclass, vname, vtype, vunit, vdefault) VALUES
  ('RO', 'arrangement', 'treat.blend.other', 'bool', '', 'false');
